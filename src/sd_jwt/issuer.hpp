#pragma once
// SD-JWT issuance.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "sd_jwt/error.hpp"
#include "util/result.hpp"

namespace quorv::sd_jwt {

struct Disclosure {
  std::string salt;
  std::optional<std::string> claim_name;  // absent for an array element
  json::Json claim_value;
  std::string encoded;
  std::string digest;
};

struct SdJwtIssueResult {
  std::string sd_jwt;
  std::vector<Disclosure> disclosures;
};

// `jwk` is the issuer's private JWK as JSON text; `holder_jwk` goes under "cnf".
Result<SdJwtIssueResult, SdJwtError> sd_jwt_issue(const json::Json& claims,
                                                  const std::vector<std::string>& disclosable,
                                                  std::string jwk, std::string alg,
                                                  std::optional<json::Json> holder_jwk,
                                                  uint64_t decoy_count);

// {"sd_jwt":...,"disclosures":[{"salt","claim_name","claim_value","encoded","digest"}]}
std::string write_sd_jwt_issue_result(const SdJwtIssueResult& result);

}  // namespace quorv::sd_jwt
