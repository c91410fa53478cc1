#pragma once
// Byte codecs: hex, base64 (padded), base64url (unpadded), base58 (Bitcoin).
// Decoders report the messages callers show verbatim.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.hpp"

namespace quorv {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView as_bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
inline std::string_view as_text(ByteView b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

namespace codec {

// Lower-case hex. Decoding takes either case; "Odd number of digits" is
// reported before "Invalid character 'c' at position N".
std::string hex_encode(ByteView bytes);
Result<Bytes, std::string> hex_decode(std::string_view text);

// RFC 4648 standard alphabet, with "=" padding on write; decoding requires
// canonical padding and zero unused bits.
std::string base64_encode(ByteView bytes);
Result<Bytes, std::string> base64_decode(std::string_view text);

// RFC 4648 URL-safe alphabet without padding; decoding refuses padding.
std::string base64url_encode(ByteView bytes);
Result<Bytes, std::string> base64url_decode(std::string_view text);

// Bitcoin alphabet; leading zero bytes become leading '1's.
std::string base58_encode(ByteView bytes);
Result<Bytes, std::string> base58_decode(std::string_view text);

}  // namespace codec
}  // namespace quorv
