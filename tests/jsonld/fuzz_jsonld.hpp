#pragma once
// What the JSON-LD fuzz entries share: the input read as JSON, the check that
// it names no document to fetch (the first engine's loader goes to the
// network for http(s) IRIs it does not hold; the second engine's never
// does), and the engines' error texts checked as a host would see them.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_error_text.hpp"
#include "json/json.hpp"

namespace quorv::fuzz {

inline std::optional<json::Json> read_json(const std::uint8_t* data, std::size_t size) {
  auto parsed = json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

// No text of `value` (escapes undone) could name a remote document.
inline bool offline(const json::Json& value) {
  std::string text = json::to_string(value);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.find("http") == std::string::npos;
}

template <class R>
void check_outcome(const R& result) {
  if (!result) check_error_text(result.error().display());
}

}  // namespace quorv::fuzz
