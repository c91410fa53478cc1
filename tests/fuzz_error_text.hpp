#pragma once
// The error text a host would see for a refused input: valid UTF-8 and
// bounded once the facade has cut it, whatever bytes the input held.

#include <string>

#include "facade/echo.hpp"
#include "util/utf8.hpp"

namespace quorv::fuzz {

inline void check_error_text(const std::string& text) {
  std::string bounded = facade::bounded_utf8(text, facade::kMaxErrorTextBytes);
  // The cut, "…" included, stays within the bound.
  if (!utf8::is_valid(bounded) || bounded.size() > facade::kMaxErrorTextBytes) __builtin_trap();
}

}  // namespace quorv::fuzz
