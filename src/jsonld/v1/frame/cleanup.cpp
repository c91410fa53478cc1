#include <string>
#include <string_view>
#include <unordered_set>

#include "jsonld/v1/frame/framing.hpp"
#include "jsonld/v1/frame/framing_errors.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

// Output nests a few JSON levels per embedded node, so the walks allow more.
constexpr int kMaxCleanupDepth = 4 * kMaxFramingDepth;

using IdSet = std::unordered_set<std::string_view>;

// The defaults a "@preserve" object holds, or nullptr.
const Json* preserved(const Json& value) {
  if (!value.is_object()) return nullptr;
  auto p = value.find("@preserve");
  return p != value.end() && p->is_array() ? &*p : nullptr;
}

JsonLdResult<Json> preserve(const Json& value, const IdSet& cleared, int depth) {
  if (depth > kMaxCleanupDepth) return make_err(framing_depth_error(kMaxCleanupDepth));
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& item : value) {
      // A property's defaults stand in its array, each one: a frame may give several.
      if (const Json* kept = preserved(item)) {
        if (kept->empty()) out.push_back(std::string(kNullMarker));
        for (const Json& d : *kept) out.push_back(d);
        continue;
      }
      out.push_back(QUORV_TRY(preserve(item, cleared, depth + 1)));
    }
    return out;
  }
  if (!value.is_object()) return value;
  if (const Json* kept = preserved(value))
    return kept->empty() ? Json(std::string(kNullMarker)) : kept->front();
  if (value.contains("@value")) return value;
  if (value.contains("@list")) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == "@list") {
        out[it.key()] = QUORV_TRY(preserve(*it, cleared, depth + 1));
      } else {
        out[it.key()] = *it;
      }
    }
    return out;
  }
  Json out = Json::object();
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.key() == "@id" && it->is_string() &&
        cleared.count(it->get_ref<const std::string&>()) != 0)
      continue;
    out[it.key()] = QUORV_TRY(preserve(*it, cleared, depth + 1));
  }
  return out;
}

bool is_null_marker(const Json& value) {
  return value.is_string() && value.get_ref<const std::string&>() == kNullMarker;
}

// Only markers change: data holds none, so its values (nulls in "@json"
// literals, "@null" strings) are copied as they are.
JsonLdResult<Json> null_markers(const Json& value, int depth) {
  if (depth > kMaxCleanupDepth) return make_err(framing_depth_error(kMaxCleanupDepth));
  if (is_null_marker(value)) return Json();
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& item : value) {
      if (is_null_marker(item)) continue;
      out.push_back(QUORV_TRY(null_markers(item, depth + 1)));
    }
    return out;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
      out[it.key()] = QUORV_TRY(null_markers(*it, depth + 1));
    return out;
  }
  return value;
}

}  // namespace

JsonLdResult<Json> cleanup_preserve(const Json& value, const FrameOptions& options) {
  IdSet cleared(options.bnodes_to_clear.begin(), options.bnodes_to_clear.end());
  return preserve(value, cleared, 0);
}

JsonLdResult<Json> cleanup_null(const Json& value) { return null_markers(value, 0); }

}  // namespace quorv::jsonld
