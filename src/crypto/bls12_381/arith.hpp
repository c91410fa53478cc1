#pragma once
// Point arithmetic over blst. Secret scalars go only through mul_secret (blst's
// constant-time multiplication) and sum_secret; msm_public is variable time.

#include <array>
#include <span>
#include <utility>

#include "crypto/bls12_381/types.hpp"

namespace quorv::crypto::bls12_381 {

blst_p1 mul_secret(const blst_p1& p, const Scalar& s);
blst_p1 mul_secret(const G1Point& p, const Scalar& s);

// Sum of points[i] * scalars[i] for public scalars; identity points are skipped.
blst_p1 msm_public(std::span<const G1Point> points, std::span<const Scalar> scalars);

// Called with the scalars of every msm_public call while set (null: none), so that
// tests can see that no secret reaches variable-time code.
using PublicScalarsWatch = void (*)(std::span<const Scalar> scalars);
void watch_public_scalars(PublicScalarsWatch watch);

// Sum of points[i] * scalars[i] for secret scalars, constant time in the scalars
// (secret_msm.cpp): pieces of the terms spread over the pool, each with shared doublings.
blst_p1 sum_secret(std::span<const G1Point> points, std::span<const Scalar> scalars);
// Both sums over the same points, each point's table of multiples built once for the two.
std::array<blst_p1, 2> sum_secret_pair(std::span<const G1Point> points,
                                       std::span<const Scalar> first,
                                       std::span<const Scalar> second);

blst_p1 add(const blst_p1& a, const blst_p1& b);
blst_p1 add(const blst_p1& a, const G1Point& b);
blst_p1 neg(blst_p1 a);

// G2: constant-time multiplication (secret or public scalars) and addition.
blst_p2 mul_secret(const G2Point& p, const Scalar& s);
blst_p2 add(const blst_p2& a, const blst_p2& b);

// prod e(g1[i], g2[i]) == 1 in GT, with one final exponentiation; pairs holding an
// identity contribute 1.
bool pairing_product_is_one(std::span<const G1Point> g1, std::span<const G2Point> g2);

// e(a1, b1) * e(a2, b2) == 1 in GT, with one final exponentiation; pairs holding an
// identity contribute 1.
bool pairing_product_is_one(const G1Point& a1, const G2Point& b1, const G1Point& a2,
                            const G2Point& b2);

}  // namespace quorv::crypto::bls12_381
