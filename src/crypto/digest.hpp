#pragma once
// Streaming SHA-256 and SHAKE-256 over OpenSSL EVP.

#include <array>
#include <cstdint>
#include <span>

#include "util/codecs.hpp"

struct evp_md_ctx_st;

namespace quorv::crypto {

// One streaming digest context; feed with update(), read once with finish().
// A failing OpenSSL call is an unrecoverable fault (std::runtime_error).
class Digest {
 public:
  enum class Algorithm { Sha256, Shake256 };

  explicit Digest(Algorithm algorithm);
  ~Digest();
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;

  // Starts a new digest on the same context.
  Digest& reset();
  Digest& update(ByteView data);
  Digest& update(uint8_t octet) { return update(ByteView(&octet, 1)); }
  // SHA-256 writes exactly 32 octets; SHAKE-256 squeezes out.size() octets.
  void finish(std::span<uint8_t> out);

 private:
  Algorithm algorithm_;
  evp_md_ctx_st* ctx_;
};

std::array<uint8_t, 32> sha256(ByteView data);
Bytes shake256(ByteView data, size_t out_len);

}  // namespace quorv::crypto
