/*
 * Puts stricter checks around the bbs_ietf decoders: each reader decodes first, hands a decoding
 * failure on through QUORV_TRY, then applies its own refusals.
 */
#include "proofs/bbs_2023/keys.hpp"

#include <algorithm>

#include "schemes/bbs_ietf/octets.hpp"

namespace quorv::bbs_2023 {

using bbs_ietf::BbsIetfError;

BbsResult<bbs_ietf::Scalar> read_scalar(ByteView octets) {
  bbs_ietf::Scalar s = QUORV_TRY(bbs_ietf::octets_to_scalar(octets));
  // Encoding the scalar again reveals a reduction: octets for r + 5 would decode to 5, whose
  // encoding differs from the input.
  const auto canonical = bbs_ietf::scalar_to_octets(s);
  // A value at or above r was reduced: refuse it rather than use another number.
  if (!std::equal(canonical.begin(), canonical.end(), octets.begin())) {
    return make_err(BbsIetfError::deserialization("invalid scalar bytes"));
  }
  return s;
}

BbsResult<bbs_ietf::Scalar> read_nonzero_scalar(ByteView octets) {
  bbs_ietf::Scalar s = QUORV_TRY(read_scalar(octets));
  if (s.is_zero()) return make_err(BbsIetfError::deserialization("invalid scalar bytes"));
  return s;
}

BbsResult<bbs_ietf::G2Point> read_public_key(ByteView octets) {
  bbs_ietf::G2Point p = QUORV_TRY(bbs_ietf::octets_to_point_g2(octets));
  if (p.is_identity()) return make_err(BbsIetfError::deserialization("identity public key"));
  return p;
}

BbsResult<bbs_ietf::BbsSignature> read_signature(ByteView octets) {
  bbs_ietf::BbsSignature sig = QUORV_TRY(bbs_ietf::octets_to_signature(octets));
  // The scalar e follows the 48-octet point. It is read a second time just for the range and zero
  // checks, so the result is dropped.
  QUORV_TRY(read_nonzero_scalar(octets.subspan(48)));
  return sig;
}

}  // namespace quorv::bbs_2023
