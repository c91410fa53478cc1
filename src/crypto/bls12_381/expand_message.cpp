/*
 * Stretches a message and a domain separation tag (DST) into pseudorandom octets with a choice of
 * hash. `Expander` holds either an XMD or an XOF hash description and passes the request to the
 * matching routine. That routine opens a `HashContext` through the description and drives it by
 * update and finish, with a reset before each reuse. The adapters let `Digest` and the BLAKE2
 * library serve behind that one interface.
 */
#include "crypto/bls12_381/expand_message.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <blake2.h>

#include "crypto/digest.hpp"

namespace quorv::crypto::bls12_381 {

namespace {

class DigestContext final : public HashContext {
 public:
  explicit DigestContext(Digest::Algorithm algorithm) : digest_(algorithm) {}
  void reset() override { digest_.reset(); }
  void update(ByteView data) override { digest_.update(data); }
  void finish(std::span<uint8_t> out) override { digest_.finish(out); }

 private:
  Digest digest_;
};

class Blake2bContext final : public HashContext {
 public:
  // A BLAKE2b state must be initialised before its first update, so a new context is made ready
  // here and callers need no reset first.
  Blake2bContext() { reset(); }
  void reset() override {
    if (blake2b_init(&state_, 64) != 0) throw std::runtime_error("BLAKE2b init failed");
  }
  void update(ByteView data) override { blake2b_update(&state_, data.data(), data.size()); }
  // Writes 64 octets whatever the span's size, so `out` must hold that many; `expand_xmd` passes
  // buffers of `b_in_bytes`, which is 64 for this hash.
  void finish(std::span<uint8_t> out) override { blake2b_final(&state_, out.data(), 64); }

 private:
  blake2b_state state_;
};

std::unique_ptr<HashContext> open_blake2b512() { return std::make_unique<Blake2bContext>(); }

std::unique_ptr<HashContext> open_sha256() {
  return std::make_unique<DigestContext>(Digest::Algorithm::Sha256);
}
std::unique_ptr<HashContext> open_shake256() {
  return std::make_unique<DigestContext>(Digest::Algorithm::Shake256);
}

void expand_xmd(const XmdHash& hash, ByteView msg, ByteView dst, std::span<uint8_t> out) {
  if (dst.size() > 255) throw std::logic_error("expand_message_xmd: DST too long");
  const size_t len = out.size();
  const size_t b = hash.b_in_bytes;
  // Rounds up: 48 octets take two blocks with SHA-256 but one with BLAKE2b-512. The cap of 255
  // blocks allows 8160 and 16320 octets.
  const size_t ell = (len + b - 1) / b;
  if (len > 65535 || ell > 255) throw std::logic_error("expand_message_xmd: output too long");
  const uint8_t dst_len = static_cast<uint8_t>(dst.size());
  const uint8_t lib_str[3] = {static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len), 0};
  // The padding fills one whole input block of the hash, so its size has to follow the hash: 64
  // octets for SHA-256, 128 for BLAKE2b.
  const std::vector<uint8_t> z_pad(hash.s_in_bytes, 0);

  auto ctx = hash.open();
  std::vector<uint8_t> b0(b), bi(b), mix(b);
  ctx->update(z_pad);
  ctx->update(msg);
  ctx->update(ByteView(lib_str, 3));
  ctx->update(dst);
  ctx->update(ByteView(&dst_len, 1));
  ctx->finish(b0);

  const uint8_t one = 1;
  ctx->reset();
  ctx->update(b0);
  ctx->update(ByteView(&one, 1));
  ctx->update(dst);
  ctx->update(ByteView(&dst_len, 1));
  ctx->finish(bi);
  for (size_t i = 1;; ++i) {
    const size_t off = (i - 1) * b;
    // With 100 octets and 32-octet blocks, the four rounds copy 32, 32, 32 and 4.
    const size_t n = std::min(b, len - off);
    std::copy_n(bi.begin(), n, out.begin() + off);
    // Leaving here, before the next block is hashed, also keeps the counter i + 1 at 255 or below,
    // so it fits its octet.
    if (i == ell) break;
    for (size_t k = 0; k < b; ++k) mix[k] = b0[k] ^ bi[k];
    const uint8_t counter = static_cast<uint8_t>(i + 1);
    ctx->reset();
    ctx->update(mix);
    ctx->update(ByteView(&counter, 1));
    ctx->update(dst);
    ctx->update(ByteView(&dst_len, 1));
    ctx->finish(bi);
  }
}

void expand_xof(const XofHash& hash, ByteView msg, ByteView dst, std::span<uint8_t> out) {
  if (dst.size() > 255) throw std::logic_error("expand_message_xof: DST too long");
  const size_t len = out.size();
  if (len > 65535) throw std::logic_error("expand_message_xof: output too long");
  const uint8_t lib_str[2] = {static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len)};
  const uint8_t dst_len = static_cast<uint8_t>(dst.size());
  auto ctx = hash.open();
  ctx->update(msg);
  ctx->update(ByteView(lib_str, 2));
  ctx->update(dst);
  ctx->update(ByteView(&dst_len, 1));
  ctx->finish(out);
}

}  // namespace

const XmdHash& sha256_xmd_hash() {
  // Output size, then input block size. The static lives until the program ends, so a pointer to
  // it stays valid.
  static const XmdHash hash{32, 64, &open_sha256};
  return hash;
}

const XmdHash& blake2b512_xmd_hash() {
  static const XmdHash hash{64, 128, &open_blake2b512};
  return hash;
}

const XofHash& shake256_xof_hash() {
  static const XofHash hash{&open_shake256};
  return hash;
}

void Expander::expand_into(ByteView msg, ByteView dst, std::span<uint8_t> out) const {
  // Without an XMD hash the XOF pointer is dereferenced unchecked, so one of the two must be set.
  if (xmd_)
    expand_xmd(*xmd_, msg, dst, out);
  else
    expand_xof(*xof_, msg, dst, out);
}

Bytes Expander::expand(ByteView msg, ByteView dst, size_t len) const {
  // `len` is itself hashed, so results for different lengths are unrelated and a short one cannot
  // be cut from a long one.
  Bytes out(len);
  expand_into(msg, dst, out);
  return out;
}

Bytes expand_message_xmd(ByteView msg, ByteView dst, size_t len) {
  return Expander::xmd_sha256().expand(msg, dst, len);
}

Bytes expand_message_xof(ByteView msg, ByteView dst, size_t len) {
  return Expander::xof_shake256().expand(msg, dst, len);
}

}  // namespace quorv::crypto::bls12_381
