#pragma once
// RFC 9380 section 5.3 expand_message over a pluggable hash: XMD for fixed-output
// hashes (SHA-256 here; BLAKE2b-512 or another can be added as an XmdHash), XOF for
// extendable-output functions (SHAKE-256).

#include <cstddef>
#include <memory>
#include <span>

#include "util/codecs.hpp"

namespace quorv::crypto::bls12_381 {

// One streaming hash computation; reset() starts a new one on the same context.
class HashContext {
 public:
  virtual ~HashContext() = default;
  virtual void reset() = 0;
  virtual void update(ByteView data) = 0;
  // Fixed-output hashes write exactly their output length; XOFs squeeze out.size() octets.
  virtual void finish(std::span<uint8_t> out) = 0;
};

// A hash for expand_message_xmd: b_in_bytes of output, s_in_bytes of input block.
struct XmdHash {
  size_t b_in_bytes;
  size_t s_in_bytes;
  std::unique_ptr<HashContext> (*open)();
};

// An extendable-output function for expand_message_xof.
struct XofHash {
  std::unique_ptr<HashContext> (*open)();
};

const XmdHash& sha256_xmd_hash();
// BLAKE2b with its full 64-octet digest (block 128), unkeyed, as the 2020 BBS+ scheme uses.
const XmdHash& blake2b512_xmd_hash();
const XofHash& shake256_xof_hash();

// The expander of a hash-to-field suite: one of the two forms over one hash.
class Expander {
 public:
  static Expander xmd(const XmdHash& hash) { return Expander(&hash, nullptr); }
  static Expander xof(const XofHash& hash) { return Expander(nullptr, &hash); }
  static Expander xmd_sha256() { return xmd(sha256_xmd_hash()); }
  static Expander xof_shake256() { return xof(shake256_xof_hash()); }

  // Fills `out` (len_in_bytes = out.size()). A DST over 255 octets or an output over
  // the form's limit is a programming fault (std::logic_error): callers use fixed DSTs.
  void expand_into(ByteView msg, ByteView dst, std::span<uint8_t> out) const;
  Bytes expand(ByteView msg, ByteView dst, size_t len) const;

 private:
  Expander(const XmdHash* xmd, const XofHash* xof) : xmd_(xmd), xof_(xof) {}
  const XmdHash* xmd_;
  const XofHash* xof_;
};

Bytes expand_message_xmd(ByteView msg, ByteView dst, size_t len);  // SHA-256
Bytes expand_message_xof(ByteView msg, ByteView dst, size_t len);  // SHAKE-256

}  // namespace quorv::crypto::bls12_381
