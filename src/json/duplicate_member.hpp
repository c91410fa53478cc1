#pragma once
// A member name repeated in one object. Readers differ on which value they
// keep, so a text a signer and a verifier could read differently is refused.

#include <cstddef>
#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace quorv::json {

// "invalid JSON: duplicate member \"name\" at byte N": N is the offset of the
// repeated name's opening quote from the text's first byte (0); the name is
// written as a JSON string (a lone surrogate as its escape, another byte that
// is no UTF-8 as U+FFFD). The message says where, so the error has no line.
ReadError duplicate_member_error(std::string_view name, std::size_t at);

// The refusal of a text handed on unread (a signed payload need not be JSON):
// the reader's, when the first fault it meets is a repeated member name; for
// other text the reader refuses, the first repeat a lenient scan finds
// (scan_repeated_name). Nothing for JSON without a repeat and for other text
// in which no object repeats a name.
std::optional<ReadError> repeated_member(std::string_view text);

}  // namespace quorv::json
