#pragma once
// HMAC keys and the HMAC labels that replace canonical blank-node labels.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/codecs.hpp"

namespace quorv::bbs_2023 {

using HmacKey = std::array<uint8_t, 32>;

// 32 bytes from the system's secure source; a failing source is a fault
// (std::runtime_error "system RNG failed").
HmacKey generate_hmac_key();

// "_:u" + base64url (no padding) of HMAC-SHA-256(key, label), the label
// without "_:" (e.g. "c14n0"): 46 characters.
std::string hmac_label(ByteView key, std::string_view canonical_label);

// True for "_:u" followed by the 43 base64url characters of 32 bytes.
bool is_hmac_label(std::string_view label);

}  // namespace quorv::bbs_2023
