#pragma once
// Secure random octets from OpenSSL's generator (per-thread DRBG, seeded by the system).

#include <cstdint>
#include <span>

namespace quorv::crypto {

// Fills `out`; false when the generator fails (the caller reports it).
[[nodiscard]] bool random_bytes(std::span<uint8_t> out);

}  // namespace quorv::crypto
