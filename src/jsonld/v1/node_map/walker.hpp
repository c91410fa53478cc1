#pragma once
// Node-map generation written once for every node map that records it: the
// JSON one that flattening and framing edit, and the one toRdf reads in place
// (see view_node_map.hpp). A store says how nodes, values and lists are kept;
// the walk, its order and its blank-node numbering are the same for all.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/node_map/node_map.hpp"
#include "rdf/identifier_issuer.hpp"

namespace quorv::jsonld::node_map_walk {

inline bool is_blank_id(std::string_view s) { return s.size() >= 2 && s[0] == '_' && s[1] == ':'; }

inline bool is_node_or_reference(const json::Json& o) {
  return o.is_object() && !o.contains("@value") && !o.contains("@set") && !o.contains("@list");
}

// What an item of a property is, read in one pass over a small object's
// members (the checks above, each of which would scan them again).
enum class ItemShape { Node, Value, List, Other };
inline ItemShape item_shape(const json::Json& o) {
  if (!o.is_object()) return ItemShape::Other;
  bool value = false, set = false, list = false;
  if (o.size() <= 8) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      const std::string_view key = it.key();
      if (key.size() < 4 || key[0] != '@') continue;
      // By length first: this runs for every member of every item.
      switch (key.size()) {
        case 4:
          set = set || key == "@set";
          break;
        case 5:
          list = list || key == "@list";
          break;
        case 6:
          value = value || key == "@value";
          break;
        default:
          break;
      }
    }
  } else {
    value = o.contains("@value");
    set = o.contains("@set");
    list = o.contains("@list");
  }
  if (value) return ItemShape::Value;
  if (!set && !list) return ItemShape::Node;
  return list ? ItemShape::List : ItemShape::Other;
}

JsonLdError depth_error();

// A property name as the walk hands it to a store: a member name of the
// document, or a label the issuer made (which the store must copy to keep).
struct PropertyName {
  std::string_view text;
  bool from_document = true;
};

// A node whose "@id" expanded to null (or is the keyword-like text kept for
// it, is_unnamed_id) names nothing: it gets no entry, no
// property refers to it and a graph it names records nothing, while the nodes
// inside it are walked (toRdf states theirs). A list keeps its place.
//
// Store requirements (S):
//   using Element (json::Json or const json::Json), Node, List;
//   bool framing() const;
//   Node* node(graph, id)        the entry, created when missing (nullptr: no graph)
//   Node* find_node(graph, id)   the entry or nullptr
//   void add_graph(name)
//   void list_unnamed(List&, const json::Json& id)   a list item that names nothing
//   const json::Json* index_of(const Node&); JsonLdError conflict(const Node&);
//   void set_keyword(Node&, key, Element& value)
//   void touch(Node&, PropertyName)                  an empty value array
//   void add_label(Node&, PropertyName, std::string)  a relabelled "@type" item
//   void add_reference(Node&, PropertyName, const std::string& id)
//   void add_value(Node&, PropertyName, Element& value_object)
//   void add_list(Node&, PropertyName, List&&)
//   void add_other(Node&, PropertyName, Element&)
//   List new_list();
//   void list_scalar(List&, Element&); void list_reference(List&, const std::string&);
//   void list_list(List&, List&&); void list_item(List&, Element&)   (framing's as-is item)
//   void list_nested_list(List&, Element&)   (framing's list in a list, kept whole)
//   void value_object(Element&, const std::string* relabelled_type, List*)
template <class Store>
class Walker {
 public:
  using Element = typename Store::Element;
  using Node = typename Store::Node;
  using List = typename Store::List;

  Walker(Store& store, rdf::IdentifierIssuer& issuer) : store_(store), issuer_(issuer) {}

  // `graph` is nullptr inside a graph that names nothing.
  JsonLdResult<void> walk(Element& element, const std::string* graph, const std::string* subject,
                          List* list, int depth) {
    if (depth > kMaxNodeMapDepth) return make_err(depth_error());
    if (element.is_array()) {
      for (auto& item : element) QUORV_TRY_VOID(walk(item, graph, nullptr, list, depth + 1));
      return {};
    }
    if (!element.is_object()) {
      if (list) store_.list_scalar(*list, element);
      return {};
    }
    if (element.contains("@value")) {
      std::string label;
      const std::string* relabelled = nullptr;
      auto type = element.find("@type");
      if (type != element.end() && type->is_string() &&
          is_blank_id(type->template get_ref<const std::string&>())) {
        label = issuer_.issue_identifier(type->template get_ref<const std::string&>());
        relabelled = &label;
      }
      store_.value_object(element, relabelled, list);
      return {};
    }
    if (auto inner = element.find("@list"); inner != element.end()) {
      if (store_.framing()) return walk(*inner, graph, nullptr, nullptr, depth + 1);
      List collected = store_.new_list();
      QUORV_TRY_VOID(walk(*inner, graph, subject, &collected, depth + 1));
      if (list) store_.list_list(*list, std::move(collected));
      return {};
    }
    return walk_node(element, graph, subject, list, depth);
  }

 private:
  std::string item_id(const json::Json& item) {
    const std::string& s = item.find("@id")->template get_ref<const std::string&>();
    return is_blank_id(s) ? issuer_.issue_identifier(s) : s;
  }

  // An item's identifier as its container chooses it: false when its "@id"
  // names nothing (then it is walked without a subject).
  bool container_id(const json::Json& item, std::string& id) {
    auto found = item.find("@id");
    if (found == item.end()) {
      id = issuer_.issue_identifier();
      return true;
    }
    if (!found->is_string() || is_unnamed_id(*found)) return false;
    id = item_id(item);
    return true;
  }

  JsonLdResult<void> walk_node(Element& element, const std::string* graph,
                               const std::string* subject, List* list, int depth) {
    if (auto types = element.find("@type"); types != element.end() && types->is_array()) {
      for (const auto& t : *types) {
        if (t.is_string() && is_blank_id(t.template get_ref<const std::string&>())) {
          issuer_.issue_identifier(t.template get_ref<const std::string&>());
        }
      }
    }
    std::string id;
    bool named = true;
    const json::Json* unnamed_id = nullptr;
    if (subject) {
      id = *subject;
    } else if (auto i = element.find("@id"); i == element.end()) {
      id = issuer_.issue_identifier();
    } else if (i->is_string() && !is_unnamed_id(*i)) {
      id = has_blank_node_id(element)
               ? issuer_.issue_identifier(i->template get_ref<const std::string&>())
               : i->template get<std::string>();
    } else {
      named = false;
      unnamed_id = &*i;
    }
    if (list) {
      if (named)
        store_.list_reference(*list, id);
      else
        store_.list_unnamed(*list, *unnamed_id);
    }
    const bool recorded = named && graph;
    // Entries never move (node-based maps); looked up again only while the
    // graph is missing, since walking "@graph" can create it.
    Node* entry = recorded ? store_.node(*graph, id) : nullptr;
    auto this_node = [&]() {
      if (!entry && recorded) entry = store_.node(*graph, id);
      return entry;
    };

    // The walk below adds no member to `element`, so its members stay put.
    // They are sorted at the end of one vector shared by the whole walk
    // (nested nodes stack theirs above), read by position since it grows.
    const std::size_t first = members_.size();
    for (auto it = element.begin(); it != element.end(); ++it)
      members_.emplace_back(it.key(), &it.value());
    std::sort(members_.begin() + static_cast<std::ptrdiff_t>(first), members_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t count = members_.size() - first;
    struct Unstack {
      std::vector<Member>& members;
      std::size_t size;
      ~Unstack() { members.resize(size); }
    } unstack{members_, first};

    for (std::size_t k = 0; k < count; ++k) {
      const auto [key, value_ptr] = members_[first + k];
      Element& value = *value_ptr;
      if (key == "@id") continue;
      if (key == "@reverse") {
        QUORV_TRY_VOID(walk_reverse(value, graph, named ? &id : nullptr, depth));
        continue;
      }
      if (key == "@graph") {
        if (named) store_.add_graph(id);
        QUORV_TRY_VOID(walk(value, named ? &id : nullptr, nullptr, nullptr, depth + 1));
        continue;
      }
      if (key == "@included") {
        QUORV_TRY_VOID(walk(value, graph, nullptr, nullptr, depth + 1));
        continue;
      }
      if (!key.empty() && key[0] == '@' && key != "@type") {
        Node* node = this_node();
        if (!node) continue;
        if (key == "@index") {
          const json::Json* existing = store_.index_of(*node);
          if (existing && !json::strict_equal(*existing, value))
            return make_err(store_.conflict(*node));
        }
        store_.set_keyword(*node, key, value);
        continue;
      }
      std::string issued_property;
      PropertyName property{key};
      if (is_blank_id(key)) {
        issued_property = issuer_.issue_identifier(key);
        property = PropertyName{issued_property, false};
      }
      if (!value.is_array()) continue;
      if (value.empty()) {
        if (Node* node = this_node()) store_.touch(*node, property);
        continue;
      }
      for (auto& o : value) {
        if (property.text == "@type" && o.is_string() &&
            is_blank_id(o.template get_ref<const std::string&>())) {
          std::string relabelled =
              issuer_.issue_identifier(o.template get_ref<const std::string&>());
          if (Node* node = this_node()) store_.add_label(*node, property, std::move(relabelled));
          continue;
        }
        const ItemShape shape = item_shape(o);
        if (shape == ItemShape::Node) {
          std::string target;
          const bool target_named = container_id(o, target);
          if (target_named)
            if (Node* node = this_node()) store_.add_reference(*node, property, target);
          QUORV_TRY_VOID(walk(o, graph, target_named ? &target : nullptr, nullptr, depth + 1));
        } else if (shape == ItemShape::Value) {
          if (Node* node = this_node()) store_.add_value(*node, property, o);
        } else if (shape == ItemShape::List) {
          List collected = store_.new_list();
          Element& items = *o.find("@list");
          if (store_.framing()) {
            QUORV_TRY_VOID(frame_list(items, graph, collected, depth + 1));
          } else {
            QUORV_TRY_VOID(walk(items, graph, named ? &id : nullptr, &collected, depth + 1));
          }
          if (Node* node = this_node()) store_.add_list(*node, property, std::move(collected));
        } else {
          QUORV_TRY_VOID(
              walk(o, graph, store_.framing() || !named ? nullptr : &id, nullptr, depth + 1));
          if (Node* node = this_node()) store_.add_other(*node, property, o);
        }
      }
    }
    return {};
  }

  // Framing's list items: node objects become references, value objects stay
  // as written, nested lists stay whole (their nodes are still recorded).
  JsonLdResult<void> frame_list(Element& members, const std::string* graph, List& out, int depth) {
    if (depth > kMaxNodeMapDepth) return make_err(depth_error());
    if (!members.is_array()) return {};
    for (auto& member : members) {
      if (is_node_or_reference(member)) {
        std::string target;
        if (container_id(member, target)) {
          store_.list_reference(out, target);
          QUORV_TRY_VOID(walk(member, graph, &target, nullptr, depth + 1));
        } else {
          store_.list_unnamed(out, *member.find("@id"));
          QUORV_TRY_VOID(walk(member, graph, nullptr, nullptr, depth + 1));
        }
      } else if (member.is_object() && !member.contains("@value")) {
        QUORV_TRY_VOID(walk(member, graph, nullptr, nullptr, depth + 1));
        if (member.contains("@list"))
          store_.list_nested_list(out, member);
        else
          store_.list_item(out, member);
      } else {
        store_.list_item(out, member);
      }
    }
    return {};
  }

  // Each reverse item becomes a node whose property points back at `id`
  // (nullptr: the node names nothing, and no property points back).
  JsonLdResult<void> walk_reverse(Element& reverse, const std::string* graph, const std::string* id,
                                  int depth) {
    if (!reverse.is_object()) return {};
    for (auto it = reverse.begin(); it != reverse.end(); ++it) {
      if (!it.value().is_array()) continue;
      const PropertyName property{it.key()};
      for (auto& item : it.value()) {
        if (!item.is_object()) continue;
        // A reverse node without an identifier is still a node: keep it.
        std::string target;
        if (!container_id(item, target)) {
          QUORV_TRY_VOID(walk(item, graph, nullptr, nullptr, depth + 1));
          continue;
        }
        QUORV_TRY_VOID(walk(item, graph, &target, nullptr, depth + 1));
        if (!id || !graph) continue;
        if (Node* n = store_.find_node(*graph, target)) store_.add_reference(*n, property, *id);
      }
    }
    return {};
  }

  using Member = std::pair<std::string_view, Element*>;

  Store& store_;
  rdf::IdentifierIssuer& issuer_;
  std::vector<Member> members_;
};

}  // namespace quorv::jsonld::node_map_walk
