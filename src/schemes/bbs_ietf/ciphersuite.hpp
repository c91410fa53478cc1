#pragma once
// The two ciphersuites, their expanders, hashing to scalars and mapping messages.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/bls12_381/expand_message.hpp"
#include "schemes/bbs_ietf/types.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_ietf {

enum class Ciphersuite { Sha256, Shake256 };

// "BBS_BLS12381G1_XMD:SHA-256_SSWU_RO_" or "BBS_BLS12381G1_XOF:SHAKE-256_SSWU_RO_".
std::string_view suite_id(Ciphersuite suite);

// Exactly "SHAKE-256" selects Shake256; anything else, or nothing, selects Sha256.
Ciphersuite select_ciphersuite(std::optional<std::string_view> name);

using Uniform48 = std::array<uint8_t, 48>;

// expand_message_xmd over SHA-256 or expand_message_xof over SHAKE-256.
bls::Expander expander(Ciphersuite suite);

// The expanders fixed at 48 octets. A DST over 255 octets is a fault
// (std::logic_error); no DST of the scheme comes near it.
Uniform48 expand_message_xmd(ByteView msg, ByteView dst);
Uniform48 expand_message_xof(ByteView msg, ByteView dst);
Uniform48 expand_message(Ciphersuite suite, ByteView msg, ByteView dst);

// The same expanders for any output length (hash-to-curve asks for 128).
using bls::expand_message_xmd;
using bls::expand_message_xof;

// OS2IP(expand_message(msg, dst)) mod r; zero is returned as is.
Scalar hash_to_scalar(Ciphersuite suite, ByteView msg, ByteView dst);

// hash_to_scalar under suite_id || "MAP_MSG_TO_SCALAR_AS_HASH_".
Scalar map_message_to_scalar(Ciphersuite suite, ByteView message);
// The same for each message, many spread over the pool: each is independent of the others.
std::vector<Scalar> map_messages_to_scalars(Ciphersuite suite, std::span<const ByteView> messages);
std::vector<Scalar> messages_to_scalars(Ciphersuite suite, std::span<const Bytes> messages);

// Eight octets, big-endian.
std::array<uint8_t, 8> i2osp8(uint64_t n);

// The largest number of signed messages (a blind signature's blind counts as one).
// The format would allow 2^32 - 2, but each message costs a hash and a generator, so
// larger inputs are refused before any hashing; no credential comes near it.
inline constexpr uint64_t kMaxMessageCount = 65536;

}  // namespace quorv::bbs_ietf
