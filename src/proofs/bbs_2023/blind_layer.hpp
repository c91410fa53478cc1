#pragma once
// Internal: the blind BBS calls of blind issuance. The holder's blind is one
// more message, at position L on H_(L+1); the commitment carries a proof of
// knowledge of its opening, checked before anything is signed.

#include <optional>
#include <span>

#include "schemes/bbs_ietf/error.hpp"
#include "schemes/bbs_ietf/types.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {

struct HolderCommitment {
  Bytes commitment;  // the commitment point with its proof
  bbs_ietf::Scalar blind_factor;
};

// Commits to `committed` (positions below `total`) with a fresh blind factor.
bbs_ietf::BbsResult<HolderCommitment> commit_statements(
    std::span<const bbs_ietf::IndexedScalar> committed, uint64_t total);

// Checks the commitment's proof for exactly `committed` and signs `total`
// messages: `known` directly, the committed ones and the blind through the
// commitment, then the signer blind (if any) added to the blind.
bbs_ietf::BbsResult<bbs_ietf::BbsSignature> sign_over_commitment(
    const bbs_ietf::Scalar& secret_key, const bbs_ietf::G2Point& public_key, ByteView commitment,
    std::span<const uint64_t> committed, ByteView header,
    std::span<const bbs_ietf::IndexedScalar> known, uint64_t total,
    const std::optional<bbs_ietf::Scalar>& signer_blind);

}  // namespace quorv::bbs_2023
