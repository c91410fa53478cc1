#pragma once
// Uniform random scalars from OpenSSL's generator.

#include <span>

#include "crypto/bls12_381/types.hpp"

namespace quorv::crypto::bls12_381 {

// 64 random octets read little-endian and reduced mod r (bias below 2^-255); false when
// the generator fails. The octets are wiped.
[[nodiscard]] bool random_scalar(Scalar& out);
// The same for each of `out`, the octets read in large blocks: a call to the generator
// costs about a microsecond whatever it returns.
[[nodiscard]] bool random_scalars(std::span<Scalar> out);

}  // namespace quorv::crypto::bls12_381
