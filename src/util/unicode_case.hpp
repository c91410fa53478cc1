#pragma once
// Full Unicode case mapping (ICU, root locale).

#include <string>
#include <string_view>

namespace quorv::unicode {

// Lower-case form with the full mappings (final sigma included).
std::string to_lower(std::string_view text);

}  // namespace quorv::unicode
