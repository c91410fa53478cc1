#pragma once
// What issuance refuses so that it never signs a token that its own verifier
// refuses: the verifier's rules on digests, names, nesting and the holder key,
// applied to the claims as given, where the caller can be told which claim.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "json/json.hpp"

namespace quorv::sd_jwt {

// The array elements that disclosable paths name: array path to indexes.
using DisclosedElements = std::map<std::string, std::set<uint64_t>>;

// The first rule that the claims break as issuance would sign them, with
// `holder_jwk` under "cnf": "_sd" only an array of digest strings, "..." only
// as the one member of an array element and a digest string, each digest
// once, text valid UTF-8, at most kMaxClaimDepth levels, "exp" and "nbf"
// numbers, "cnf" an object whose "jwk" is a public JWK, and the holder JWK a
// public JWK.
// Top-level members that issuance replaces ("_sd_alg", and "cnf" with a holder
// JWK) are not read; `disclosed` elements are read as disclosed values, not as
// digests.
std::optional<std::string> claims_fault(const json::Json& claims,
                                        const std::optional<json::Json>& holder_jwk,
                                        const DisclosedElements& disclosed);

// Levels of arrays and objects in a value; 0 for any other value.
std::size_t nesting(const json::Json& value);

}  // namespace quorv::sd_jwt
