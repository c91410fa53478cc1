#pragma once
// The node map toRdf reads: the same walk as create_node_map, but values are
// pointers into the expanded document, which is left as it was, and
// identifiers are views; nothing is copied into JSON.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "rdf/identifier_issuer.hpp"
#include "rdf/text_arena.hpp"

namespace quorv::jsonld {

struct ViewValue {
  enum class Kind : std::uint8_t {
    Reference,  // a node: `text` is its identifier
    Label,      // a relabelled "@type" item: `text`
    Value,      // a value object at `json`; `text` is its relabelled "@type" when `retyped`
    List,       // the items of list number `list`
    Other,      // anything else, at `json`
  };
  Kind kind = Kind::Other;
  bool retyped = false;
  std::uint32_t list = 0;
  std::string_view text;
  const json::Json* json = nullptr;
};

inline constexpr std::uint32_t kNoCell = UINT32_MAX;

// The values of one property of one node, chained through the map's cells
// (no allocation per property).
struct ViewProperty {
  std::string_view name;
  std::uint32_t first = kNoCell;
  std::uint32_t last = kNoCell;
  std::uint32_t count = 0;
  std::uint32_t next = kNoCell;  // the node's next property
  // Built once the values outgrow a scan.
  struct Index {
    std::unordered_map<std::string, std::uint32_t> keyed;  // dedup key -> cell
    std::vector<std::uint32_t> unkeyed;                    // compared one by one
  };
  std::unique_ptr<Index> index;
};

struct ViewCell {
  ViewValue value;
  std::uint32_t next = kNoCell;
};

struct ViewNode {
  std::uint32_t first_property = kNoCell;
  std::uint32_t last_property = kNoCell;
  std::uint32_t property_count = 0;
  const json::Json* index = nullptr;  // its "@index"
  // Built once the properties outgrow a scan: name -> property.
  std::unique_ptr<std::unordered_map<std::string_view, std::uint32_t>> by_name;
};

using ViewGraph = std::unordered_map<std::string_view, ViewNode>;

class ViewNodeMap {
 public:
  ViewNodeMap();
  ViewNodeMap(const ViewNodeMap&) = delete;
  ViewNodeMap& operator=(const ViewNodeMap&) = delete;

  // Walks `expanded` into the default graph. A conflicting "@index" fails
  // without the error's details: the caller that needs them walks again with
  // create_node_map (see conflicted()).
  JsonLdResult<void> build(const json::Json& expanded, rdf::IdentifierIssuer& issuer);
  bool conflicted() const { return conflicted_; }

  const std::unordered_map<std::string_view, ViewGraph>& graphs() const { return graphs_; }
  const std::vector<ViewValue>& list(std::uint32_t n) const { return lists_[n]; }
  const ViewProperty& property_at(std::uint32_t n) const { return properties_[n]; }
  const ViewCell& cell_at(std::uint32_t n) const { return cells_[n]; }

  // The walk's store interface (walker.hpp).
  using Element = const json::Json;
  using Node = ViewNode;
  using List = std::uint32_t;
  bool framing() const { return false; }
  ViewNode* node(const std::string& graph, const std::string& id);
  ViewNode* find_node(const std::string& graph, const std::string& id);
  void add_graph(const std::string& name);
  const json::Json* index_of(const ViewNode& node) const { return node.index; }
  JsonLdError conflict(const ViewNode& node);
  void set_keyword(ViewNode& node, std::string_view key, const json::Json& value);
  template <class Name>
  void touch(ViewNode&, Name) {}  // no statement comes of an empty array
  template <class Name>
  void add_label(ViewNode& node, Name property, std::string label) {
    add(node, property.text, property.from_document, label_value(keep(std::move(label))));
  }
  template <class Name>
  void add_reference(ViewNode& node, Name property, const std::string& id) {
    add(node, property.text, property.from_document, reference(id));
  }
  template <class Name>
  void add_value(ViewNode& node, Name property, const json::Json& value) {
    add(node, property.text, property.from_document, json_value(ViewValue::Kind::Value, value));
  }
  template <class Name>
  void add_list(ViewNode& node, Name property, std::uint32_t items) {
    ViewValue v;
    v.kind = ViewValue::Kind::List;
    v.list = items;
    add(node, property.text, property.from_document, v);
  }
  template <class Name>
  void add_other(ViewNode& node, Name property, const json::Json& value) {
    add(node, property.text, property.from_document, json_value(ViewValue::Kind::Other, value));
  }
  std::uint32_t new_list();
  void list_scalar(std::uint32_t list, const json::Json& item);
  void list_item(std::uint32_t list, const json::Json& item) { list_scalar(list, item); }
  void list_reference(std::uint32_t list, const std::string& id);
  // A node that names nothing keeps its place in a list: a list node without
  // a first item (the empty identifier, which no statement carries).
  void list_unnamed(std::uint32_t list, const json::Json&) { list_reference(list, std::string()); }
  void list_nested_list(std::uint32_t list, const json::Json& item) { list_scalar(list, item); }
  void list_list(std::uint32_t list, std::uint32_t items);
  void value_object(const json::Json& element, const std::string* relabelled_type,
                    const std::uint32_t* list);

 private:
  std::string_view keep(std::string_view text) { return texts_.keep(text); }
  ViewValue reference(const std::string& id);
  static ViewValue label_value(std::string_view text);
  static ViewValue json_value(ViewValue::Kind kind, const json::Json& value);
  ViewProperty& property(ViewNode& node, std::string_view name, bool from_document);
  void add(ViewNode& node, std::string_view name, bool from_document, ViewValue value);
  bool already_there(ViewProperty& p, const ViewValue& v);
  void record(ViewProperty& p, std::uint32_t cell);

  std::unordered_map<std::string_view, ViewGraph> graphs_;
  std::vector<ViewProperty> properties_;
  std::vector<ViewCell> cells_;
  std::vector<std::vector<ViewValue>> lists_;
  rdf::TextArena texts_;  // identifiers and labels the views point at
  bool conflicted_ = false;
};

}  // namespace quorv::jsonld
