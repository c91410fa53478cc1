#pragma once
// Readers of JavaScript object literals take a numeric literal as a member
// name and key the member by the number's string: {0x10:1}, {16.0:1},
// {1_6:1} and {"16":1} all hold the name "16".

#include <optional>
#include <string>
#include <string_view>

namespace quorv::json {

// The name JavaScript keys the numeric literal `word` by (Number::toString of
// its value, the digits of a BigInt); nothing when `word` is no numeric
// literal, and for a BigInt in base 2, 8 or 16 of more than 1024 bits (whose
// decimal digits would cost more than linear time).
std::optional<std::string> numeric_name(std::string_view word);

}  // namespace quorv::json
