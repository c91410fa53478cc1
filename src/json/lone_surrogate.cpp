#include "json/lone_surrogate.hpp"

#include <cstring>
#include <string>

namespace quorv::json {
namespace {

constexpr std::uint32_t kHighFirst = 0xD800;
constexpr std::uint32_t kLowFirst = 0xDC00;
constexpr std::uint32_t kLowLast = 0xDFFF;

}  // namespace

std::optional<std::uint32_t> hex4_at(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  std::uint32_t out = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    char c = text[i];
    std::uint32_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = static_cast<std::uint32_t>(c - 'A' + 10);
    else
      return std::nullopt;
    out = out * 16 + d;
  }
  return out;
}

ReadError lone_surrogate_error(std::uint32_t code_unit, std::size_t at) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string message = "invalid JSON: lone surrogate \\u";
  for (int shift = 12; shift >= 0; shift -= 4) message += kDigits[(code_unit >> shift) & 0xF];
  message += " at byte ";
  message += std::to_string(at);
  return ReadError{std::move(message), 0, 0};
}

std::optional<ReadError> find_lone_surrogate(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const void* hit = std::memchr(text.data() + i, '\\', text.size() - i);
    if (hit == nullptr) return std::nullopt;
    std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    if (at + 1 >= text.size()) return std::nullopt;
    i = at + 2;  // the backslash and the escaped character
    if (text[at + 1] != 'u') continue;
    std::optional<std::uint32_t> unit = hex4_at(text, at + 2);
    if (!unit || *unit < kHighFirst || *unit > kLowLast) continue;
    if (*unit >= kLowFirst) return lone_surrogate_error(*unit, at);
    // A high half: a low half must follow at once.
    std::size_t next = at + 6;
    if (next >= text.size()) return std::nullopt;
    if (text[next] != '\\') return lone_surrogate_error(*unit, at);
    if (next + 1 >= text.size()) return std::nullopt;
    if (text[next + 1] != 'u') return lone_surrogate_error(*unit, at);
    std::optional<std::uint32_t> low = hex4_at(text, next + 2);
    if (!low) return std::nullopt;
    if (*low < kLowFirst || *low > kLowLast) return lone_surrogate_error(*unit, at);
    i = next + 6;
  }
  return std::nullopt;
}

}  // namespace quorv::json
