#pragma once
// A member name repeated in one object. Readers differ on which value they
// keep, so a text a signer and a verifier could read differently is refused.

#include <cstddef>
#include <string_view>

#include "json/json.hpp"

namespace quorv::json {

// "invalid JSON: duplicate member \"name\" at byte N": N is the offset of the
// repeated name's opening quote from the text's first byte (0); the name is
// written as a JSON string. The message says where, so the error has no line.
ReadError duplicate_member_error(std::string_view name, std::size_t at);

}  // namespace quorv::json
