#include "crypto/bls12_381/hash_to.hpp"

#include <algorithm>
#include <array>

namespace quorv::crypto::bls12_381 {

namespace {

// 2^384 mod p, for reducing 64-octet field inputs.
blst_fp two_pow_384() {
  uint8_t half[48] = {0x80};  // 2^383
  blst_fp t;
  blst_fp_from_bendian(&t, half);  // Montgomery conversion reduces any 384-bit input
  blst_fp_add(&t, &t, &t);
  return t;
}

// OS2IP(64 octets) mod p as hi * 2^384 + lo.
blst_fp field_from_64(const uint8_t* in) {
  static const blst_fp k2_384 = two_pow_384();
  uint8_t hi[48] = {};
  std::copy_n(in, 16, hi + 32);
  blst_fp h, l;
  blst_fp_from_bendian(&h, hi);
  blst_fp_from_bendian(&l, in + 16);
  blst_fp_mul(&h, &h, &k2_384);
  blst_fp_add(&h, &h, &l);
  return h;
}

}  // namespace

Scalar hash_to_scalar(const Expander& expander, ByteView msg, ByteView dst) {
  std::array<uint8_t, 48> u{};
  expander.expand_into(msg, dst, u);
  return Scalar::reduce_be(u.data(), u.size());
}

blst_p1 hash_to_curve_g1_jacobian(const Expander& expander, ByteView msg, ByteView dst) {
  std::array<uint8_t, 128> uniform{};
  expander.expand_into(msg, dst, uniform);
  blst_fp u0 = field_from_64(uniform.data());
  blst_fp u1 = field_from_64(uniform.data() + 64);
  blst_p1 out;
  blst_map_to_g1(&out, &u0, &u1);  // SSWU on the isogenous curve, sum, cofactor clearing
  return out;
}

G1Point hash_to_curve_g1(const Expander& expander, ByteView msg, ByteView dst) {
  return G1Point::from(hash_to_curve_g1_jacobian(expander, msg, dst));
}

}  // namespace quorv::crypto::bls12_381
