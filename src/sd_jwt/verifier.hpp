#pragma once
// SD-JWT presentation (with optional key binding) and verification.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "sd_jwt/error.hpp"
#include "util/result.hpp"

namespace quorv::sd_jwt {

struct SdJwtVerifyResult {
  bool verified = false;
  json::Json claims;
  std::optional<std::string> error;  // a key-binding comparison that failed
};

// Disclosure map: digest to (claim name, value).
struct DisclosedClaim {
  std::optional<std::string> claim_name;
  json::Json value;
};
using DisclosureMap = std::map<std::string, DisclosedClaim>;

Result<std::string, SdJwtError> sd_jwt_present(
    std::string sd_jwt, const std::vector<std::string>& disclosures_to_reveal,
    std::optional<std::string> kb_jwk, std::optional<std::string> kb_alg,
    std::optional<std::string> audience, std::optional<std::string> nonce);

// `issuer_jwk` and `holder_jwk` are public JWKs as JSON text.
Result<SdJwtVerifyResult, SdJwtError> sd_jwt_verify(std::string presentation,
                                                    std::string issuer_jwk,
                                                    std::optional<std::string> holder_jwk,
                                                    std::optional<std::string> audience,
                                                    std::optional<std::string> nonce);

// Puts disclosed claims back in place and drops "_sd" arrays and unmatched
// "..." placeholders.
void restore_disclosed_claims(json::Json& value, const DisclosureMap& disclosures);

}  // namespace quorv::sd_jwt
