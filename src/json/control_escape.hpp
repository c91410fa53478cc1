#pragma once
// The control characters JSON's one-letter escapes stand for; JSON5 and the
// strict reader share them.

#include <optional>

namespace quorv::json {

constexpr std::optional<char> control_escape(char letter) {
  switch (letter) {
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return std::nullopt;
  }
}

}  // namespace quorv::json
