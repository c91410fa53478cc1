/*
 * Turns generator output into scalars through a stack buffer, 64 octets to a scalar, either singly
 * or in batches of up to 64.
 */
#include "crypto/bls12_381/random_scalar.hpp"

#include <openssl/crypto.h>

#include <algorithm>

#include "crypto/random.hpp"

namespace quorv::crypto::bls12_381 {

bool random_scalar(Scalar& out) {
  uint8_t buf[64];
  if (!random_bytes(buf)) return false;
  out = Scalar::reduce_le(buf, sizeof buf);
  OPENSSL_cleanse(buf, sizeof buf);
  return true;
}

bool random_scalars(std::span<Scalar> out) {
  constexpr size_t kOctets = 64, kBlock = 64;
  uint8_t buf[kOctets * kBlock];
  bool ok = true;
  // For 130 scalars the passes take 64, 64 and 2. A failed read ends the loop with earlier blocks
  // already written; an empty span returns true.
  for (size_t first = 0; ok && first < out.size(); first += kBlock) {
    const size_t n = std::min(kBlock, out.size() - first);
    ok = random_bytes(std::span(buf, kOctets * n));
    for (size_t k = 0; ok && k < n; ++k)
      out[first + k] = Scalar::reduce_le(buf + kOctets * k, kOctets);
  }
  OPENSSL_cleanse(buf, sizeof buf);
  return ok;
}

}  // namespace quorv::crypto::bls12_381
