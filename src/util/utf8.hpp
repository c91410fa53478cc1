#pragma once
// UTF-8 checks and encoding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorv::utf8 {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t valid_sequence_length(std::string_view s);

// Whether all of `s` is well-formed UTF-8.
bool is_valid(std::string_view s);

// Appends code point `cp` (must be a scalar value) as UTF-8.
void append(uint32_t cp, std::string& out);

// Decodes the sequence at `s[pos]`, advancing pos; U+FFFD for a bad byte.
uint32_t decode(std::string_view s, std::size_t& pos);

}  // namespace quorv::utf8
