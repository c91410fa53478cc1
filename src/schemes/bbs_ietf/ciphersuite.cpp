/*
 * Turns a ciphersuite choice into its identifier string and its expander, and hashes messages to
 * scalars with the two. A single message and a batch hash under the same tag, so entry i of a
 * batch equals the single result for messages[i]. The batch path builds the tag and the expander
 * once, then fills a vector sized beforehand, either inline or in ranges over the pool.
 */
#include "schemes/bbs_ietf/ciphersuite.hpp"

#include "crypto/bls12_381/hash_to.hpp"
#include "util/parallel.hpp"

namespace quorv::bbs_ietf {

std::string_view suite_id(Ciphersuite suite) {
  return suite == Ciphersuite::Sha256 ? "BBS_BLS12381G1_XMD:SHA-256_SSWU_RO_"
                                      : "BBS_BLS12381G1_XOF:SHAKE-256_SSWU_RO_";
}

Ciphersuite select_ciphersuite(std::optional<std::string_view> name) {
  return name && *name == "SHAKE-256" ? Ciphersuite::Shake256 : Ciphersuite::Sha256;
}

bls::Expander expander(Ciphersuite suite) {
  return suite == Ciphersuite::Sha256 ? bls::Expander::xmd_sha256() : bls::Expander::xof_shake256();
}

Uniform48 expand_message_xmd(ByteView msg, ByteView dst) {
  Uniform48 out{};
  bls::Expander::xmd_sha256().expand_into(msg, dst, out);
  return out;
}

Uniform48 expand_message_xof(ByteView msg, ByteView dst) {
  Uniform48 out{};
  bls::Expander::xof_shake256().expand_into(msg, dst, out);
  return out;
}

Uniform48 expand_message(Ciphersuite suite, ByteView msg, ByteView dst) {
  Uniform48 out{};
  expander(suite).expand_into(msg, dst, out);
  return out;
}

Scalar hash_to_scalar(Ciphersuite suite, ByteView msg, ByteView dst) {
  return bls::hash_to_scalar(expander(suite), msg, dst);
}

Scalar map_message_to_scalar(Ciphersuite suite, ByteView message) {
  std::string dst = std::string(suite_id(suite)) + "MAP_MSG_TO_SCALAR_AS_HASH_";
  return hash_to_scalar(suite, message, as_bytes(dst));
}

std::vector<Scalar> map_messages_to_scalars(Ciphersuite suite, std::span<const ByteView> messages) {
  // A message costs about a microsecond: pieces of this many outweigh handing them out.
  constexpr size_t kGrain = 128;
  const std::string dst = std::string(suite_id(suite)) + "MAP_MSG_TO_SCALAR_AS_HASH_";
  const bls::Expander hash = expander(suite);
  std::vector<Scalar> out(messages.size());
  auto range = [&](size_t lo, size_t hi) {
    for (size_t i = lo; i < hi; ++i) out[i] = bls::hash_to_scalar(hash, messages[i], as_bytes(dst));
  };
  // With a grain of 128, fewer than 256 messages would not fill two pieces, so the calling thread
  // does them all. Each call of the lambda writes only the slots from its own lo up to hi.
  if (messages.size() < 2 * kGrain) {
    range(0, messages.size());
  } else {
    util::parallel_ranges(0, messages.size(), kGrain, range);
  }
  return out;
}

std::vector<Scalar> messages_to_scalars(Ciphersuite suite, std::span<const Bytes> messages) {
  std::vector<ByteView> views(messages.begin(), messages.end());
  return map_messages_to_scalars(suite, views);
}

std::array<uint8_t, 8> i2osp8(uint64_t n) {
  std::array<uint8_t, 8> out{};
  // Fills from the last octet backwards: n = 258 puts 2 in out[7] and 1 in out[6], and the rest
  // stay zero.
  for (int i = 7; i >= 0; --i, n >>= 8) out[i] = static_cast<uint8_t>(n);
  return out;
}

}  // namespace quorv::bbs_ietf
