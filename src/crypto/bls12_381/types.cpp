/*
 * Keeps scalars in blst's Montgomery form and points in affine form, converting at the edges.
 * Octets enter by reduction mod r or by checked decompression; scalars leave through to_blst,
 * which to_be also uses. The jacobian and from methods carry points to and from the form blst
 * computes in.
 */
#include "crypto/bls12_381/types.hpp"

namespace quorv::crypto::bls12_381 {

Scalar Scalar::from_u64(uint64_t n) {
  uint64_t limbs[4] = {n, 0, 0, 0};
  Scalar s;
  blst_fr_from_uint64(&s.v_, limbs);
  return s;
}

Scalar Scalar::reduce_be(const uint8_t* in, size_t len) {
  blst_scalar raw;
  // The returned flag, false when the residue is zero, is ignored, so an input equal to r gives an
  // ordinary zero scalar.
  blst_scalar_from_be_bytes(&raw, in, len);
  Scalar s;
  blst_fr_from_scalar(&s.v_, &raw);
  return s;
}

Scalar Scalar::reduce_le(const uint8_t* in, size_t len) {
  blst_scalar raw;
  blst_scalar_from_le_bytes(&raw, in, len);
  Scalar s;
  blst_fr_from_scalar(&s.v_, &raw);
  return s;
}

// Zero is also all zero in Montgomery form, so the limbs are tested unconverted, without an early
// exit.
bool Scalar::is_zero() const {
  static_assert(sizeof(v_) == 32);
  uint64_t acc = 0;
  for (uint64_t limb : v_.l) acc |= limb;
  return acc == 0;
}

Scalar Scalar::operator+(const Scalar& o) const {
  Scalar r;
  blst_fr_add(&r.v_, &v_, &o.v_);
  return r;
}

Scalar Scalar::operator-(const Scalar& o) const {
  Scalar r;
  blst_fr_sub(&r.v_, &v_, &o.v_);
  return r;
}

Scalar Scalar::operator*(const Scalar& o) const {
  Scalar r;
  blst_fr_mul(&r.v_, &v_, &o.v_);
  return r;
}

Scalar Scalar::inverse() const {
  Scalar r;
  blst_fr_inverse(&r.v_, &v_);
  return r;
}

// Comparing raw limbs works because blst keeps each residue fully reduced, giving equal values one
// representation.
bool Scalar::operator==(const Scalar& o) const { return std::memcmp(&v_, &o.v_, sizeof(v_)) == 0; }

std::array<uint8_t, 32> Scalar::to_be() const {
  blst_scalar raw = to_blst();
  std::array<uint8_t, 32> out{};
  blst_bendian_from_scalar(out.data(), &raw);
  return out;
}

blst_scalar Scalar::to_blst() const {
  blst_scalar raw;
  blst_scalar_from_fr(&raw, &v_);
  return raw;
}

G1Point G1Point::from(const blst_p1& j) {
  G1Point out;
  blst_p1_to_affine(&out.p, &j);
  return out;
}

blst_p1 G1Point::jacobian() const {
  blst_p1 j;
  blst_p1_from_affine(&j, &p);
  return j;
}

G2Point G2Point::from(const blst_p2& j) {
  G2Point out;
  blst_p2_to_affine(&out.p, &j);
  return out;
}

std::array<uint8_t, 48> G1Point::compressed() const {
  std::array<uint8_t, 48> out{};
  blst_p1_affine_compress(out.data(), &p);
  return out;
}

// The order of the tests matters: length comes before octets[0] is read, so an empty view is
// refused, and the subgroup test comes last because decompression proves only that the point is on
// the curve.
std::optional<G1Point> G1Point::from_compressed(ByteView octets) {
  G1Point out;
  // blst would also take a 96-octet serialisation; only the compressed flag is accepted.
  if (octets.size() != 48 || (octets[0] & 0x80) == 0 ||
      blst_p1_uncompress(&out.p, octets.data()) != BLST_SUCCESS || !blst_p1_affine_in_g1(&out.p))
    return std::nullopt;
  return out;
}

blst_p2 G2Point::jacobian() const {
  blst_p2 j;
  blst_p2_from_affine(&j, &p);
  return j;
}

std::array<uint8_t, 96> G2Point::compressed() const {
  std::array<uint8_t, 96> out{};
  blst_p2_affine_compress(out.data(), &p);
  return out;
}

std::optional<G2Point> G2Point::from_compressed(ByteView octets) {
  G2Point out;
  if (octets.size() != 96 || (octets[0] & 0x80) == 0 ||
      blst_p2_uncompress(&out.p, octets.data()) != BLST_SUCCESS || !blst_p2_affine_in_g2(&out.p))
    return std::nullopt;
  return out;
}

}  // namespace quorv::crypto::bls12_381
