#pragma once
// What one expanded frame object asks for: its type pattern, identifier
// list, "@explicit" and "@embed" flags, and the properties it excludes.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::framing {

struct TypePattern {
  enum class Kind { Any, None, Wildcard, List };
  Kind kind = Kind::Any;
  std::vector<std::string> types;
};

TypePattern type_pattern_from_frame(const json::Json& frame);
bool type_pattern_matches(const TypePattern& pattern, const core::NodeObject& node);

// The string elements of the frame's "@id" array.
std::vector<std::string> identifier_list(const json::Json& frame);

// "@explicit": the first element, a boolean or {"@value": boolean}.
bool read_explicit(const json::Json& frame);

// Whether references under a subframe are embedded: false for false and
// "@never"; true for true, the other accepted modes and no "@embed".
// Any other value is refused.
Result<bool, DriverError> read_embed(const json::Json& subframe);

// Entry key -> value, for keys that do not start with "@"; built once so
// that lookups stay linear in the node's properties.
using FrameEntries = std::unordered_map<std::string_view, const json::Json*>;
FrameEntries frame_entries(const json::Json& frame);

// False when the node has, with values, a property whose frame entry is
// not a non-empty array.
bool check_match_none_properties(const core::NodeObject& node, const FrameEntries& entries);

}  // namespace quorv::jsonld_v2::framing
