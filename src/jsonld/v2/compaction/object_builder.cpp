/*
 * Builds JSON objects member by member in insertion order, with add_into as the shared rule for
 * putting a value under a key. Up to eight members are searched by comparing keys, beyond that
 * through a hash index. A nested map is gathered in a builder of its own while a placeholder keeps
 * its position in the parent; set and add on that key, or take, move the gathered map into the
 * placeholder, and until then find does not see its contents.
 */
#include "jsonld/v2/compaction/object_builder.hpp"

namespace quorv::jsonld_v2::compaction {

namespace {

// The value's items, nested arrays flattened, appended to `array`.
void push_flat(Value::Array& array, Value value) {
  if (!value.is_array()) {
    array.push_back(std::move(value));
    return;
  }
  for (auto& item : value.items()) push_flat(array, std::move(item));
}

// Add Value once the entry exists (`slot`) or is absent (`slot` null):
// returns the value to store under a new key, if any.
std::optional<Value> add_into(Value* slot, Value value, bool as_array) {
  if (slot) {
    if (!slot->is_array()) *slot = Value::array({std::move(*slot)});
    push_flat(slot->items(), std::move(value));
    return std::nullopt;
  }
  if (!value.is_array()) {
    if (!as_array) return value;
    return Value::array({std::move(value)});
  }
  // [[1], [2]] is stored as [1, 2]; [[1]] as 1, or as [1] with as_array; an empty array leaves no
  // member unless as_array asks for it.
  Value::Array items;
  push_flat(items, std::move(value));
  if (items.empty() && !as_array) return std::nullopt;
  // A lone item added without as-array stands bare.
  if (items.size() == 1 && !as_array) return std::move(items[0]);
  return Value::array(std::move(items));
}

}  // namespace

namespace {
constexpr std::size_t kLinearMembers = 8;
}

Value* ObjectBuilder::slot(std::string_view key) {
  return const_cast<Value*>(static_cast<const ObjectBuilder*>(this)->find(key));
}

const Value* ObjectBuilder::find(std::string_view key) const {
  if (members_.size() <= kLinearMembers) {
    for (const auto& [k, v] : members_)
      if (k == key) return &v;
    return nullptr;
  }
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &members_[it->second].second;
}

void ObjectBuilder::append(const std::string& key, Value value) {
  members_.emplace_back(key, std::move(value));
  // The ninth member triggers the index, which takes in all members so far; later ones are added
  // singly. Positions stay right because no member is removed before take.
  if (members_.size() == kLinearMembers + 1) {
    for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
  } else if (members_.size() > kLinearMembers + 1) {
    index_.emplace(key, members_.size() - 1);
  }
}

// The slot must exist, which child guarantees by appending an empty object for a new key.
void ObjectBuilder::settle(const std::string& key) {
  auto it = children_.find(key);
  if (it == children_.end()) return;
  *slot(key) = it->second->take();
  children_.erase(it);
}

void ObjectBuilder::set(const std::string& key, Value value) {
  settle(key);
  if (Value* existing = slot(key)) {
    *existing = std::move(value);
    return;
  }
  append(key, std::move(value));
}

void ObjectBuilder::add(const std::string& key, Value value, bool as_array) {
  settle(key);
  if (auto fresh = add_into(slot(key), std::move(value), as_array)) set(key, std::move(*fresh));
}

// Repeated calls give the same builder until set, add or take folds it in, which ends the
// reference.
ObjectBuilder& ObjectBuilder::child(const std::string& key) {
  auto it = children_.find(key);
  if (it != children_.end()) return *it->second;
  auto builder = std::make_unique<ObjectBuilder>();
  if (Value* existing = slot(key)) {
    if (existing->is_object()) {
      for (auto& [k, v] : existing->members()) builder->add(k, std::move(v), false);
    } else if (!existing->is_null()) {
      // Nothing is lost when a map is asked for where a value stands.
      builder->add("@none", std::move(*existing), false);
    }
  } else {
    append(key, Value::object());
  }
  return *children_.emplace(key, std::move(builder)).first->second;
}

Value ObjectBuilder::take() {
  // Slots are looked up through index_, so the children are folded in before it is cleared.
  for (auto& [key, builder] : children_) *slot(key) = builder->take();
  children_.clear();
  index_.clear();
  return Value::object(std::move(members_));
}

void add_value(Value& object, const std::string& key, Value value, bool as_array) {
  Value* slot = nullptr;
  for (auto& [k, v] : object.members())
    if (k == key) slot = &v;
  if (auto fresh = add_into(slot, std::move(value), as_array))
    object.members().emplace_back(key, std::move(*fresh));
}

std::optional<Value> take_member(Value& object, std::string_view key) {
  auto& members = object.members();
  for (auto it = members.begin(); it != members.end(); ++it) {
    if (it->first != key) continue;
    Value out = std::move(it->second);
    members.erase(it);
    return out;
  }
  return std::nullopt;
}

}  // namespace quorv::jsonld_v2::compaction
