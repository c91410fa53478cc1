#pragma once
// SD-JWT presentation (with optional key binding) and verification.

#include <cstdint>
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
// The same at the clock `now` (seconds since 1970), the KB-JWT's "iat";
// sd_jwt_present passes the system clock.
Result<std::string, SdJwtError> sd_jwt_present_at(
    std::string sd_jwt, const std::vector<std::string>& disclosures_to_reveal,
    std::optional<std::string> kb_jwk, std::optional<std::string> kb_alg,
    std::optional<std::string> audience, std::optional<std::string> nonce, std::int64_t now);

// `issuer_jwk` and `holder_jwk` are public JWKs as JSON text. The KB-JWT is
// checked against the payload's "cnf.jwk" when it has one, else against
// `holder_jwk`; a `holder_jwk` that names another key than "cnf.jwk" fails.
Result<SdJwtVerifyResult, SdJwtError> sd_jwt_verify(std::string presentation,
                                                    std::string issuer_jwk,
                                                    std::optional<std::string> holder_jwk,
                                                    std::optional<std::string> audience,
                                                    std::optional<std::string> nonce);
// The same at the clock `now` (seconds since 1970) that the issuer JWT's "exp"
// and "nbf" and the KB-JWT's "iat" are checked against; sd_jwt_verify passes
// the system clock.
Result<SdJwtVerifyResult, SdJwtError> sd_jwt_verify_at(
    std::string presentation, std::string issuer_jwk, std::optional<std::string> holder_jwk,
    std::optional<std::string> audience, std::optional<std::string> nonce, std::int64_t now);

}  // namespace quorv::sd_jwt
