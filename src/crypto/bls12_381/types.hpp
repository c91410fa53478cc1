#pragma once
// BLS12-381 values over blst: scalars modulo r and points of the prime-order subgroups.

#include <blst.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "util/codecs.hpp"

namespace quorv::crypto::bls12_381 {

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
  // 48-octet compressed form; decoding checks the curve and the subgroup and takes the
  // identity, nothing but the compressed form.
  std::array<uint8_t, 48> compressed() const;
  static std::optional<G1Point> from_compressed(ByteView octets);
};

// A point of the prime-order subgroup of G2.
struct G2Point {
  blst_p2_affine p{};
  static G2Point identity() { return G2Point{}; }
  static G2Point generator() { return G2Point{*blst_p2_affine_generator()}; }
  static G2Point from(const blst_p2& j);
  bool is_identity() const { return blst_p2_affine_is_inf(&p); }
  bool operator==(const G2Point& o) const { return blst_p2_affine_is_equal(&p, &o.p); }
  blst_p2 jacobian() const;
  // 96-octet compressed form, checked as for G1.
  std::array<uint8_t, 96> compressed() const;
  static std::optional<G2Point> from_compressed(ByteView octets);
};

}  // namespace quorv::crypto::bls12_381
