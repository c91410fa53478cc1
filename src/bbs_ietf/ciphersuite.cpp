/*
 * Turns octet strings into scalars for the two ciphersuites. A message goes through
 * `map_message_to_scalar`, which builds the domain separation tag (DST) from the suite id, then
 * `hash_to_scalar`, which expands it to 48 octets and reduces them modulo r. The two
 * `expand_*_into` helpers do the hashing and write to a span; the fixed-size and the length-taking
 * overloads only supply the buffer.
 */
#include "bbs_ietf/ciphersuite.hpp"

#include <algorithm>
#include <stdexcept>

#include "crypto/digest.hpp"

namespace quorv::bbs_ietf {

using crypto::Digest;

std::string_view suite_id(Ciphersuite suite) {
  return suite == Ciphersuite::Sha256 ? "BBS_BLS12381G1_XMD:SHA-256_SSWU_RO_"
                                      : "BBS_BLS12381G1_XOF:SHAKE-256_SSWU_RO_";
}

Ciphersuite select_ciphersuite(std::optional<std::string_view> name) {
  // The match is exact: a missing name, an unknown one or "shake-256" in lower case selects
  // SHA-256.
  return name && *name == "SHAKE-256" ? Ciphersuite::Shake256 : Ciphersuite::Sha256;
}

namespace {

void expand_xmd_into(ByteView msg, ByteView dst, std::span<uint8_t> out) {
  // The DST length is hashed as a single octet, hence the limit of 255.
  if (dst.size() > 255) throw std::logic_error("expand_message_xmd: DST too long");
  const size_t len = out.size();
  // Rounds up to whole SHA-256 blocks: 48 octets need (48 + 31) / 32 = 2. The block counter is one
  // octet, so 255 blocks, or 8160 octets, is the real ceiling.
  const size_t ell = (len + 31) / 32;
  if (len > 65535 || ell > 255) throw std::logic_error("expand_message_xmd: output too long");
  const uint8_t dst_len = static_cast<uint8_t>(dst.size());
  // The length as two big-endian octets, then the zero that marks b0: 48 becomes 0, 48, 0.
  const uint8_t lib_str[3] = {static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len), 0};
  static const uint8_t z_pad[64] = {};

  std::array<uint8_t, 32> b0{};
  Digest sha(Digest::Algorithm::Sha256);
  sha.update(ByteView(z_pad, 64))
      .update(msg)
      .update(ByteView(lib_str, 3))
      .update(dst)
      .update(dst_len)
      .finish(b0);

  std::array<uint8_t, 32> bi{};
  sha.reset().update(b0).update(uint8_t{1}).update(dst).update(dst_len).finish(bi);
  for (size_t i = 1;; ++i) {
    size_t off = (i - 1) * 32;
    // For 48 octets the first round copies 32 and the second the remaining 16.
    size_t n = std::min<size_t>(32, len - off);
    std::copy_n(bi.begin(), n, out.begin() + off);
    if (i == ell) break;
    std::array<uint8_t, 32> mix{};
    // Mixing b0 into each later block makes it depend on the whole message and not just on the
    // block before.
    for (size_t k = 0; k < 32; ++k) mix[k] = b0[k] ^ bi[k];
    sha.reset()
        .update(mix)
        .update(static_cast<uint8_t>(i + 1))
        .update(dst)
        .update(dst_len)
        .finish(bi);
  }
}

void expand_xof_into(ByteView msg, ByteView dst, std::span<uint8_t> out) {
  if (dst.size() > 255) throw std::logic_error("expand_message_xof: DST too long");
  const size_t len = out.size();
  if (len > 65535) throw std::logic_error("expand_message_xof: output too long");
  const uint8_t lib_str[2] = {static_cast<uint8_t>(len >> 8), static_cast<uint8_t>(len)};
  // SHAKE-256 yields the full length in one go, so no block chain is needed. The length is hashed
  // too, so a shorter output is not a prefix of a longer one.
  Digest(Digest::Algorithm::Shake256)
      .update(msg)
      .update(ByteView(lib_str, 2))
      .update(dst)
      .update(static_cast<uint8_t>(dst.size()))
      .finish(out);
}

}  // namespace

Uniform48 expand_message_xmd(ByteView msg, ByteView dst) {
  Uniform48 out{};
  expand_xmd_into(msg, dst, out);
  return out;
}

Uniform48 expand_message_xof(ByteView msg, ByteView dst) {
  Uniform48 out{};
  expand_xof_into(msg, dst, out);
  return out;
}

Uniform48 expand_message(Ciphersuite suite, ByteView msg, ByteView dst) {
  return suite == Ciphersuite::Sha256 ? expand_message_xmd(msg, dst) : expand_message_xof(msg, dst);
}

Bytes expand_message_xmd(ByteView msg, ByteView dst, size_t len) {
  Bytes out(len);
  expand_xmd_into(msg, dst, out);
  return out;
}

Bytes expand_message_xof(ByteView msg, ByteView dst, size_t len) {
  Bytes out(len);
  expand_xof_into(msg, dst, out);
  return out;
}

Scalar hash_to_scalar(Ciphersuite suite, ByteView msg, ByteView dst) {
  Uniform48 u = expand_message(suite, msg, dst);
  // 384 bits reduced modulo a 255-bit r leave only a negligible bias.
  return Scalar::reduce_be(u.data(), u.size());
}

Scalar map_message_to_scalar(Ciphersuite suite, ByteView message) {
  std::string dst = std::string(suite_id(suite)) + "MAP_MSG_TO_SCALAR_AS_HASH_";
  return hash_to_scalar(suite, message, as_bytes(dst));
}

std::vector<Scalar> messages_to_scalars(Ciphersuite suite, std::span<const Bytes> messages) {
  std::vector<Scalar> out;
  out.reserve(messages.size());
  for (const Bytes& m : messages) out.push_back(map_message_to_scalar(suite, m));
  return out;
}

std::array<uint8_t, 8> i2osp8(uint64_t n) {
  std::array<uint8_t, 8> out{};
  // Fills from the last octet backwards, giving big-endian: 258 ends in 1, 2.
  for (int i = 7; i >= 0; --i, n >>= 8) out[i] = static_cast<uint8_t>(n);
  return out;
}

}  // namespace quorv::bbs_ietf
