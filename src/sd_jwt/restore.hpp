#pragma once
// Putting disclosed claims back into an issuer payload.

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "json/json.hpp"
#include "sd_jwt/error.hpp"
#include "util/result.hpp"

namespace quorv::sd_jwt {

// Disclosures nest one level per disclosure; the restored claims stop here so
// that no walk over them (restoring, writing) runs deeper.
inline constexpr std::size_t kMaxClaimDepth = 256;

struct DisclosedClaim {
  std::optional<std::string> claim_name;  // absent for an array element
  json::Json value;
  bool used = false;  // set once a digest in the payload has put it in place
};
// Digest to disclosure.
using DisclosureMap = std::map<std::string, DisclosedClaim>;

// Replaces "_sd" digests and {"...": digest} elements by their disclosures at
// every level, also inside disclosed values, and drops the ones without a
// disclosure. A named disclosure fits only an "_sd" array, an unnamed one only
// an array element; one that does not fit is left unused. Each disclosure is
// used once (its value is moved into place). Fails when a disclosure names a
// member the object already holds (from the payload or an earlier disclosure)
// and when the claims would nest deeper than kMaxClaimDepth.
Result<void, SdJwtError> restore_disclosed_claims(json::Json& value, DisclosureMap& disclosures);

}  // namespace quorv::sd_jwt
