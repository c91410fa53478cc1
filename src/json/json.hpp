#pragma once
// The JSON value used across the core, with the strict reader, the compact
// writer, the two equalities and JSON Pointer reads.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "json/indexed_map.hpp"
#include "util/result.hpp"

namespace quorv::json {

// Objects keep insertion order, with lookups by key in O(1).
using Json = nlohmann::basic_json<IndexedMap>;

// Reading stops at this nesting depth (arrays and objects counted together).
inline constexpr int kDefaultMaxDepth = 256;
// Option records and embedded JSON texts allow 127 levels; the 128th fails.
inline constexpr int kRecordMaxDepth = 127;

struct ReadError {
  std::string message;
  // 0 when reading did not start from text, or the message says where.
  std::size_t line = 0;
  std::size_t column = 0;

  // The message, plus " at line L column C" when the line is known.
  std::string display() const;
};

// Exactly one JSON value, surrounded only by space, tab, LF or CR.
Result<Json, ReadError> parse(std::string_view text, int max_depth = kDefaultMaxDepth);

// One value starting exactly at text[pos] (no whitespace skipped), inside
// `open_depth` levels already open; on success `pos` is moved past it. Error
// positions count from the start of `text`.
Result<Json, ReadError> parse_value_at(std::string_view text, std::size_t& pos, int max_depth,
                                       int open_depth);
// The JSON string whose opening quote is text[pos], decoded into `out` (which
// it replaces); `pos` is moved past it. Errors as parse_value_at reports them.
Result<void, ReadError> parse_string_at(std::string_view text, std::size_t& pos, std::string& out);
// Line (from 1) and column of the byte offset `pos`, as the reader counts them.
std::pair<std::size_t, std::size_t> position_in(std::string_view text, std::size_t pos);

// Compact text: no whitespace, integers as written, doubles in shortest
// round-trip form (see format_double), non-finite numbers as null.
std::string to_string(const Json& value);
void write(const Json& value, std::string& out);
void write_string(std::string_view text, std::string& out);
std::string format_double(double value);

// 1 and 1.0 differ; objects compare regardless of member order.
bool strict_equal(const Json& a, const Json& b);
// Like strict_equal, but numbers are equal when, as doubles, they differ by
// less than 2^-52 (so 1 == 1.0).
bool deep_equal(const Json& a, const Json& b);

// RFC 6901 read; nullptr when the pointer does not resolve.
const Json* pointer_get(const Json& root, std::string_view pointer);
Json* pointer_get(Json& root, std::string_view pointer);

// Removes `key` from an object by moving its last member into the gap.
// Returns false when the key is absent or the value is not an object.
bool swap_remove(Json& object, std::string_view key);

// How a value is named in "invalid type: X, expected Y" messages:
// null, boolean `true`, integer `5`, floating point `1.5`, string "s", sequence, map.
std::string describe_unexpected(const Json& value);

// A value's type with its article, as messages name it: "a number", "an
// object", "null".
std::string with_article(const Json& value);

}  // namespace quorv::json
