/*
 * Converts scalars, points and signatures to and from their fixed-size octet forms. Each decoder
 * checks the length first, then the value, and reports either failure as a deserialization error.
 * The signature codec is built from the point and scalar codecs, so it takes over their checks and
 * adds its own for the identity.
 */
#include "schemes/bbs_ietf/octets.hpp"

#include <string>

namespace quorv::bbs_ietf {

namespace {
BbsIetfError length_error(const char* what, size_t want, size_t got) {
  return BbsIetfError::deserialization("expected " + std::to_string(want) + " bytes for " + what +
                                       ", got " + std::to_string(got));
}
}  // namespace

BbsIetfError identity_point(std::string_view name) {
  return BbsIetfError::deserialization("identity point for " + std::string(name));
}

BbsResult<Scalar> octets_to_scalar(ByteView octets) {
  // blst reads 32 octets from the bare pointer whatever the view's size, so the length has to be
  // settled first.
  if (octets.size() != 32) return make_err(length_error("scalar", 32, octets.size()));
  blst_scalar raw;
  blst_scalar_from_bendian(&raw, octets.data());
  // At or above r would be a second encoding of v mod r: refused, never reduced.
  if (!blst_scalar_fr_check(&raw))
    return make_err(BbsIetfError::deserialization("invalid scalar bytes"));
  blst_fr v;
  // Arithmetic in blst works on the Montgomery form, which this conversion produces from the plain
  // integer.
  blst_fr_from_scalar(&v, &raw);
  return Scalar::from_fr(v);
}

std::array<uint8_t, 32> scalar_to_octets(const Scalar& s) { return s.to_be(); }

BbsResult<G1Point> octets_to_point_g1(ByteView octets) {
  if (octets.size() != 48) return make_err(length_error("G1 point", 48, octets.size()));
  auto p = G1Point::from_compressed(octets);
  if (!p) return make_err(BbsIetfError::deserialization("invalid compressed G1 point"));
  return *p;
}

std::array<uint8_t, 48> point_to_octets_g1(const G1Point& p) { return p.compressed(); }

BbsResult<G2Point> octets_to_point_g2(ByteView octets) {
  if (octets.size() != 96) return make_err(length_error("G2 point", 96, octets.size()));
  auto p = G2Point::from_compressed(octets);
  if (!p) return make_err(BbsIetfError::deserialization("invalid compressed G2 point"));
  return *p;
}

std::array<uint8_t, 96> point_to_octets_g2(const G2Point& p) { return p.compressed(); }

BbsResult<BbsSignature> octets_to_signature(ByteView octets) {
  if (octets.size() != 80) return make_err(length_error("signature", 80, octets.size()));
  BbsSignature sig;
  sig.a = QUORV_TRY(octets_to_point_g1(octets.subspan(0, 48)));
  // The identity has a valid compressed form that the point decoder accepts, so A needs this check
  // of its own.
  if (sig.a.is_identity()) return make_err(identity_point("A"));
  sig.e = QUORV_TRY(octets_to_scalar(octets.subspan(48, 32)));
  return sig;
}

// Octets 0 to 47 hold A and 48 to 79 hold e. An identity A is written without complaint, but
// octets_to_signature will not read it back.
std::array<uint8_t, 80> signature_to_octets(const BbsSignature& sig) {
  std::array<uint8_t, 80> out{};
  auto a = point_to_octets_g1(sig.a);
  auto e = scalar_to_octets(sig.e);
  std::copy(a.begin(), a.end(), out.begin());
  std::copy(e.begin(), e.end(), out.begin() + 48);
  return out;
}

}  // namespace quorv::bbs_ietf
