/*
 * Implements the insertion-ordered property map and object set of expanded documents, with the
 * equality, hashing and JSON writing of their items. Both containers keep their data in a vector
 * and treat the hash structures beside it as a cache: built late, dropped on copy assignment and
 * refreshed when its size no longer fits the vector. ObjectSet::insert depends on hash() and
 * equal(), which recurse through nodes, lists and nested sets, so a change to what equal() ignores
 * has to be carried into hash(). to_json() and node_to_json() walk the same tree and build a
 * syntax value from it.
 */
#include "jsonld/v2/core/expanded.hpp"

#include <functional>
#include <tuple>
#include <utility>
#include "json/indexed_map.hpp"
#include "jsonld/unnamed_node.hpp"
#include "util/ascii_case.hpp"

namespace quorv::jsonld_v2::core {

using syntax::Value;

namespace {
// Below this size a linear scan beats hashing.
constexpr std::size_t kScanLimit = 12;
}  // namespace

// The copy gets no index. Its lookups scan until a new property is added that leaves it above
// kScanLimit entries, when get_or_add builds a fresh one.
PropertyMap::PropertyMap(const PropertyMap& other) : entries_(other.entries_) {}

void PropertyMap::reserve(std::size_t n) { entries_.reserve(n); }

PropertyMap& PropertyMap::operator=(const PropertyMap& other) {
  if (this != &other) {
    entries_ = other.entries_;
    // The old index holds positions in the replaced entries. Had both maps 20 entries, position()
    // would see matching sizes and trust it.
    index_.reset();
  }
  return *this;
}

std::size_t PropertyMap::position(const Id& property) const {
  // The index counts only while it has one element per entry; otherwise the scan answers. A miss
  // is reported as entries_.size(), so callers must compare before using the result as a position.
  if (index_ && index_->size() == entries_.size()) {
    auto it = index_->find(property);
    return it == index_->end() ? entries_.size() : it->second;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].first == property) return i;
  return entries_.size();
}

// Looks up first so that the id is copied only when it is missing; the other overload then repeats
// the lookup and appends. The reference returned points into entries_, and a later add that
// reallocates the vector invalidates it.
std::vector<IndexedObject>& PropertyMap::get_or_add(const Id& property) {
  std::size_t at = position(property);
  if (at < entries_.size()) return entries_[at].second;
  return get_or_add(Id(property));
}

std::vector<IndexedObject>& PropertyMap::get_or_add(Id&& property) {
  std::size_t at = position(property);
  if (at < entries_.size()) return entries_[at].second;
  entries_.emplace_back(std::move(property), std::vector<IndexedObject>());
  if (entries_.size() > kScanLimit) {
    // The new entry is already in the vector, so a usable index is exactly one short. At the 13th
    // property there is no index yet: the loop enters positions 0 to 11 and the emplace after it
    // adds 12. At the 14th, 13 + 1 equals 14 and only the new entry is added.
    if (!index_ || index_->size() + 1 != entries_.size()) {
      index_ = std::make_unique<Index>();
      index_->reserve(entries_.size() * 2);
      for (std::size_t i = 0; i + 1 < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
    }
    // The parameter was moved from above, so the key is read back from the stored entry. The
    // failed lookup left `at` equal to the old size, which is the position of that entry.
    index_->emplace(entries_.back().first, at);
  }
  return entries_.back().second;
}

const std::vector<IndexedObject>* PropertyMap::find(const Id& property) const {
  std::size_t at = position(property);
  return at < entries_.size() ? &entries_[at].second : nullptr;
}

// The copy starts without hashes; a later insert computes them from the copied items.
ObjectSet::ObjectSet(const ObjectSet& other) : items_(other.items_) {}

std::size_t ObjectSet::size() const { return items_.size(); }

ObjectSet& ObjectSet::operator=(const ObjectSet& other) {
  if (this != &other) {
    items_ = other.items_;
    hashes_.reset();
  }
  return *this;
}

// Compares hashes first and calls the recursive equal() only where they match. The first item of
// an empty set is stored without being hashed.
bool ObjectSet::insert(IndexedObject item) {
  if (items_.empty()) {
    items_.push_back(std::move(item));
    return true;
  }
  if (!hashes_) hashes_ = std::make_unique<Hashes>();
  // Items may have been changed through items() while unhashed; hash them now.
  std::vector<std::size_t>& hashes = hashes_->of_items;
  // More hashes than items means that items were removed since, so the hashes no longer line up by
  // position and all are computed again. Fewer means only the tail is still to be hashed.
  if (hashes.size() > items_.size()) hashes.clear();
  while (hashes.size() < items_.size()) hashes.push_back(hash(items_[hashes.size()]));
  std::size_t h = hash(item);
  if (items_.size() < kScanLimit) {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (hashes[i] == h && equal(items_[i], item)) return false;
  } else {
    auto& index = hashes_->index;
    // Smaller sets do not maintain the index, so the 13th insert finds it empty and fills it from
    // the 12 stored hashes. Later inserts then add one element each.
    if (index.size() != items_.size()) {
      index.clear();
      for (std::size_t i = 0; i < items_.size(); ++i) index.emplace(hashes[i], i);
    }
    auto range = index.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
      if (equal(items_[it->second], item)) return false;
    // The current size is the position the item is about to take, so this has to run before the
    // push_back below.
    index.emplace(h, items_.size());
  }
  hashes.push_back(h);
  items_.push_back(std::move(item));
  return true;
}

namespace {

// Order matters here: mixing a and then b generally differs from b and then a. Where equality
// ignores order, the callers add up separately mixed hashes instead of chaining them.
std::size_t mix(std::size_t h, std::size_t v) {
  return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}
std::size_t text_hash(std::string_view s) { return json::member_hash(s); }

std::string lower_ascii(std::string_view s) { return ascii::to_lower(s); }

// Seeded with the kind, so an empty array and an empty object hash differently although neither
// mixes in anything else.
std::size_t json_hash(const Value& v) {
  std::size_t h = static_cast<std::size_t>(v.kind());
  switch (v.kind()) {
    case syntax::Kind::Boolean:
      return mix(h, v.as_bool());
    case syntax::Kind::Number:
    case syntax::Kind::String:
      return mix(h, text_hash(v.text()));
    case syntax::Kind::Array:
      for (const auto& i : v.items()) h = mix(h, json_hash(i));
      return h;
    case syntax::Kind::Object:
      for (const auto& [k, i] : v.members()) h = mix(mix(h, text_hash(k)), json_hash(i));
      return h;
    default:
      return h;
  }
}

std::size_t value_hash(const ValueObject& v) {
  std::size_t h = mix(static_cast<std::size_t>(v.kind), static_cast<std::size_t>(v.literal));
  switch (v.kind) {
    case ValueObject::Kind::Literal:
      h = mix(h, v.literal == ValueObject::LiteralKind::Boolean ? v.boolean : text_hash(v.text));
      if (v.datatype) h = mix(h, text_hash(*v.datatype));
      if (v.direction) h = mix(h, 7 + static_cast<std::size_t>(*v.direction));
      return h;
    case ValueObject::Kind::LangString:
      h = mix(h, text_hash(v.text));
      // Lowered because lang_equal ignores ASCII case: "en-US" and "en-us" must get the same hash,
      // or a set would keep both.
      if (v.language) h = mix(h, text_hash(lower_ascii(*v.language)));
      if (v.direction) h = mix(h, 7 + static_cast<std::size_t>(*v.direction));
      return h;
    case ValueObject::Kind::Json:
      return mix(h, json_hash(v.json));
  }
  return h;
}

// Order-independent sum of item hashes.
std::size_t unordered_hash(const std::vector<IndexedObject>& items) {
  std::size_t sum = items.size();
  for (const auto& i : items) sum += mix(0, hash(i));
  return sum;
}

std::size_t properties_hash(const PropertyMap& p) {
  std::size_t sum = p.size();
  // Each id is mixed with the hash of its own values before the sum, so the order of properties
  // has no effect but which values belong to which property does.
  for (const auto& [k, vs] : p.entries()) sum += mix(IdHash()(k), unordered_hash(vs));
  return sum;
}

// Optional parts are mixed in only when present. An empty graph still mixes in 3 + 0, while an
// absent one adds no step, in line with node_equal, which tells the two apart.
std::size_t node_hash(const NodeObject& n) {
  std::size_t h = 0x51;
  if (n.id) h = mix(h, IdHash()(*n.id));
  if (n.null_id) h = mix(h, 0x77);
  if (n.types) {
    std::size_t sum = n.types->size();
    for (const auto& t : *n.types) sum += mix(0, IdHash()(t));
    h = mix(h, sum);
  }
  if (n.graph) h = mix(h, 3 + unordered_hash(n.graph->items()));
  if (n.included) h = mix(h, 5 + unordered_hash(n.included->items()));
  h = mix(h, properties_hash(n.properties));
  if (n.reverse) h = mix(h, 11 + properties_hash(*n.reverse));
  if (n.language) h = mix(h, 13 + text_hash(*n.language));
  if (n.direction) h = mix(h, 17 + static_cast<std::size_t>(*n.direction));
  return h;
}

bool json_equal(const Value& a, const Value& b) { return a == b; }

bool lang_equal(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (!a || !b) return !a && !b;
  // ASCII lowering keeps the length, so tags of different length are rejected without building two
  // lowered copies.
  if (a->size() != b->size()) return false;
  return lower_ascii(*a) == lower_ascii(*b);
}

// Every item of one paired with a distinct equal item of the other.
bool multiset_equal(const std::vector<IndexedObject>& a, const std::vector<IndexedObject>& b) {
  if (a.size() != b.size()) return false;
  // A single pair is compared directly, without hashing either side or filling a pool.
  if (a.size() == 1) return equal(a[0], b[0]);
  std::unordered_multimap<std::size_t, std::size_t> pool;
  for (std::size_t i = 0; i < b.size(); ++i) pool.emplace(hash(b[i]), i);
  for (const auto& item : a) {
    auto range = pool.equal_range(hash(item));
    auto match = range.second;
    for (auto it = range.first; it != range.second; ++it) {
      if (equal(item, b[it->second])) {
        match = it;
        break;
      }
    }
    if (match == range.second) return false;
    // A matched item leaves the pool so that it cannot serve twice: for [x, x] against [x, y] the
    // second x finds no partner and the result is false. As the sizes are equal, nothing of b can
    // be left over at the end.
    pool.erase(match);
  }
  return true;
}

// Counts the ids of b and spends them on those of a. For [x, x, y] against [x, y, y] the count of
// x starts at 1, the first x takes it to 0 and the second returns false.
bool ids_multiset_equal(const std::vector<Id>& a, const std::vector<Id>& b) {
  if (a.size() != b.size()) return false;
  std::unordered_map<Id, std::size_t, IdHash> count;
  for (const auto& t : b) ++count[t];
  for (const auto& t : a) {
    auto it = count.find(t);
    if (it == count.end() || it->second == 0) return false;
    --it->second;
  }
  return true;
}

// One direction is enough: with equal sizes and each id held once, as get_or_add keeps it, b
// cannot have a property that a lacks.
bool properties_equal(const PropertyMap& a, const PropertyMap& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [k, vs] : a.entries()) {
    const auto* other = b.find(k);
    if (!other || !multiset_equal(vs, *other)) return false;
  }
  return true;
}

}  // namespace

bool value_equal(const ValueObject& a, const ValueObject& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ValueObject::Kind::Literal:
      if (a.literal != b.literal) return false;
      // Numbers compare by their text, so 1 and 1.0 are different values.
      if (a.literal == ValueObject::LiteralKind::Boolean ? a.boolean != b.boolean
                                                         : a.text != b.text)
        return false;
      return a.datatype == b.datatype && a.direction == b.direction;
    case ValueObject::Kind::LangString:
      return a.text == b.text && lang_equal(a.language, b.language) && a.direction == b.direction;
    case ValueObject::Kind::Json:
      return json_equal(a.json, b.json);
  }
  return false;
}

bool node_equal(const NodeObject& a, const NodeObject& b) {
  if (a.id != b.id || a.null_id != b.null_id) return false;
  if (a.language != b.language || a.direction != b.direction) return false;
  // Presence is compared before contents, here and for the parts below, so the dereferences that
  // follow are valid on both sides and an empty part never equals a missing one.
  if (a.types.has_value() != b.types.has_value()) return false;
  if (a.types && !ids_multiset_equal(*a.types, *b.types)) return false;
  if (a.graph.has_value() != b.graph.has_value()) return false;
  if (a.graph && !multiset_equal(a.graph->items(), b.graph->items())) return false;
  if (a.included.has_value() != b.included.has_value()) return false;
  if (a.included && !multiset_equal(a.included->items(), b.included->items())) return false;
  if (!properties_equal(a.properties, b.properties)) return false;
  if (a.reverse.has_value() != b.reverse.has_value()) return false;
  return !a.reverse || properties_equal(*a.reverse, *b.reverse);
}

bool equal(const IndexedObject& a, const IndexedObject& b) {
  // Comparing the variant alternatives first also protects the accessors below: std::get throws
  // when the other object holds a different alternative.
  if (a.index != b.index || a.object.index() != b.object.index()) return false;
  if (a.is_value()) return value_equal(a.value(), b.value());
  if (a.is_node()) return node_equal(a.node(), b.node());
  // List items compare by position, so [1, 2] and [2, 1] differ; hash() chains them in order for
  // the same reason.
  const auto& x = a.list().items;
  const auto& y = b.list().items;
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!equal(x[i], y[i])) return false;
  return true;
}

std::size_t hash(const IndexedObject& o) {
  std::size_t h = o.index ? text_hash(*o.index) : 0x17;
  h = mix(h, o.object.index());
  if (o.is_value()) return mix(h, value_hash(o.value()));
  if (o.is_node()) return mix(h, node_hash(o.node()));
  for (const auto& i : o.list().items) h = mix(h, hash(i));
  return h;
}

namespace {

Value id_text(const Id& id) { return Value::string(id.text); }

// Calls to_json for each item, which returns here for lists and, through node_to_json, for node
// contents; recursion is as deep as the items are nested.
Value values_to_json(const std::vector<IndexedObject>& items) {
  Value::Array out;
  out.reserve(items.size());
  for (const auto& i : items) out.push_back(to_json(i));
  return Value::array(std::move(out));
}

void add(Value& map, std::string key, Value v) {
  map.insert_or_replace(std::move(key), std::move(v));
}

}  // namespace

// An absent part gives no member, while a present but empty set or type list is written as an
// empty array.
Value node_to_json(const NodeObject& n) {
  Value out = Value::object();
  auto& m = out.members();
  if (n.id) m.emplace_back("@id", id_text(*n.id));
  // The text that expands to null again, not the null that nothing reads.
  if (n.null_id && !n.id)
    m.emplace_back("@id", Value::string(std::string(jsonld::unnamed_id_text(n.null_id_text))));
  if (n.types) {
    Value::Array types;
    for (const auto& t : *n.types) types.push_back(id_text(t));
    m.emplace_back("@type", Value::array(std::move(types)));
  }
  if (n.graph) m.emplace_back("@graph", values_to_json(n.graph->items()));
  if (n.included) m.emplace_back("@included", values_to_json(n.included->items()));
  if (n.language) m.emplace_back("@language", Value::string(*n.language));
  if (n.direction)
    m.emplace_back("@direction", Value::string(std::string(syntax::direction_text(*n.direction))));
  if (n.reverse) {
    Value r = Value::object();
    for (const auto& [k, vs] : n.reverse->entries()) add(r, k.text, values_to_json(vs));
    m.emplace_back("@reverse", std::move(r));
  }
  // Property identifiers are distinct texts (the kind follows from the text).
  for (const auto& [k, vs] : n.properties.entries())
    out.members().emplace_back(k.text, values_to_json(vs));
  return out;
}

Value to_json(const IndexedObject& o) {
  Value out;
  if (o.is_node()) {
    out = node_to_json(o.node());
  } else if (o.is_list()) {
    out = Value::object();
    out.members().emplace_back("@list", values_to_json(o.list().items));
  } else {
    const ValueObject& v = o.value();
    out = Value::object();
    auto& m = out.members();
    // Stays default-constructed for a null literal, which still gets its "@value" member below.
    Value literal;
    switch (v.kind) {
      case ValueObject::Kind::Literal:
        if (v.datatype) m.emplace_back("@type", Value::string(*v.datatype));
        if (v.direction)
          m.emplace_back("@direction",
                         Value::string(std::string(syntax::direction_text(*v.direction))));
        switch (v.literal) {
          case ValueObject::LiteralKind::Null:
            break;
          case ValueObject::LiteralKind::Boolean:
            literal = Value::boolean(v.boolean);
            break;
          case ValueObject::LiteralKind::Number:
            literal = Value::number(v.text);
            break;
          case ValueObject::LiteralKind::String:
            literal = Value::string(v.text);
            break;
        }
        break;
      case ValueObject::Kind::LangString:
        if (v.language) m.emplace_back("@language", Value::string(*v.language));
        if (v.direction)
          m.emplace_back("@direction",
                         Value::string(std::string(syntax::direction_text(*v.direction))));
        literal = Value::string(v.text);
        break;
      case ValueObject::Kind::Json:
        m.emplace_back("@type", Value::string("@json"));
        literal = v.json;
        break;
    }
    m.emplace_back("@value", std::move(literal));
  }
  // Shared by the three forms, so "@index" comes last, for a node even after its properties.
  if (o.index) out.members().emplace_back("@index", Value::string(*o.index));
  return out;
}

}  // namespace quorv::jsonld_v2::core
