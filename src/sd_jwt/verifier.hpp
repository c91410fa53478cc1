#pragma once
// SD-JWT presentation (with optional key binding) and verification.

#include <optional>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "sd_jwt/error.hpp"
#include "sd_jwt/restore.hpp"
#include "util/result.hpp"

namespace quorv::sd_jwt {

struct SdJwtVerifyResult {
  bool verified = false;
  json::Json claims;
  std::optional<std::string> error;  // why `verified` is false
};

Result<std::string, SdJwtError> sd_jwt_present(
    std::string sd_jwt, const std::vector<std::string>& disclosures_to_reveal,
    std::optional<std::string> kb_jwk, std::optional<std::string> kb_alg,
    std::optional<std::string> audience, std::optional<std::string> nonce);

// `issuer_jwk` and `holder_jwk` are public JWKs as JSON text. The KB-JWT is
// checked against the payload's "cnf.jwk" when it has one, else against
// `holder_jwk`; a `holder_jwk` that names another key than "cnf.jwk" fails.
Result<SdJwtVerifyResult, SdJwtError> sd_jwt_verify(std::string presentation,
                                                    std::string issuer_jwk,
                                                    std::optional<std::string> holder_jwk,
                                                    std::optional<std::string> audience,
                                                    std::optional<std::string> nonce);

}  // namespace quorv::sd_jwt
