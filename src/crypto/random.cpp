/*
 * Fills a buffer with random octets in pieces of at most INT_MAX, because RAND_bytes takes its
 * length as an int.
 */
#include "crypto/random.hpp"

#include <openssl/rand.h>

#include <climits>

namespace quorv::crypto {

bool random_bytes(std::span<uint8_t> out) {
  while (!out.empty()) {
    size_t chunk = out.size() < size_t{INT_MAX} ? out.size() : size_t{INT_MAX};
    if (RAND_bytes(out.data(), static_cast<int>(chunk)) != 1) return false;
    out = out.subspan(chunk);
  }
  return true;
}

}  // namespace quorv::crypto
