/*
 * Reads canonicalization options from JSON and writes them back. An object is matched by key and
 * an array by position, but both pass through set_field, so a value meets the same type rules
 * either way. Reading stops at the first error, and the half-filled record is then dropped.
 */
#include "rdf/rdfc/options.hpp"

#include <array>
#include <string_view>

namespace quorv::rdf::rdfc {

namespace {

using json::Json;
using json::ReadError;

// The order matters: these values index kFieldNames and are also the positions in the array form.
// A new field goes before kFieldCount, with its name, a case in set_field and the element count in
// the length message kept in step.
enum Field : int {
  kAlgorithm,
  kDigest,
  kIdMap,
  kInputFormat,
  kFormat,
  kWorkFactor,
  kDeepIterations,
  kRejectUrdna,
  kFieldCount
};

constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "algorithm", "messageDigestAlgorithm", "canonicalIdMap",    "inputFormat",
    "format",    "maxWorkFactor",          "maxDeepIterations", "rejectUrdna2015"};

Err<ReadError> invalid_type(const Json& found, std::string_view expected) {
  return make_err(ReadError{
      "invalid type: " + json::describe_unexpected(found) + ", expected " + std::string(expected),
      0, 0});
}

// Null counts as absent, not as an error.
Result<std::optional<std::string>, ReadError> read_text(const Json& v) {
  if (v.is_null()) return std::optional<std::string>{};
  if (!v.is_string()) return invalid_type(v, "a string");
  return std::optional<std::string>{v.get<std::string>()};
}

// Integers are accepted too and converted to double.
Result<std::optional<double>, ReadError> read_f64(const Json& v) {
  if (v.is_null()) return std::optional<double>{};
  if (!v.is_number()) return invalid_type(v, "f64");
  return std::optional<double>{v.get<double>()};
}

// Sets one field from its value; the value rules are the same for both forms.
Result<void, ReadError> set_field(Options& o, int field, const Json& v) {
  switch (field) {
    case kAlgorithm:
      // The one field for which null is an error, since it has no absent state.
      if (!v.is_string()) return invalid_type(v, "a string");
      o.algorithm = v.get<std::string>();
      return {};
    case kDigest:
      o.message_digest_algorithm = QUORV_TRY(read_text(v));
      return {};
    case kIdMap: {
      if (v.is_null()) return {};
      if (!v.is_object()) return invalid_type(v, "a map");
      // Filled separately and assigned after the loop, so the option is not set from a map with a
      // non-string value.
      std::vector<std::pair<std::string, std::string>> map;
      map.reserve(v.size());
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_string()) return invalid_type(it.value(), "a string");
        map.emplace_back(it.key(), it.value().get<std::string>());
      }
      o.canonical_id_map = std::move(map);
      return {};
    }
    case kInputFormat:
      o.input_format = QUORV_TRY(read_text(v));
      return {};
    case kFormat:
      o.format = QUORV_TRY(read_text(v));
      return {};
    case kWorkFactor:
      o.max_work_factor = QUORV_TRY(read_f64(v));
      return {};
    case kDeepIterations:
      o.max_deep_iterations = QUORV_TRY(read_f64(v));
      return {};
    case kRejectUrdna:
      if (v.is_null()) return {};
      if (!v.is_boolean()) return invalid_type(v, "a boolean");
      o.reject_urdna2015 = v.get<bool>();
      return {};
    default:
      return {};
  }
}

int field_of_key(std::string_view key) {
  // An alias for the digest field. Giving both spellings is therefore a duplicate, reported under
  // "messageDigestAlgorithm".
  if (key == "hashAlgorithm") return kDigest;
  for (int i = 0; i < kFieldCount; ++i) {
    if (kFieldNames[i] == key) return i;
  }
  return -1;
}

}  // namespace

Result<Options, json::ReadError> read_canonize_options(const json::Json& value) {
  Options o;
  if (value.is_object()) {
    std::array<bool, kFieldCount> seen{};
    for (auto it = value.begin(); it != value.end(); ++it) {
      int field = field_of_key(it.key());
      // Unknown keys are ignored, even when repeated.
      if (field < 0) continue;
      if (seen[field]) {
        return make_err(
            ReadError{"duplicate field `" + std::string(kFieldNames[field]) + "`", 0, 0});
      }
      // Marks the key as present whatever its value, so a null also counts towards duplicates.
      seen[field] = true;
      QUORV_TRY_VOID(set_field(o, field, it.value()));
    }
    if (!seen[kAlgorithm]) return make_err(ReadError{"missing field `algorithm`", 0, 0});
    return o;
  }
  if (value.is_array()) {
    // Elements are read before the length is checked, so `[1]` reports the wrong type of its first
    // element rather than a length of 1. Elements past the eighth are not type-checked.
    for (std::size_t i = 0; i < value.size() && i < kFieldCount; ++i) {
      QUORV_TRY_VOID(set_field(o, static_cast<int>(i), value[i]));
    }
    // The array form has no optional tail: unused options must be given as null to reach eight
    // elements.
    if (value.size() < kFieldCount) {
      return make_err(ReadError{"invalid length " + std::to_string(value.size()) +
                                    ", expected struct Options with 8 elements",
                                0, 0});
    }
    if (value.size() > kFieldCount) {
      return make_err(ReadError{
          "invalid length " + std::to_string(value.size()) + ", expected fewer elements in array",
          0, 0});
    }
    return o;
  }
  return invalid_type(value, "struct Options");
}

// Absent options are left out rather than written as null. A digest read as "hashAlgorithm" comes
// back as "messageDigestAlgorithm".
json::Json options_serialize(const Options& o) {
  Json out = Json::object();
  out["algorithm"] = o.algorithm;
  if (o.message_digest_algorithm) out["messageDigestAlgorithm"] = *o.message_digest_algorithm;
  if (o.canonical_id_map) {
    // Starting from an object makes an empty map come out as `{}`. If a key is repeated in the
    // pairs, the later value wins.
    Json map = Json::object();
    for (const auto& [k, v] : *o.canonical_id_map) map[k] = v;
    out["canonicalIdMap"] = std::move(map);
  }
  if (o.input_format) out["inputFormat"] = *o.input_format;
  if (o.format) out["format"] = *o.format;
  if (o.max_work_factor) out["maxWorkFactor"] = *o.max_work_factor;
  if (o.max_deep_iterations) out["maxDeepIterations"] = *o.max_deep_iterations;
  if (o.reject_urdna2015) out["rejectUrdna2015"] = *o.reject_urdna2015;
  return out;
}

}  // namespace quorv::rdf::rdfc
