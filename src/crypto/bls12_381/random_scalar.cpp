#include "crypto/bls12_381/random_scalar.hpp"

#include <openssl/crypto.h>

#include "crypto/random.hpp"

namespace quorv::crypto::bls12_381 {

bool random_scalar(Scalar& out) {
  uint8_t buf[64];
  if (!random_bytes(buf)) return false;
  out = Scalar::reduce_le(buf, sizeof buf);
  OPENSSL_cleanse(buf, sizeof buf);
  return true;
}

}  // namespace quorv::crypto::bls12_381
