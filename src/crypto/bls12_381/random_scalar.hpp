#pragma once
// Uniform random scalars from OpenSSL's generator.

#include "crypto/bls12_381/types.hpp"

namespace quorv::crypto::bls12_381 {

// 64 random octets read little-endian and reduced mod r (bias below 2^-255); false when
// the generator fails. The octets are wiped.
[[nodiscard]] bool random_scalar(Scalar& out);

}  // namespace quorv::crypto::bls12_381
