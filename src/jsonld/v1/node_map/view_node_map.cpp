/*
 * Builds a node map that points into the expanded document instead of copying it, so the document
 * must outlive the map and stay unchanged. The walk drives it as its store: a value is appended to
 * the chain of its property unless an equal one is there already. Properties, cells and lists sit
 * in growing vectors and link to one another by position, because growth can move them.
 * Identifiers and issued labels, which may live in the walk's local strings, are kept in a text
 * arena. Short chains are scanned, longer ones get an index.
 */
#include "jsonld/v1/node_map/view_node_map.hpp"

#include <optional>
#include <utility>

#include "jsonld/v1/node_map/add_value.hpp"
#include "jsonld/v1/node_map/walker.hpp"

namespace quorv::jsonld {

using json::Json;
using Kind = ViewValue::Kind;

namespace {

// Below these sizes a scan is cheaper than an index.
constexpr std::size_t kScanValues = 16;
// The limit counts what is stored: a node with 16 properties gets its name index when a
// seventeenth name arrives.
constexpr std::size_t kScanProperties = 16;

// What compare_values says of the JSON the two values stand for: a reference
// is {"@id": text}, a label the string text, a list {"@list": [...]}.
bool same_value(const ViewValue& a, const ViewValue& b) {
  // Lists are never duplicates, not even of an identical list.
  if (a.kind == Kind::List || b.kind == Kind::List) return false;
  // Swapping puts the more specific kind on the left, so the cases below need not handle Other
  // against each of them. It recurses once at most.
  if (a.kind == Kind::Other && b.kind != Kind::Other) return same_value(b, a);
  switch (a.kind) {
    case Kind::Reference:
      if (b.kind == Kind::Reference) return a.text == b.text;
      // The JSON {"@id": "a"} equals a reference to "a", but with "@value" present it counts as a
      // value object and does not.
      if (b.kind == Kind::Other && b.json->is_object() && !b.json->contains("@value")) {
        auto id = b.json->find("@id");
        return id != b.json->end() && id->is_string() &&
               id->get_ref<const std::string&>() == a.text;
      }
      return false;
    case Kind::Label:
      if (b.kind == Kind::Label) return a.text == b.text;
      return b.kind == Kind::Other && b.json->is_string() &&
             b.json->get_ref<const std::string&>() == a.text;
    case Kind::Value:
      // Only list items are retyped, and list items are never compared.
      if (b.kind == Kind::Value || b.kind == Kind::Other) return compare_values(*a.json, *b.json);
      return false;
    case Kind::Other:
      return compare_values(*a.json, *b.json);
    case Kind::List:
      break;
  }
  return false;
}

// The value_key of the JSON the value stands for.
std::optional<std::string> key_of(const ViewValue& v) {
  // The prefixes keep a reference and a label with the same text apart. They have to agree with
  // value_key, which makes the key of an equal value stored as Other.
  switch (v.kind) {
    case Kind::Reference: {
      std::string key = "i";
      json::write_string(v.text, key);
      return key;
    }
    case Kind::Label: {
      std::string key = "s";
      json::write_string(v.text, key);
      return key;
    }
    case Kind::List:
      return std::string();
    case Kind::Value:
    case Kind::Other:
      break;
  }
  return value_key(*v.json);
}

}  // namespace

// node() never creates a graph, so without this entry the walk would record nothing in the default
// graph.
ViewNodeMap::ViewNodeMap() {
  graphs_.try_emplace(keep("@default"));
  // Small first blocks: requests from 1 KB up make the allocator consolidate.
  properties_.reserve(8);
  cells_.reserve(16);
}

JsonLdResult<void> ViewNodeMap::build(const Json& expanded, rdf::IdentifierIssuer& issuer) {
  // The walk takes the graph name as a pointer to a std::string, which has to stay valid
  // throughout.
  static const std::string& kDefault = *new std::string("@default");  // never destroyed
  // Nothing is reset first, so a second build would add to what the map already holds.
  return node_map_walk::Walker<ViewNodeMap>(*this, issuer)
      .walk(expanded, &kDefault, nullptr, nullptr, 0);
}

ViewNode* ViewNodeMap::node(const std::string& graph, const std::string& id) {
  if (id.empty()) return nullptr;
  auto g = graphs_.find(graph);
  if (g == graphs_.end()) return nullptr;
  auto n = g->second.find(id);
  // The lookup uses the caller's string; only a new entry copies it into the arena, because the
  // map's key is a view that must last as long as the map.
  if (n == g->second.end()) n = g->second.try_emplace(keep(id)).first;
  return &n->second;
}

ViewNode* ViewNodeMap::find_node(const std::string& graph, const std::string& id) {
  auto g = graphs_.find(graph);
  if (g == graphs_.end()) return nullptr;
  auto n = g->second.find(id);
  return n == g->second.end() ? nullptr : &n->second;
}

void ViewNodeMap::add_graph(const std::string& name) {
  // With no such graph, node() returns nullptr for whatever is inside it and the walk records none
  // of it.
  if (name.empty()) return;
  if (graphs_.find(name) == graphs_.end()) graphs_.try_emplace(keep(name));
}

JsonLdError ViewNodeMap::conflict(const ViewNode&) {
  conflicted_ = true;
  Json details = Json::object();
  details["code"] = "conflicting indexes";
  return JsonLdError::build("Invalid JSON-LD syntax; conflicting @index property detected.",
                            ErrorName::SyntaxError, std::move(details));
}

// Stores the address of the document's own value. A later "@index" may replace it, but the walk
// has checked that the two are equal.
void ViewNodeMap::set_keyword(ViewNode& node, std::string_view key, const Json& value) {
  // Of the other keywords no statement is made.
  if (key == "@index") node.index = &value;
}

ViewValue ViewNodeMap::reference(const std::string& id) {
  ViewValue v;
  v.kind = Kind::Reference;
  v.text = keep(id);
  return v;
}

// Does not copy `text`: the caller must have kept it in the arena first, as add_label does.
ViewValue ViewNodeMap::label_value(std::string_view text) {
  ViewValue v;
  v.kind = Kind::Label;
  v.text = text;
  return v;
}

ViewValue ViewNodeMap::json_value(Kind kind, const Json& value) {
  ViewValue v;
  v.kind = kind;
  v.json = &value;
  return v;
}

// The cell must already be in `cells_`. A list has the empty key and is left out of both tables,
// and emplace keeps the first cell when two share a key.
void ViewNodeMap::record(ViewProperty& p, std::uint32_t cell) {
  auto key = key_of(cells_[cell].value);
  if (!key)
    p.index->unkeyed.push_back(cell);
  else if (!key->empty())
    p.index->keyed.emplace(std::move(*key), cell);
}

bool ViewNodeMap::already_there(ViewProperty& p, const ViewValue& v) {
  if (v.kind == Kind::List) return false;
  auto scan = [&] {
    for (std::uint32_t c = p.first; c != kNoCell; c = cells_[c].next)
      if (same_value(cells_[c].value, v)) return true;
    return false;
  };
  if (!p.index) {
    if (scan()) return true;
    // The first 16 values are chained without an index. The next new one finds a count of 16 and
    // indexes those already chained; add() then records the new one itself.
    if (p.count < kScanValues) return false;
    p.index = std::make_unique<ViewProperty::Index>();
    for (std::uint32_t c = p.first; c != kNoCell; c = cells_[c].next) record(p, c);
    return false;
  }
  auto key = key_of(v);
  // Equal values share a key, so a value without one can only equal another without one.
  if (!key) {
    for (std::uint32_t c : p.index->unkeyed)
      if (same_value(cells_[c].value, v)) return true;
    return false;
  }
  if (key->empty()) return false;
  auto it = p.index->keyed.find(*key);
  // For the same reason a missing key settles it without a scan.
  if (it == p.index->keyed.end()) return false;
  if (same_value(cells_[it->second].value, v)) return true;
  // A key shared without equality: decide by a scan rather than guess.
  return scan();
}

// Finds the property or appends it to the node's chain. The reference points into `properties_`
// and is good only until another property is appended.
ViewProperty& ViewNodeMap::property(ViewNode& node, std::string_view name, bool from_document) {
  if (!node.by_name) {
    for (std::uint32_t n = node.first_property; n != kNoCell; n = properties_[n].next)
      if (properties_[n].name == name) return properties_[n];
    // The scan has just missed, so the fresh table is not searched; it takes the existing names
    // here and the new one below.
    if (node.property_count >= kScanProperties) {
      node.by_name = std::make_unique<std::unordered_map<std::string_view, std::uint32_t>>();
      for (std::uint32_t n = node.first_property; n != kNoCell; n = properties_[n].next)
        node.by_name->emplace(properties_[n].name, n);
    }
  } else if (auto it = node.by_name->find(name); it != node.by_name->end()) {
    return properties_[it->second];
  }
  const auto at = static_cast<std::uint32_t>(properties_.size());
  ViewProperty& p = properties_.emplace_back();
  // An issued name lives in a local string of the walk and must be copied, while a document name
  // can be viewed in place.
  p.name = from_document ? name : keep(name);
  if (node.last_property == kNoCell)
    node.first_property = at;
  else
    properties_[node.last_property].next = at;
  node.last_property = at;
  ++node.property_count;
  // The key is `p.name`, not `name`, which may not outlive the call.
  if (node.by_name) node.by_name->emplace(p.name, at);
  return p;
}

void ViewNodeMap::add(ViewNode& node, std::string_view name, bool from_document, ViewValue value) {
  ViewProperty& p = property(node, name, from_document);
  if (already_there(p, value)) return;
  const auto at = static_cast<std::uint32_t>(cells_.size());
  // Only `cells_` grows here, so `p`, which lies in `properties_`, stays valid.
  cells_.push_back(ViewCell{value, kNoCell});
  if (p.last == kNoCell)
    p.first = at;
  else
    cells_[p.last].next = at;
  p.last = at;
  ++p.count;
  // Must follow the push, since record() reads the value back from its cell.
  if (p.index) record(p, at);
}

// Callers hold a number, not a reference, because nested lists grow `lists_` while the outer one
// is still being filled.
std::uint32_t ViewNodeMap::new_list() {
  lists_.emplace_back();
  return static_cast<std::uint32_t>(lists_.size() - 1);
}

void ViewNodeMap::list_scalar(std::uint32_t list, const Json& item) {
  lists_[list].push_back(json_value(Kind::Other, item));
}

void ViewNodeMap::list_reference(std::uint32_t list, const std::string& id) {
  lists_[list].push_back(reference(id));
}

// For a list within a list, the outer may be number 0 and the inner 1; list 0 then gets an item
// whose `list` is 1.
void ViewNodeMap::list_list(std::uint32_t list, std::uint32_t items) {
  ViewValue v;
  v.kind = Kind::List;
  v.list = items;
  lists_[list].push_back(v);
}

void ViewNodeMap::value_object(const Json& element, const std::string* relabelled_type,
                               const std::uint32_t* list) {
  // Outside a list there is nothing to record: a property's own value objects arrive through
  // add_value.
  if (!list) return;
  ViewValue v = json_value(Kind::Value, element);
  if (relabelled_type) {
    // The document keeps its old "@type", so a reader must take `text` instead when `retyped` is
    // set.
    v.retyped = true;
    v.text = keep(*relabelled_type);
  }
  lists_[*list].push_back(v);
}

}  // namespace quorv::jsonld
