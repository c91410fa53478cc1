#pragma once
// Expanded JSON-LD as typed objects: indexed value, node and list objects,
// insertion-ordered sets of them, and their equality and hash.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "jsonld/v2/core/id.hpp"
#include "jsonld/v2/syntax/context_syntax.hpp"
#include "jsonld/v2/syntax/value.hpp"

namespace quorv::jsonld_v2::core {

struct IndexedObject;

struct ValueObject {
  enum class Kind : std::uint8_t { Literal, LangString, Json };
  enum class LiteralKind : std::uint8_t { Null, Boolean, Number, String };
  Kind kind = Kind::Literal;
  LiteralKind literal = LiteralKind::Null;
  bool boolean = false;
  std::string text;                     // number text or string
  std::optional<std::string> datatype;  // literals only
  std::optional<std::string> language;  // language strings only
  // Language strings, and numbers and booleans written with one (no
  // statement carries it there).
  std::optional<syntax::Direction> direction;
  syntax::Value json;  // JSON literals only
};

// Id -> values, in order of first insertion. Small maps are scanned; a hash
// index is built once a map grows past a few entries.
class PropertyMap {
 public:
  using Entry = std::pair<Id, std::vector<IndexedObject>>;
  PropertyMap() = default;
  // Out of line: the items' type is complete only further down.
  PropertyMap(const PropertyMap& other);
  PropertyMap(PropertyMap&&) noexcept = default;
  PropertyMap& operator=(const PropertyMap& other);
  PropertyMap& operator=(PropertyMap&&) noexcept = default;

  std::vector<IndexedObject>& get_or_add(const Id& property);
  std::vector<IndexedObject>& get_or_add(Id&& property);
  const std::vector<IndexedObject>* find(const Id& property) const;
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry>& entries() { return entries_; }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void reserve(std::size_t n);

 private:
  using Index = std::unordered_map<Id, std::size_t, IdHash>;
  std::size_t position(const Id& property) const;
  std::vector<Entry> entries_;
  std::unique_ptr<Index> index_;  // only for large maps
};

// Insertion-ordered set: an item equal to one present is not added again.
// Items are hashed only once a second one arrives.
class ObjectSet {
 public:
  ObjectSet() = default;
  ObjectSet(const ObjectSet& other);
  ObjectSet(ObjectSet&&) noexcept = default;
  ObjectSet& operator=(const ObjectSet& other);
  ObjectSet& operator=(ObjectSet&&) noexcept = default;

  // False when an equal item was already there.
  bool insert(IndexedObject item);
  const std::vector<IndexedObject>& items() const { return items_; }
  std::vector<IndexedObject>& items() { return items_; }
  std::size_t size() const;
  bool empty() const { return items_.empty(); }

 private:
  struct Hashes {
    std::vector<std::size_t> of_items;                        // of items_[0..of_items.size())
    std::unordered_multimap<std::size_t, std::size_t> index;  // only for large sets
  };
  std::vector<IndexedObject> items_;
  std::unique_ptr<Hashes> hashes_;  // from the second item on
};

struct NodeObject {
  std::optional<Id> id;
  bool null_id = false;  // "@id" given but expanding to null
  // The keyword-like text that null came from, written back where a document
  // is written to be read again (empty: it came from elsewhere). Not part of
  // the node's equality: the node names nothing either way.
  std::string null_id_text;
  std::optional<std::vector<Id>> types;
  std::optional<ObjectSet> graph;
  std::optional<ObjectSet> included;  // node objects only
  PropertyMap properties;
  std::optional<PropertyMap> reverse;  // node objects only
  // A node object's own "@language" and "@direction": kept as written (no
  // statement carries them).
  std::optional<std::string> language;
  std::optional<syntax::Direction> direction;

  // Nothing but an identifier at most.
  bool holds_nothing_but_id() const {
    return !types && !graph && !included && properties.empty() && !reverse && !language &&
           !direction;
  }
};

struct ListObject {
  std::vector<IndexedObject> items;
};

// A value kept on the heap with value semantics. No block is held for a
// default (or moved-from) value: it reads as T() until it is written to.
template <class T>
class Boxed {
 public:
  Boxed() noexcept = default;
  Boxed(T&& value) : p_(std::make_unique<T>(std::move(value))) {}
  Boxed(const T& value) : p_(std::make_unique<T>(value)) {}
  Boxed(const Boxed& other) : p_(other.p_ ? std::make_unique<T>(*other.p_) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) p_ = other.p_ ? std::make_unique<T>(*other.p_) : nullptr;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;

  T& get() {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }
  const T& get() const {
    static const T& empty = *new T();  // never destroyed: used by threads during exit
    return p_ ? *p_ : empty;
  }

 private:
  std::unique_ptr<T> p_;
};

// Value and node objects are boxed so that an item stays small: lists of
// items are then blocks the allocator serves from its small bins.
struct IndexedObject {
  std::optional<std::string> index;
  std::variant<Boxed<ValueObject>, Boxed<NodeObject>, ListObject> object;

  bool is_value() const { return object.index() == 0; }
  bool is_node() const { return object.index() == 1; }
  bool is_list() const { return object.index() == 2; }
  ValueObject& value() { return std::get<0>(object).get(); }
  const ValueObject& value() const { return std::get<0>(object).get(); }
  NodeObject& node() { return std::get<1>(object).get(); }
  const NodeObject& node() const { return std::get<1>(object).get(); }
  ListObject& list() { return std::get<2>(object); }
  const ListObject& list() const { return std::get<2>(object); }
};

// Full equality: indexes, then objects; node properties and types compare
// as multisets, languages without ASCII case.
bool equal(const IndexedObject& a, const IndexedObject& b);
bool value_equal(const ValueObject& a, const ValueObject& b);
bool node_equal(const NodeObject& a, const NodeObject& b);
// Agrees with `equal`.
std::size_t hash(const IndexedObject& o);

// Expanded JSON-LD form in the syntax tree, keys in the fixed order, as
// flattening writes it: a node that names nothing keeps the text of its "@id".
syntax::Value to_json(const IndexedObject& o);
syntax::Value node_to_json(const NodeObject& node);

}  // namespace quorv::jsonld_v2::core
