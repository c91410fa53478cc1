#pragma once
// Multi-scalar multiplication for secret scalars over public points, constant time in the
// scalars: signed 5-bit digits, a table of small multiples per point read whole for each
// digit, the terms of a digit position summed by complete affine additions that share one
// inversion, and the doublings shared by all points of a piece (halved in small pieces by
// splitting each scalar with the curve's endomorphism).

#include <array>
#include <span>

#include "crypto/bls12_381/types.hpp"

namespace quorv::crypto::bls12_381 {

// Sum of points[i] * scalars[i] on the calling thread. Its time depends on the number of
// points and on which are the identity (public), never on the scalars.
blst_p1 sum_secret_serial(std::span<const G1Point> points, std::span<const Scalar> scalars);
// sum_secret_pair on the calling thread.
std::array<blst_p1, 2> sum_secret_pair_serial(std::span<const G1Point> points,
                                              std::span<const Scalar> first,
                                              std::span<const Scalar> second);

}  // namespace quorv::crypto::bls12_381
