#pragma once
// Lone surrogate escapes: "\ud800" with no low half after it, or a low half
// alone. RFC 8259 leaves their meaning open and no UTF-8 text can hold them,
// so the reader refuses them with a text that says what and where.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace quorv::json {

// "invalid JSON: lone surrogate \ud800 at byte N": N is the offset of the
// escape's backslash from the text's first byte (0). The message says where,
// so the error has no line (display() adds nothing).
ReadError lone_surrogate_error(std::uint32_t code_unit, std::size_t at);

// The first lone surrogate escape of a JSON text, found as the reader would
// refuse it (a text cut short inside the escape is left to the reader's EOF
// message). Escaped backslashes are skipped, so "\\ud800" is no escape.
std::optional<ReadError> find_lone_surrogate(std::string_view text);

// The code unit of the four hex digits of a \u escape at text[at]; nothing
// when four hex digits are not there.
std::optional<std::uint32_t> hex4_at(std::string_view text, std::size_t at);

}  // namespace quorv::json
