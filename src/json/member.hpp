#pragma once
// One member of a JSON value that may not be an object.

#include <string_view>

#include "json/json.hpp"

namespace quorv::json {

// The member named `key`; nullptr when there is none or `value` is no object.
inline const json::Json* member(const json::Json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}
inline const json::Json* member(const json::Json* value, std::string_view key) {
  return value ? member(*value, key) : nullptr;
}

}  // namespace quorv::json
