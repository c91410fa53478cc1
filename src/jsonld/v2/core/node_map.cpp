#include "jsonld/v2/core/node_map.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quorv::jsonld_v2::core {

Id BlankIdGenerator::next() {
  std::string label = "_:";
  label += prefix_;
  label += std::to_string(counter_++);
  return Id{Id::Kind::Blank, std::move(label)};
}

namespace {

std::string quoted_text(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      char buf[12];
      std::snprintf(buf, sizeof buf, "\\u{%x}", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string id_debug(const Id& id) {
  switch (id.kind) {
    case Id::Kind::Blank:
      return "Id::Valid(Blank(" + quoted_text(id.text) + "))";
    case Id::Kind::Iri:
      return "Id::Valid(Iri(" + quoted_text(id.text) + "))";
    case Id::Kind::Invalid:
      break;
  }
  return "Id::Invalid(" + quoted_text(id.text) + ")";
}

IndexedObject reference(const Id& id) {
  IndexedObject ref;
  NodeObject node;
  node.id = id;
  ref.object = std::move(node);
  return ref;
}

// Values of one node's property (or its types) with a hash index once
// they grow, so that adding n values stays linear.
struct SlotKey {
  const NodeObject* node;
  Id property;
  bool types;
  bool operator==(const SlotKey& o) const {
    return node == o.node && types == o.types && property == o.property;
  }
};
struct SlotKeyHash {
  std::size_t operator()(const SlotKey& k) const {
    return std::hash<const void*>()(k.node) ^ (IdHash()(k.property) * 31) ^ k.types;
  }
};

constexpr std::size_t kNodeScanLimit = 8;

// Equal for adding values: same index and equal values, or node references
// with the same id. Lists and nodes without ids are never equal.
bool mergeable(const IndexedObject& o) {
  return o.is_value() || (o.is_node() && o.node().id.has_value());
}

// A node whose "@id" expanded to null names nothing.
bool names_nothing(const NodeObject& node) { return !node.id && node.null_id; }
bool names_nothing(const IndexedObject& o) { return o.is_node() && names_nothing(o.node()); }

// Its place in a list, with the text its "@id" was written with.
IndexedObject unnamed_reference(const NodeObject& unnamed) {
  IndexedObject ref;
  NodeObject node;
  node.null_id = true;
  node.null_id_text = unnamed.null_id_text;
  ref.object = std::move(node);
  return ref;
}

// `graph` receives the nodes met; nullptr inside a graph that a node naming
// nothing holds, where nothing is recorded. A node that names nothing gets no
// entry and no property refers to it; a list keeps its place;
// the nodes inside it are recorded all the same, as toRdf states theirs.
class Builder {
 public:
  Builder(NodeMap& map, BlankIdGenerator& generator) : map_(map), generator_(generator) {}

  // `labelled`: the container has labelled the node (a property's or a
  // reverse property's item) before its types, as the first engine does.
  Result<IndexedObject, ConflictingIndexes> extend(const IndexedObject& element,
                                                   NodeMapGraph* graph, bool labelled = false) {
    if (element.is_value()) return IndexedObject(element);
    if (element.is_list()) {
      // A new list object holding only the items: a list's "@index" is not
      // kept (values and nodes keep theirs).
      IndexedObject out;
      ListObject list;
      list.items.reserve(element.list().items.size());
      for (const auto& item : element.list().items)
        list.items.push_back(QUORV_TRY(extend(item, graph)));
      out.object = std::move(list);
      return out;
    }
    return merge(element.node(), element.index, graph, labelled);
  }

 private:
  Id assign(const std::optional<Id>& id) {
    if (!id) return generator_.next();
    if (!id->is_blank()) return *id;
    auto it = relabelled_.find(id->text);
    if (it != relabelled_.end()) return it->second;
    Id fresh = generator_.next();
    relabelled_.emplace(id->text, fresh);
    return fresh;
  }

  // Appends `value` to `values` unless an equal one is there.
  void insert_unique(const SlotKey& key, std::vector<IndexedObject>& values, IndexedObject value) {
    if (!mergeable(value)) {
      values.push_back(std::move(value));
      return;
    }
    if (values.size() < kNodeScanLimit && !indexes_.count(key)) {
      for (const auto& v : values)
        if (equal(v, value)) return;
      values.push_back(std::move(value));
      return;
    }
    auto [slot, fresh] = indexes_.try_emplace(key);
    auto& index = slot->second;
    if (fresh)
      for (std::size_t i = 0; i < values.size(); ++i)
        if (mergeable(values[i])) index.emplace(hash(values[i]), i);
    std::size_t h = hash(value);
    auto range = index.equal_range(h);
    for (auto it = range.first; it != range.second; ++it)
      if (equal(values[it->second], value)) return;
    index.emplace(h, values.size());
    values.push_back(std::move(value));
  }

  void add_type(NodeObject& node, const Id& type) {
    auto& types = *node.types;
    SlotKey key{&node, Id{}, true};
    if (types.size() < kNodeScanLimit && !type_sets_.count(key)) {
      for (const auto& t : types)
        if (t == type) return;
      types.push_back(type);
      return;
    }
    auto [slot, fresh] = type_sets_.try_emplace(key);
    if (fresh) slot->second.insert(types.begin(), types.end());
    if (slot->second.insert(type).second) types.push_back(type);
  }

  // Labels are issued in the first engine's order: the node's blank types and
  // then the node (the node first when its container labels it), then its
  // graph, included nodes, reverse items and properties in byte order.
  Result<IndexedObject, ConflictingIndexes> merge(const NodeObject& node,
                                                  const std::optional<std::string>& index,
                                                  NodeMapGraph* graph, bool labelled = false) {
    const bool named = !names_nothing(node);
    if (!labelled && node.types)
      for (const auto& t : *node.types)
        if (t.is_blank()) assign(t);
    Id id = named ? assign(node.id) : Id{};
    // Entries never move: the maps are node-based and nothing is erased.
    NodeObject* entry = nullptr;
    if (named && graph) entry = &QUORV_TRY(declare_node(*graph, id, index))->node();
    if (entry && node.language) entry->language = node.language;
    if (entry && node.direction) entry->direction = node.direction;

    if (node.types) {
      if (entry && !entry->types) entry->types.emplace();
      for (const auto& t : *node.types) {
        Id type = t.is_blank() ? assign(t) : t;
        if (entry) add_type(*entry, type);
      }
    }

    if (node.graph) {
      NodeMapGraph* named_graph = named ? &map_.named_graphs[id] : nullptr;
      ObjectSet members;
      for (const auto& item : node.graph->items()) {
        IndexedObject member = QUORV_TRY(extend(item, named_graph));
        if (entry && !names_nothing(member)) members.insert(std::move(member));
      }
      if (entry && !entry->graph) {
        entry->graph = std::move(members);
      } else if (entry) {
        for (auto& m : members.items()) entry->graph->insert(std::move(m));
      }
    }

    if (node.included) {
      for (const auto& item : node.included->items())
        QUORV_TRY(merge(item.node(), item.index, graph));
    }

    if (node.reverse) {
      for (const auto& [property, subjects] : node.reverse->entries()) {
        for (const auto& subject : subjects) {
          IndexedObject ref = QUORV_TRY(merge(subject.node(), subject.index, graph, true));
          if (!named || !graph || names_nothing(ref)) continue;
          NodeObject& subject_entry = graph->at(*ref.node().id).node();
          SlotKey key{&subject_entry, property, false};
          insert_unique(key, subject_entry.properties.get_or_add(property), reference(id));
        }
      }
    }

    Id relabelled;
    auto add_property =
        [&](const PropertyMap::Entry& property_entry) -> Result<void, ConflictingIndexes> {
      const auto& [given, values] = property_entry;
      // One label per blank node, also where it names a property.
      const Id& property = given.is_blank() ? (relabelled = assign(given)) : given;
      std::vector<IndexedObject> flattened;
      flattened.reserve(values.size());
      for (const auto& v : values) {
        IndexedObject item = QUORV_TRY(extend(v, graph, true));
        if (!names_nothing(item)) flattened.push_back(std::move(item));
      }
      // A property whose every value names nothing is no property.
      if (!entry || (flattened.empty() && !values.empty())) return {};
      SlotKey key{entry, property, false};
      auto& stored = entry->properties.get_or_add(property);
      for (auto& v : flattened) insert_unique(key, stored, std::move(v));
      return {};
    };
    // In byte order of their IRIs; a node's few properties are sorted on the stack.
    const auto& entries = node.properties.entries();
    constexpr std::size_t kOnStack = 16;
    std::array<const PropertyMap::Entry*, kOnStack> on_stack;
    std::vector<const PropertyMap::Entry*> on_heap;
    const PropertyMap::Entry** order = on_stack.data();
    if (entries.size() > kOnStack) {
      on_heap.resize(entries.size());
      order = on_heap.data();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) order[i] = &entries[i];
    std::sort(order, order + entries.size(),
              [](const PropertyMap::Entry* a, const PropertyMap::Entry* b) {
                return a->first.text < b->first.text;
              });
    for (std::size_t i = 0; i < entries.size(); ++i) QUORV_TRY_VOID(add_property(*order[i]));
    return named ? reference(id) : unnamed_reference(node);
  }

  NodeMap& map_;
  BlankIdGenerator& generator_;
  std::unordered_map<std::string, Id> relabelled_;
  std::unordered_map<SlotKey, std::unordered_multimap<std::size_t, std::size_t>, SlotKeyHash>
      indexes_;
  std::unordered_map<SlotKey, std::unordered_set<Id, IdHash>, SlotKeyHash> type_sets_;
};

}  // namespace

std::string ConflictingIndexes::display() const {
  return "Index `" + defined_index + "` conflicts with index `" + conflicting_index + "`";
}

std::string ConflictingIndexes::debug() const {
  return "ConflictingIndexes { node_id: " + id_debug(node_id) +
         ", defined_index: " + quoted_text(defined_index) +
         ", conflicting_index: " + quoted_text(conflicting_index) + " }";
}

Result<IndexedObject*, ConflictingIndexes> declare_node(NodeMapGraph& graph, const Id& id,
                                                        const std::optional<std::string>& index) {
  auto [it, added] = graph.try_emplace(id);
  IndexedObject& entry = it->second;
  if (added) {
    NodeObject node;
    node.id = id;
    entry.object = std::move(node);
    entry.index = index;
    return &entry;
  }
  if (index) {
    if (!entry.index)
      entry.index = index;
    else if (*entry.index != *index)
      return make_err(ConflictingIndexes{id, *entry.index, *index});
  }
  return &entry;
}

Result<NodeMap, ConflictingIndexes> generate_node_map(const ObjectSet& document,
                                                      BlankIdGenerator& generator) {
  NodeMap map;
  Builder builder(map, generator);
  for (const auto& element : document.items())
    QUORV_TRY(builder.extend(element, &map.default_graph));
  return map;
}

}  // namespace quorv::jsonld_v2::core
