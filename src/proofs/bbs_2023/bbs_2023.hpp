#pragma once
// The bbs-2023 cryptosuite: base proofs, derived proofs, verification, and
// blind issuance over a holder's commitment. Every statement is signed in the
// SHA-256 ciphersuite of IETF BBS.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "proofs/bbs_2023/error.hpp"
#include "proofs/bbs_2023/options.hpp"
#include "proofs/bbs_2023/session.hpp"

namespace quorv::bbs_2023 {

// The document with a base proof as its last member `proof`.
Bbs2023Result<json::Json> create_base_proof(SignOptions options, const Session& session);

// The reveal document (the parts the issuer's mandatory pointers and the
// holder's selective pointers select) with a derived proof.
Bbs2023Result<json::Json> create_derived_proof(DeriveOptions options, const Session& session);

struct VerifyResult {
  bool verified = false;
  std::optional<std::string> error;  // why not, when not verified
};

// A proof that does not hold is a result; input that cannot be examined an error.
Bbs2023Result<VerifyResult> verify_bbs_2023_proof(VerifyOptions options, const Session& session);

struct HolderCommitResult {
  std::string commitment;  // hex of the commitment with its proof of knowledge
  std::string blind_factor;
  std::string hmac_key;
  std::vector<uint64_t> committed_indices;
  uint64_t total_non_mandatory = 0;
};

// {"commitment":…,"blindFactor":…,"hmacKey":…,"committedIndices":[…],"totalNonMandatory":…}
std::string write_holder_commit_result(const HolderCommitResult& result);

Bbs2023Result<HolderCommitResult> create_holder_commitment(HolderCommitOptions options,
                                                           const Session& session);

Bbs2023Result<json::Json> create_blind_base_proof(BlindSignOptions options, const Session& session);

}  // namespace quorv::bbs_2023
