/*
 * Fixes the ciphersuite and the empty nonce for both halves of blind issuance, so that the
 * holder's commit_statements and the issuer's sign_over_commitment agree on them.
 */
#include "proofs/bbs_2023/blind_layer.hpp"

#include "schemes/bbs_ietf/blind_sign.hpp"

namespace quorv::bbs_2023 {

namespace {
using bbs_ietf::Ciphersuite;
// The holder's proof is bound to no issuer nonce: the option records carry none.
constexpr ByteView kNoNonce{};
}  // namespace

bbs_ietf::BbsResult<HolderCommitment> commit_statements(
    std::span<const bbs_ietf::IndexedScalar> committed, uint64_t total) {
  bbs_ietf::BbsCommitment c =
      QUORV_TRY(bbs_ietf::bbs_commit(Ciphersuite::Sha256, committed, total, kNoNonce));
  // The blind factor is handed back beside the commitment because the holder needs it later and
  // cannot recover it from the commitment.
  return HolderCommitment{std::move(c.octets), c.prover_blind};
}

bbs_ietf::BbsResult<bbs_ietf::BbsSignature> sign_over_commitment(
    const bbs_ietf::Scalar& secret_key, const bbs_ietf::G2Point& public_key, ByteView commitment,
    std::span<const uint64_t> committed, ByteView header,
    std::span<const bbs_ietf::IndexedScalar> known, uint64_t total,
    const std::optional<bbs_ietf::Scalar>& signer_blind) {
  bbs_ietf::BlindSignRequest request;
  request.secret_key = secret_key;
  request.public_key = public_key;
  request.commitment = commitment;
  request.committed_indexes = committed;
  // Must be the nonce that commit_statements used: the commitment's proof is made over it, and
  // with another one the check would fail.
  request.nonce = kNoNonce;
  request.header = header;
  request.known = known;
  request.total_count = total;
  request.signer_blind = signer_blind;
  return bbs_ietf::bbs_blind_sign(Ciphersuite::Sha256, request);
}

}  // namespace quorv::bbs_2023
