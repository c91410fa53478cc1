#include "bbs_2023/blind_layer.hpp"

namespace quorv::bbs_2023 {

// Until the blind layer with commitment proofs is in the library, blind
// issuance refuses rather than sign a commitment it cannot check.
bbs_ietf::BbsResult<HolderCommitment> commit_statements(std::span<const bbs_ietf::IndexedScalar>,
                                                        uint64_t) {
  return make_err(bbs_ietf::BbsIetfError::proof("commitments with proofs are not available"));
}

bbs_ietf::BbsResult<bbs_ietf::BbsSignature> sign_over_commitment(
    const bbs_ietf::Scalar&, const bbs_ietf::G2Point&, ByteView, std::span<const uint64_t>,
    ByteView, std::span<const bbs_ietf::IndexedScalar>, uint64_t,
    const std::optional<bbs_ietf::Scalar>&) {
  return make_err(bbs_ietf::BbsIetfError::sign("commitments with proofs are not available"));
}

}  // namespace quorv::bbs_2023
