#pragma once
// BBS+ key pairs: a 32-byte big-endian secret x below r and the 96-byte
// compressed G2 public key x·P2.

#include <optional>

#include "schemes/bbs_plus/error.hpp"
#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::bbs_signatures {

// The key material the byte-level operations exchange; either may be missing.
struct BlsKeyPair {
  std::optional<Bytes> public_key;
  std::optional<Bytes> secret_key;
};

// The fixed-salt KeyGen: HKDF-SHA-256 with salt "BLS-SIG-KEYGEN-SALT-" over
// IKM || 0x00, info 0x0030, 48 bytes mod r. Without a seed, 32 random bytes.
// Seeds under 32 bytes are refused ("IKM must be at least 32 bytes"): a short
// seed is guessable and would give every holder of it the key.
BbsResult<BlsKeyPair> generate_bls12381_g2_key_pair(std::optional<ByteView> seed);

}  // namespace quorv::bbs_signatures
