#pragma once
// Input that an error text repeats: hosts read these texts as UTF-8 and may
// log them, so what came from outside is made valid and kept short.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorv::facade {

// How much of one input an error text repeats.
inline constexpr std::size_t kMaxEchoBytes = 256;
// The most any error text of a call may hold, whatever its causes repeated.
inline constexpr std::size_t kMaxErrorTextBytes = 1024;

// `text` with every ill-formed UTF-8 byte replaced by U+FFFD and, when longer
// than `max` bytes, cut at a character boundary and closed by "…" (three
// bytes): the result never holds more than `max` bytes.
std::string bounded_utf8(std::string_view text, std::size_t max = kMaxEchoBytes);

}  // namespace quorv::facade
