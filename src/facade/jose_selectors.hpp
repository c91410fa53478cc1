#pragma once
// JOSE algorithms and curves arrive as small numbers: the positions in the
// enumerations JoseSigningAlgorithm, JoseKeyEncryption, JoseContentEncryption
// and JoseNamedCurve, so both doors share one numbering.

#include <string>

#include "facade/payload.hpp"

namespace quorv::facade {

FacadeResult<std::string> read_signing_algorithm(const json::Json& payload);   // "alg"
FacadeResult<std::string> read_key_encryption(const json::Json& payload);      // "alg"
FacadeResult<std::string> read_content_encryption(const json::Json& payload);  // "enc"
FacadeResult<std::string> read_named_curve(const json::Json& payload);         // "namedCurve"

}  // namespace quorv::facade
