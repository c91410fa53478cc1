#pragma once
// Proof purposes: the term proofs carry under "proofPurpose", and the check that
// a verified proof's controller authorizes its verification method for it.

#include <optional>
#include <string>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "proofs/framework/signature_error.hpp"
#include "util/rfc3339.hpp"

namespace quorv::jsonld::signatures {

struct ProofResult {
  bool verified = false;
  std::optional<std::string> error;
  std::optional<json::Json> verification_method;

  static ProofResult failure(std::string error) { return {false, std::move(error), std::nullopt}; }
};

struct PurposeResult {
  bool valid = false;
  std::optional<std::string> error;
};

struct ProofPurpose {
  std::optional<double> max_timestamp_delta;
  std::string term;
  std::optional<util::UtcTime> date;

  static ProofPurpose assertion_method() { return {std::nullopt, "assertionMethod", std::nullopt}; }

  // "proofPurpose" is a string equal to the term.
  bool match(const json::Json& proof) const;
  // A copy with "proofPurpose" set to the term (a null proof becomes an object).
  json::Json update(const json::Json& proof) const;
  SigResult<PurposeResult> validate(const json::Json& proof, const json::Json& verification_method,
                                    Session& session) const;
};

}  // namespace quorv::jsonld::signatures
