#pragma once
// The second engine's JSON syntax tree: objects keep their entries in
// document order and may hold a key twice; numbers keep their literal text.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "json/json.hpp"

namespace quorv::jsonld_v2::syntax {

enum class Kind { Null, Boolean, Number, String, Array, Object };

// "null", "boolean", "number", "string", "array", "object".
const char* kind_name(Kind kind);

class Value {
 public:
  using Array = std::vector<Value>;
  using Member = std::pair<std::string, Value>;
  using Object = std::vector<Member>;

  Value() = default;
  static Value boolean(bool b);
  static Value number(std::string text);
  static Value string(std::string text);
  static Value array(Array items = {});
  static Value object(Object members = {});

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_bool() const { return kind() == Kind::Boolean; }
  bool is_number() const { return kind() == Kind::Number; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }

  bool as_bool() const { return std::get<bool>(data_); }
  // The number's literal text or the string.
  const std::string& text() const;
  std::string& text();
  const Array& items() const { return std::get<Array>(data_); }
  Array& items() { return std::get<Array>(data_); }
  const Object& members() const { return std::get<Object>(data_); }
  Object& members() { return std::get<Object>(data_); }

  // The first member under `key`, or nullptr.
  const Value* find(std::string_view key) const;
  // Replaces the first member under `key` where it stands and drops later
  // ones; appends when absent.
  void insert_or_replace(std::string key, Value value);

 private:
  struct NumberText {
    std::string text;
  };
  std::variant<std::monostate, bool, NumberText, std::string, Array, Object> data_;
};

// Structural equality: numbers by text, objects entry by entry in order.
bool operator==(const Value& a, const Value& b);

// Equality as JSON values: numbers by text, objects with the same members in
// any order, arrays in order.
bool same_json(const Value& a, const Value& b);

// The JSON value as a tree (integers as digits, doubles in the writer's
// shortest form, a whole double keeping ".0"); nullopt when it nests deeper
// than `max_depth` arrays and objects.
std::optional<Value> from_json(const json::Json& value, int max_depth = 256);

// A JSON number's text as the tree keeps it (see from_json).
std::string number_text(const json::Json& number);

// Whether from_json(value, max_depth) would succeed: the depth check alone,
// for readers that take the JSON value in place of the tree.
bool nests_within(const json::Json& value, int max_depth = 256);

// Back to a JSON value: a number whose text is an integer fitting 64 bits
// becomes that integer, any other the double its text denotes.
json::Json to_json(const Value& value);

}  // namespace quorv::jsonld_v2::syntax
