#pragma once
// A public key expanded for L messages: h0 (the blinding generator) and one
// generator per message, each H2G1(W || 0 || I2OSP(j, 4) || 0 || I2OSP(L, 4))
// over the 192-byte uncompressed key W, j = 0 for h0 and k + 1 for message k.

#include <cstdint>
#include <span>
#include <vector>

#include "schemes/bbs_plus/curve.hpp"
#include "util/result.hpp"

namespace quorv::bbs_signatures {

// The derived-proof header counts messages in 16 bits; larger counts are refused.
inline constexpr uint64_t kMaxMessageCount = 65535;

struct ExpandedKey {
  G2Point w;
  G1Point h0;
  std::vector<G1Point> h;
};

// Fails with the library text: "Key Generation Error" for L = 0, and
// "message count {} exceeds the maximum of 65535" above the bound. The
// per-message derivation runs on the data-parallel pool.
Result<ExpandedKey, std::string> expand_public_key(const G2Point& w, uint64_t message_count);

// The same key expanded for L messages, with only h0 and the generators of
// `indexes` (those below L) derived; the others stay unset.
Result<ExpandedKey, std::string> expand_public_key_at(const G2Point& w, uint64_t message_count,
                                                      std::span<const uint64_t> indexes);

// The library texts for an unusable 96-byte key.
std::string message_count_too_large(uint64_t count);

}  // namespace quorv::bbs_signatures
