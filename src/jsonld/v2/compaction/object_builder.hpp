#pragma once
// An object under construction with its keys hashed, so that adding values
// stays linear in the number of members; nested maps (nest terms, container
// maps) are built in place the same way.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "json/indexed_map.hpp"
#include "jsonld/v2/syntax/value.hpp"

namespace quorv::jsonld_v2::compaction {

using syntax::Value;

class ObjectBuilder {
 public:
  bool empty() const { return members_.empty(); }
  const Value* find(std::string_view key) const;
  // Appends, or replaces the value where it stands.
  void set(const std::string& key, Value value);
  // Add Value: a second value under a key makes an array of the first (the
  // key keeps its place); arrays are added item by item.
  void add(const std::string& key, Value value, bool as_array);
  // The map under `key`, appended empty when absent.
  ObjectBuilder& child(const std::string& key);
  Value take();

 private:
  Value* slot(std::string_view key);
  void settle(const std::string& key);
  void append(const std::string& key, Value value);

  Value::Object members_;
  // Built once the object grows past a few members.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return json::member_hash(s); }
  };
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
  std::unordered_map<std::string, std::unique_ptr<ObjectBuilder>> children_;
};

// Add Value on a plain object (few members: a compacted item).
void add_value(Value& object, const std::string& key, Value value, bool as_array);
// Takes the first member under `key` out, keeping the others in order.
std::optional<Value> take_member(Value& object, std::string_view key);

}  // namespace quorv::jsonld_v2::compaction
