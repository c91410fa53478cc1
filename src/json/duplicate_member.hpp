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
// written as a JSON string. The message says where, so the error has no line.
ReadError duplicate_member_error(std::string_view name, std::size_t at);

// The reader's refusal of `text` when the first fault it meets is a repeated
// member name; nothing for JSON without one and for text that is no JSON
// before any repeat (a signed payload need not be JSON).
std::optional<ReadError> repeated_member(std::string_view text);

}  // namespace quorv::json
