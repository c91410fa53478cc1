#pragma once
// Values of the IETF BBS scheme: scalars modulo r and BLS12-381 points.

#include <blst.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace quorv::bbs_ietf {

// An integer modulo r, the order of the BLS12-381 groups.
class Scalar {
 public:
  Scalar() : v_{} {}
  static Scalar from_u64(uint64_t n);
  // Wide reduction of any big-endian / little-endian integer (hashes, random octets).
  static Scalar reduce_be(const uint8_t* in, size_t len);
  static Scalar reduce_le(const uint8_t* in, size_t len);

  bool is_zero() const;
  Scalar operator+(const Scalar& o) const;
  Scalar operator-(const Scalar& o) const;
  Scalar operator*(const Scalar& o) const;
  Scalar inverse() const;  // constant time; the inverse of zero is zero
  bool operator==(const Scalar& o) const;

  // Canonical forms: 32 octets big-endian, and blst's little-endian scalar for multiplication.
  std::array<uint8_t, 32> to_be() const;
  blst_scalar to_blst() const;

  const blst_fr& fr() const { return v_; }
  static Scalar from_fr(const blst_fr& v) {
    Scalar s;
    s.v_ = v;
    return s;
  }

 private:
  blst_fr v_;
};

// A point of the prime-order subgroup of G1, kept in affine form (all zero is the identity).
struct G1Point {
  blst_p1_affine p{};
  static G1Point identity() { return G1Point{}; }
  static G1Point generator() { return G1Point{*blst_p1_affine_generator()}; }
  static G1Point from(const blst_p1& j);
  blst_p1 jacobian() const;
  bool is_identity() const { return blst_p1_affine_is_inf(&p); }
  bool operator==(const G1Point& o) const { return blst_p1_affine_is_equal(&p, &o.p); }
};

// A point of the prime-order subgroup of G2 (public keys).
struct G2Point {
  blst_p2_affine p{};
  static G2Point identity() { return G2Point{}; }
  static G2Point generator() { return G2Point{*blst_p2_affine_generator()}; }
  static G2Point from(const blst_p2& j);
  bool is_identity() const { return blst_p2_affine_is_inf(&p); }
  bool operator==(const G2Point& o) const { return blst_p2_affine_is_equal(&p, &o.p); }
};

// An IETF BBS signature (A, e); 80 octets on the wire.
struct BbsSignature {
  G1Point a;
  Scalar e;
  bool operator==(const BbsSignature&) const = default;
};

// A message scalar at a 0-based position among the signed messages.
struct IndexedScalar {
  uint64_t index = 0;
  Scalar scalar;
  bool operator==(const IndexedScalar&) const = default;
};

struct KeyPair {
  Scalar secret_key;
  G2Point public_key;
};

}  // namespace quorv::bbs_ietf
