#pragma once
// Reads a JSON object (or an array of its fields in declaration order) into a
// named record, with the reader's messages: "missing field `x`", "duplicate
// field `x`", "invalid type: ..., expected ...", "invalid length N, expected
// struct X with N elements". Members the record does not define are ignored,
// but a name repeated among them is refused as the JSON reader refuses it.
//
// The result is a JSON object holding the fields that were given, each under
// its key and already checked against its kind; callers build their own
// struct from it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "util/result.hpp"

namespace quorv::json::record {

enum class Kind {
  Any,           // any JSON value, kept as read
  Text,          // a JSON string
  OptionalText,  // a JSON string; null means not given (left out of the result)
  TextList,      // an array of strings; null is refused
  U64List,       // an array of non-negative integers of at most 64 bits
  Record,        // a nested record (`nested`), read with the same rules
  RecordList,    // an array of nested records
};

struct RecordShape;

struct Field {
  std::string_view key;
  Kind kind;
  bool required;
  const RecordShape* nested = nullptr;  // for Record and RecordList
};

struct RecordShape {
  std::string_view name;  // the record's name, e.g. "SignOptions"
  std::vector<Field> fields;

  // "struct SignOptions" and "struct SignOptions with 7 elements".
  std::string expecting() const;
  std::string expecting_elements() const;
};

// The text road: exactly one record in `text`, only whitespace after it.
// Every message ends with " at line L column C" through ReadError::display().
// Nesting beyond `max_depth` levels (the record's bracket counts as the first)
// fails with "recursion limit exceeded".
Result<Json, ReadError> read_text(std::string_view text, const RecordShape& shape,
                                  int max_depth = kRecordMaxDepth);

// The same record at text[pos] inside `open_depth` open levels; `pos` moves
// past it. For callers that read records embedded in larger texts.
Result<Json, ReadError> read_text_at(std::string_view text, std::size_t& pos,
                                     const RecordShape& shape, int max_depth, int open_depth);

// The value road: a JSON value already built (no positions; a duplicate member
// cannot occur; an array longer than the record fails with "invalid length N,
// expected fewer elements in array").
Result<Json, ReadError> read_value(const Json& value, const RecordShape& shape);

// Field accessors over a result.
std::optional<std::string> get_text(const Json& record, std::string_view key);
std::vector<std::string> get_texts(const Json& record, std::string_view key);
std::vector<uint64_t> get_u64s(const Json& record, std::string_view key);
const Json* get(const Json& record, std::string_view key);

}  // namespace quorv::json::record
