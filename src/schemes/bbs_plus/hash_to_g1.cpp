/*
 * Hashes a message to a G1 point under the scheme's own sign rule while leaving the curve map to
 * blst. The message is expanded to 128 bytes, each half becomes a field element, each element is
 * mapped to a point, and the two points are added. Since blst picks the sign by parity, the map's
 * y' is computed a second time here and the point negated where the two rules disagree.
 */
#include "schemes/bbs_plus/hash_to_g1.hpp"

#include "crypto/bls12_381/expand_message.hpp"

#include <cstring>
#include <stdexcept>

namespace quorv::bbs_signatures {
namespace {

// Needs exactly 96 lowercase hex digits, most significant first; nothing is checked, as the inputs
// are the constants below.
blst_fp fp_from_hex(const char* hex) {
  uint8_t be[48];
  for (int i = 0; i < 48; ++i) {
    auto nib = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    be[i] = static_cast<uint8_t>(nib(hex[2 * i]) << 4 | nib(hex[2 * i + 1]));
  }
  blst_fp out;
  blst_fp_from_bendian(&out, be);
  return out;
}

struct IsoConstants {
  blst_fp a, b, z;
  uint8_t half_p[48];  // (p - 1) / 2, big-endian
  blst_fp two256;
};

// Built once, on first use; the language makes that initialization thread-safe.
const IsoConstants& iso() {
  static const IsoConstants c = [] {
    IsoConstants k{};
    k.a = fp_from_hex(
        "00144698a3b8e9433d693a02c96d4982b0ea985383ee66a8d8e8981aefd881ac98936f8da0e0f97f5cf428082d"
        "584c1d");
    k.b = fp_from_hex(
        "12e2908d11688030018b12e8753eee3b2016c1f0f24f4070a0b9c14fcef35ef55a23215a316ceaa5d1cc48e98e"
        "172be0");
    uint64_t eleven[6] = {11, 0, 0, 0, 0, 0};
    blst_fp_from_uint64(&k.z, eleven);
    static const char* half =
        "0d0088f51cbff34d258dd3db21a5d66bb23ba5c279c2895fb39869507b587b120f55ffff58a9ffffdcff7fffff"
        "ffd555";
    blst_fp h = fp_from_hex(half);
    blst_bendian_from_fp(k.half_p, &h);
    uint8_t t[48] = {};
    // Byte 15 of 48 has 32 bytes below it, so a 1 there weighs 2^(8·32) = 2^256.
    t[48 - 33] = 1;  // 2^256
    blst_fp_from_bendian(&k.two256, t);
    return k;
  }();
  return c;
}

bool above_half(const blst_fp& x) {
  uint8_t be[48];
  blst_bendian_from_fp(be, &x);
  // Both sides are big-endian and of equal length, so byte order is numeric order.
  return std::memcmp(be, iso().half_p, 48) > 0;
}

bool odd(const blst_fp& x) {
  uint8_t be[48];
  blst_bendian_from_fp(be, &x);
  return be[47] & 1;
}

bool is_zero(const blst_fp& x) {
  uint8_t be[48];
  blst_bendian_from_fp(be, &x);
  for (uint8_t b : be)
    if (b) return false;
  return true;
}

// y' of simplified SWU on E' as RFC 9380 chooses it (sgn0(y') == sgn0(u)).
blst_fp sswu_y(const blst_fp& u) {
  const IsoConstants& k = iso();
  blst_fp u2, zu2, z2u4, tv1, x1, gx1, x2, gx2, t, y;
  blst_fp_sqr(&u2, &u);
  blst_fp_mul(&zu2, &k.z, &u2);
  blst_fp_sqr(&z2u4, &zu2);
  blst_fp_add(&t, &z2u4, &zu2);
  blst_fp_inverse(&tv1, &t);  // inv0: zero stays zero
  if (is_zero(t)) {
    // x1 = B / (Z * A)
    blst_fp za, inv;
    blst_fp_mul(&za, &k.z, &k.a);
    blst_fp_inverse(&inv, &za);
    blst_fp_mul(&x1, &k.b, &inv);
  } else {
    // x1 = (-B / A) * (1 + tv1)
    blst_fp inv_a, nb, one_plus;
    blst_fp_inverse(&inv_a, &k.a);
    nb = k.b;
    blst_fp_cneg(&nb, &nb, true);
    blst_fp_mul(&t, &nb, &inv_a);
    blst_fp one;
    uint64_t one64[6] = {1, 0, 0, 0, 0, 0};
    blst_fp_from_uint64(&one, one64);
    blst_fp_add(&one_plus, &one, &tv1);
    blst_fp_mul(&x1, &t, &one_plus);
  }
  auto g = [&](blst_fp& out, const blst_fp& x) {
    blst_fp x2v, x3, ax;
    blst_fp_sqr(&x2v, &x);
    blst_fp_mul(&x3, &x2v, &x);
    blst_fp_mul(&ax, &k.a, &x);
    blst_fp_add(&out, &x3, &ax);
    blst_fp_add(&out, &out, &k.b);
  };
  g(gx1, x1);
  // When g(x1) has no square root, g(x2) with x2 = Z·u²·x1 has one, so the second root needs no
  // check.
  if (!blst_fp_sqrt(&y, &gx1)) {
    blst_fp_mul(&x2, &zu2, &x1);
    g(gx2, x2);
    blst_fp_sqrt(&y, &gx2);
  }
  if (odd(u) != odd(y)) blst_fp_cneg(&y, &y, true);
  return y;
}

}  // namespace

blst_fp field_from_64(const uint8_t* in) {
  uint8_t hi[48] = {}, lo[48] = {};
  std::memcpy(hi + 16, in, 32);
  std::memcpy(lo + 16, in + 32, 32);
  blst_fp h, l, out;
  blst_fp_from_bendian(&h, hi);
  blst_fp_from_bendian(&l, lo);
  // Each 32-byte half is below p, so it loads exactly; the value is hi·2^256 + lo mod p.
  blst_fp_mul(&h, &h, &iso().two256);
  blst_fp_add(&out, &h, &l);
  return out;
}

G1Point map_to_g1(const blst_fp& u, bool big_endian_rule) {
  blst_p1 p;
  blst_map_to_g1(&p, &u, nullptr);
  // The isogeny and cofactor clearing are homomorphisms, so negating the result equals negating
  // y'. For u = 2, blst takes the even y'; if that lies above (p − 1)/2 while u does not, the
  // point is negated.
  if (big_endian_rule && above_half(sswu_y(u)) != above_half(u)) blst_p1_cneg(&p, true);
  return G1Point::from(p);
}

G1Point hash_to_g1(ByteView message) {
  std::array<uint8_t, 128> uniform{};
  crypto::bls12_381::Expander::xmd(crypto::bls12_381::blake2b512_xmd_hash())
      .expand_into(message, as_bytes(kHashToG1Dst), uniform);
  blst_fp u0 = field_from_64(uniform.data());
  blst_fp u1 = field_from_64(uniform.data() + 64);
  G1Point q0 = map_to_g1(u0, true);
  G1Point q1 = map_to_g1(u1, true);
  return G1Point::from(arith::add(q0.jacobian(), q1));
}

}  // namespace quorv::bbs_signatures
