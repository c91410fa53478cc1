/*
 * Fills a node map of JSON node objects by running the shared walk over a store that writes
 * straight into the caller's map. One entry point serves framing and the other the remaining uses;
 * they differ in a single flag, which decides whether a missing graph is created, whether value
 * objects are moved out of the document or copied, and how much a conflict error tells. The walk
 * asks the store for a node's entry, then hands it keywords, references, values and finished
 * lists. Properties pass through add_value with one duplicate index shared by the whole walk.
 */
#include "jsonld/v1/node_map/node_map.hpp"

#include <string_view>
#include <utility>

#include "jsonld/unnamed_node.hpp"
#include "jsonld/v1/node_map/add_value.hpp"
#include "jsonld/v1/node_map/walker.hpp"

namespace quorv::jsonld {

using json::Json;

namespace node_map_walk {

JsonLdError depth_error() {
  Json details = Json::object();
  details["code"] = "recursion limit exceeded";
  details["limit"] = kMaxNodeMapDepth;
  return JsonLdError::build("Invalid JSON-LD syntax; the document is nested too deeply.",
                            ErrorName::SyntaxError, std::move(details));
}

}  // namespace node_map_walk

namespace {

using node_map_walk::PropertyName;

Json node_reference(const std::string& id) {
  Json r = Json::object();
  r["@id"] = id;
  return r;
}

// A list object as every list of the node map holds it: its items, no
// "@index" (nested lists alike). The walk has bounded its depth already.
Json bare_list(const Json& list) {
  Json out = Json::object();
  // `items` refers into `out`, so no other member may be added to `out` while the loop runs.
  Json& items = out["@list"] = Json::array();
  // The lookup is unchecked: `list` must have "@list". The recursion below and the walk's
  // frame_list both test for it first.
  const Json& given = list.find("@list").value();
  if (!given.is_array()) return out;
  // For example {"@list": [1, {"@list": [2], "@index": "x"}]} becomes {"@list": [1, {"@list":
  // [2]}]}. An item with "@value" beside its "@list" is copied unchanged.
  for (const Json& item : given)
    items.push_back(item.is_object() && item.contains("@list") && !item.contains("@value")
                        ? bare_list(item)
                        : item);
  return out;
}

// The node map as JSON node objects, which flattening and framing edit.
class JsonStore {
 public:
  using Element = Json;
  using Node = Json;
  using List = Json;

  JsonStore(NodeMap& map, bool framing) : map_(map), framing_(framing) {}

  bool framing() const { return framing_; }

  // Both maps are node-based, so the returned pointer stays good while later calls add entries;
  // the walk holds it across nested nodes.
  Json* node(const std::string& graph, const std::string& id) {
    auto g = map_.find(graph);
    if (g == map_.end()) {
      // Framing creates a missing graph; toRdf and flattening record nothing there.
      if (!framing_) return nullptr;
      g = map_.try_emplace(graph).first;
    }
    auto [it, inserted] = g->second.try_emplace(id);
    if (inserted) {
      // try_emplace left a null here. It becomes an object with its "@id" before the walk can add
      // other members.
      it->second = Json::object();
      it->second["@id"] = id;
    }
    return &it->second;
  }

  // Creates nothing, unlike node(). The reverse walk calls it for an item it has just walked and
  // adds no reference when it gets nullptr.
  Json* find_node(const std::string& graph, const std::string& id) {
    auto g = map_.find(graph);
    if (g == map_.end()) return nullptr;
    auto n = g->second.find(id);
    return n == g->second.end() ? nullptr : &n->second;
  }

  void add_graph(const std::string& name) { map_.try_emplace(name); }

  // nullptr tells the walk there is no earlier index to conflict with.
  const Json* index_of(const Json& node) const {
    auto existing = node.find("@index");
    return existing == node.end() ? nullptr : &*existing;
  }

  JsonLdError conflict(const Json& node) const {
    Json details = Json::object();
    details["code"] = "conflicting indexes";
    if (!framing_) details["subject"] = node;
    return JsonLdError::build("Invalid JSON-LD syntax; conflicting @index property detected.",
                              ErrorName::SyntaxError, std::move(details));
  }

  // Overwrites what an earlier node object with the same identifier set. For "@index" the walk has
  // already checked that both are equal.
  void set_keyword(Json& node, std::string_view key, const Json& value) {
    node[std::string(key)] = value;
  }

  // Called for a property whose array is empty, which no other call would record.
  void touch(Json& node, PropertyName property) {
    jsonld::add_value(node, property.text, Json::array(), kAsArray, &values_);
  }
  void add_label(Json& node, PropertyName property, std::string label) {
    jsonld::add_value(node, property.text, Json(std::move(label)), kAsArray, &values_);
  }
  void add_reference(Json& node, PropertyName property, const std::string& id) {
    jsonld::add_value(node, property.text, node_reference(id), kAsArray, &values_);
  }
  // Outside framing `value` is moved from here, so the walk must not read it afterwards.
  void add_value(Json& node, PropertyName property, Json& value) {
    jsonld::add_value(node, property.text, take(value), kAsArray, &values_);
  }
  void add_list(Json& node, PropertyName property, Json&& items) {
    Json l = Json::object();
    l["@list"] = std::move(items);
    jsonld::add_value(node, property.text, std::move(l), kAsArray, &values_);
  }
  // Copies in both modes, since a const value cannot be moved from.
  void add_other(Json& node, PropertyName property, const Json& value) {
    jsonld::add_value(node, property.text, value, kAsArray, &values_);
  }

  Json new_list() const { return Json::array(); }
  void list_scalar(Json& list, const Json& item) const { list.push_back(item); }
  void list_item(Json& list, const Json& item) const { list.push_back(item); }
  void list_reference(Json& list, const std::string& id) const {
    list.push_back(node_reference(id));
  }
  // The place of a node that names nothing, with an "@id" that expands to
  // null again (the null itself would not expand).
  void list_unnamed(Json& list, const Json& id) const {
    Json r = Json::object();
    r["@id"] = id.is_string() ? id : Json(std::string(kUnnamedIdText));
    list.push_back(std::move(r));
  }
  // Reached from framing's list walk, once the item is known to have "@list" as bare_list
  // requires.
  void list_nested_list(Json& list, const Json& item) const { list.push_back(bare_list(item)); }
  void list_list(Json& list, Json&& items) const {
    Json l = Json::object();
    l["@list"] = std::move(items);
    list.push_back(std::move(l));
  }
  void value_object(Json& element, const std::string* relabelled_type, Json* list) const {
    // The label is written into the document's own object before that object is taken, so the list
    // item carries it.
    if (relabelled_type) element["@type"] = *relabelled_type;
    if (list) list->push_back(take(element));
  }

 private:
  // Properties are arrays even with one value, and keep_duplicates stays false so that a repeated
  // value is not added twice.
  static constexpr AddValueFlags kAsArray{.always_array = true};

  // A value the map records: moved out of the document, which toRdf and
  // flattening drop after the walk; framing reads its document again.
  Json take(Json& value) const { return framing_ ? Json(value) : std::move(value); }

  // Owned by the caller and must outlive the store, which lasts for one walk.
  NodeMap& map_;
  bool framing_;
  ValueIndex values_;
};

}  // namespace

// A missing or non-string "@id" gives false, so callers need not check before asking.
bool has_blank_node_id(const Json& value) {
  if (!value.is_object()) return false;
  auto it = value.find("@id");
  if (it == value.end() || !it->is_string()) return false;
  return node_map_walk::is_blank_id(it->get_ref<const std::string&>());
}

// A given `active_subject` wins over the "@id" of a single node object; the items of an array are
// walked without it.
JsonLdResult<void> create_node_map(Json& element, NodeMap& map, const std::string& active_graph,
                                   rdf::IdentifierIssuer& issuer, const std::string* active_subject,
                                   Json* list) {
  JsonStore store(map, false);
  return node_map_walk::Walker<JsonStore>(store, issuer)
      .walk(element, &active_graph, active_subject, list, 0);
}

// `element` is not const although values are copied: a blank "@type" of a value object can still
// be relabelled in place.
JsonLdResult<void> create_frame_node_map(Json& element, NodeMap& map,
                                         const std::string& active_graph,
                                         rdf::IdentifierIssuer& issuer) {
  JsonStore store(map, true);
  return node_map_walk::Walker<JsonStore>(store, issuer)
      .walk(element, &active_graph, nullptr, nullptr, 0);
}

}  // namespace quorv::jsonld
