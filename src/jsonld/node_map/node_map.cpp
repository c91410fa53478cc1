/*
 * Flattens a nested JSON-LD document into a map from graph name to node id to node, with nested
 * nodes replaced by "@id" references. Walker does this by recursion: walk sorts elements by kind,
 * walk_node records a node's members, and walk_reverse and frame_list handle two special shapes.
 * They share one map and one identifier issuer, so the order in which labels are requested decides
 * which blank node gets which label. The framing flag makes the walk copy values rather than move
 * them, create missing graphs and treat lists differently.
 */
#include "jsonld/node_map/node_map.hpp"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "jsonld/node_map/add_value.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

bool is_blank_id(std::string_view s) { return s.size() >= 2 && s[0] == '_' && s[1] == ':'; }

Json node_reference(const std::string& id) {
  Json r = Json::object();
  r["@id"] = id;
  return r;
}

JsonLdError depth_error() {
  Json details = Json::object();
  details["code"] = "recursion limit exceeded";
  details["limit"] = kMaxNodeMapDepth;
  return JsonLdError::build("Invalid JSON-LD syntax; the document is nested too deeply.",
                            ErrorName::SyntaxError, std::move(details));
}

bool is_node_or_reference(const Json& o) {
  return o.is_object() && !o.contains("@value") && !o.contains("@set") && !o.contains("@list");
}

class Walker {
 public:
  Walker(NodeMap& map, rdf::IdentifierIssuer& issuer, bool framing)
      : map_(map), issuer_(issuer), framing_(framing) {}

  // Records the nodes under `element` in `graph`. `subject`, when given, is the id the caller has
  // already chosen for the element, so no second label is issued for it. `list`, when given,
  // receives the element's entry for the list being collected; without it, values met here are not
  // recorded, as walk_node adds them to their node itself.
  JsonLdResult<void> walk(Json& element, const std::string& graph, const std::string* subject,
                          Json* list, int depth) {
    if (depth > kMaxNodeMapDepth) return make_err(depth_error());
    if (element.is_array()) {
      // The subject is not handed on, or all nodes of the array would be recorded under one id.
      for (auto& item : element) QUORV_TRY_VOID(walk(item, graph, nullptr, list, depth + 1));
      return {};
    }
    if (!element.is_object()) {
      if (list) list->push_back(element);
      return {};
    }
    if (element.contains("@value")) {
      auto type = element.find("@type");
      if (type != element.end() && type->is_string() &&
          is_blank_id(type->get_ref<const std::string&>())) {
        *type = issuer_.issue_identifier(type->get_ref<const std::string&>());
      }
      if (list) list->push_back(take(element));
      return {};
    }
    if (auto inner = element.find("@list"); inner != element.end()) {
      if (framing_) return walk(*inner, graph, nullptr, nullptr, depth + 1);
      Json collected = Json::array();
      // Collected in a fresh array, so a list inside a list comes back as one "@list" item of the
      // outer one. Without an outer list the collection is dropped, but its nodes are recorded.
      QUORV_TRY_VOID(walk(*inner, graph, subject, &collected, depth + 1));
      if (list) {
        Json l = Json::object();
        l["@list"] = std::move(collected);
        list->push_back(std::move(l));
      }
      return {};
    }
    return walk_node(element, graph, subject, list, depth);
  }

 private:
  // The entry for `id` in `graph`, created when missing; null without the graph.
  Json* node_entry(const std::string& graph, const std::string& id) {
    auto g = map_.find(graph);
    if (g == map_.end()) {
      // Framing creates a missing graph; toRdf and flattening record nothing there.
      if (!framing_) return nullptr;
      g = map_.try_emplace(graph).first;
    }
    auto [it, inserted] = g->second.try_emplace(id);
    if (inserted) {
      it->second = Json::object();
      it->second["@id"] = id;
    }
    return &it->second;
  }

  std::string item_id(const Json& item) {
    const std::string& s = item.find("@id")->get_ref<const std::string&>();
    return is_blank_id(s) ? issuer_.issue_identifier(s) : s;
  }

  JsonLdResult<void> walk_node(Json& element, const std::string& graph, const std::string* subject,
                               Json* list, int depth) {
    // The results are dropped: this fixes the order, giving blank types their labels before the
    // node's own. The loop further down asks again and relies on the issuer repeating its answer
    // for a known label.
    if (auto types = element.find("@type"); types != element.end() && types->is_array()) {
      for (const auto& t : *types) {
        if (t.is_string() && is_blank_id(t.get_ref<const std::string&>())) {
          issuer_.issue_identifier(t.get_ref<const std::string&>());
        }
      }
    }
    std::string id;
    // A given subject wins even over the element's own "@id": the caller has relabelled that id
    // and put it in a reference, and the record must sit under the same name.
    if (subject) {
      id = *subject;
    } else if (auto i = element.find("@id"); i != element.end() && i->is_string()) {
      id = has_blank_node_id(element) ? issuer_.issue_identifier(i->get_ref<const std::string&>())
                                      : i->get<std::string>();
    } else {
      id = issuer_.issue_identifier();
    }
    if (list) list->push_back(node_reference(id));
    // Entries never move (node-based maps); looked up again only while the
    // graph is missing, since walking "@graph" can create it.
    Json* entry = node_entry(graph, id);
    auto this_node = [&]() {
      if (!entry) entry = node_entry(graph, id);
      return entry;
    };

    // The walk below adds no member to `element`, so its members stay put.
    std::vector<std::pair<std::string_view, Json*>> members;
    members.reserve(element.size());
    for (auto it = element.begin(); it != element.end(); ++it)
      members.emplace_back(it.key(), &it.value());
    // Members are visited in key order, so the labels issued on the way do not depend on the order
    // in which this node's members were written.
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    const AddValueFlags as_array{.always_array = true};
    for (const auto& [key, value_ptr] : members) {
      Json& value = *value_ptr;
      if (key == "@id") continue;
      if (key == "@reverse") {
        QUORV_TRY_VOID(walk_reverse(value, graph, id, depth));
        continue;
      }
      if (key == "@graph") {
        // The graph must exist before the walk, as node_entry creates none outside framing. With
        // an empty "@graph" the named graph still appears in the map.
        map_.try_emplace(id);
        QUORV_TRY_VOID(walk(value, id, nullptr, nullptr, depth + 1));
        continue;
      }
      if (key == "@included") {
        QUORV_TRY_VOID(walk(value, graph, nullptr, nullptr, depth + 1));
        continue;
      }
      if (!key.empty() && key[0] == '@' && key != "@type") {
        Json* node = this_node();
        if (!node) continue;
        if (key == "@index") {
          auto existing = node->find("@index");
          // The same node may be met several times. "@index" "a" twice is accepted, "a" and then
          // "b" is an error, since a node holds a single index.
          if (existing != node->end() && !json::strict_equal(*existing, value)) {
            Json details = Json::object();
            details["code"] = "conflicting indexes";
            if (!framing_) details["subject"] = *node;
            return make_err(
                JsonLdError::build("Invalid JSON-LD syntax; conflicting @index property detected.",
                                   ErrorName::SyntaxError, std::move(details)));
          }
        }
        (*node)[std::string(key)] = value;
        continue;
      }
      const std::string property =
          is_blank_id(key) ? issuer_.issue_identifier(key) : std::string(key);
      if (!value.is_array()) continue;
      // Keeps the property as an empty array; the loop below would leave no trace of it.
      if (value.empty()) {
        if (Json* node = this_node()) add_value(*node, property, Json::array(), as_array, &values_);
        continue;
      }
      for (auto& o : value) {
        if (property == "@type" && o.is_string() && is_blank_id(o.get_ref<const std::string&>())) {
          Json relabelled = issuer_.issue_identifier(o.get_ref<const std::string&>());
          if (Json* node = this_node())
            add_value(*node, property, std::move(relabelled), as_array, &values_);
          continue;
        }
        if (is_node_or_reference(o)) {
          auto oid = o.find("@id");
          std::string target;
          if (oid == o.end()) {
            target = issuer_.issue_identifier();
          } else if (oid->is_string()) {
            target = item_id(o);
          } else {
            continue;
          }
          // For a nested node without "@id", the label issued above goes into this reference and,
          // as subject, into the node's record; without the subject the walk would issue another
          // label and the reference would point at no entry.
          if (Json* node = this_node())
            add_value(*node, property, node_reference(target), as_array, &values_);
          QUORV_TRY_VOID(walk(o, graph, &target, nullptr, depth + 1));
        } else if (o.is_object() && o.contains("@value")) {
          if (Json* node = this_node()) add_value(*node, property, take(o), as_array, &values_);
        } else if (o.is_object() && o.contains("@list")) {
          Json collected = Json::array();
          if (framing_) {
            QUORV_TRY_VOID(frame_list(o["@list"], graph, collected, depth + 1));
          } else {
            QUORV_TRY_VOID(walk(o["@list"], graph, &id, &collected, depth + 1));
          }
          Json l = Json::object();
          l["@list"] = std::move(collected);
          if (Json* node = this_node())
            add_value(*node, property, std::move(l), as_array, &values_);
        } else {
          // Plain items such as type IRIs end here: the walk does nothing with a string when there
          // is no list, and the item is then added as a copy.
          QUORV_TRY_VOID(walk(o, graph, framing_ ? nullptr : &id, nullptr, depth + 1));
          if (Json* node = this_node()) add_value(*node, property, o, as_array, &values_);
        }
      }
    }
    return {};
  }

  // Framing's list items: node objects become references, value objects stay
  // as written, nested lists stay whole (their nodes are still recorded).
  JsonLdResult<void> frame_list(Json& members, const std::string& graph, Json& out, int depth) {
    if (depth > kMaxNodeMapDepth) return make_err(depth_error());
    if (!members.is_array()) return {};
    for (auto& member : members) {
      if (is_node_or_reference(member)) {
        auto mid = member.find("@id");
        // Unlike in walk_node, an "@id" that is no string does not drop the item: it gets a fresh
        // label, so the list keeps its length.
        std::string target =
            mid != member.end() && mid->is_string() ? item_id(member) : issuer_.issue_identifier();
        out.push_back(node_reference(target));
        QUORV_TRY_VOID(walk(member, graph, &target, nullptr, depth + 1));
      } else if (member.is_object() && !member.contains("@value")) {
        QUORV_TRY_VOID(walk(member, graph, nullptr, nullptr, depth + 1));
        out.push_back(member);
      } else {
        out.push_back(member);
      }
    }
    return {};
  }

  // Each reverse item becomes a node whose property points back at `id`.
  JsonLdResult<void> walk_reverse(Json& reverse, const std::string& graph, const std::string& id,
                                  int depth) {
    if (!reverse.is_object()) return {};
    const AddValueFlags as_array{.always_array = true};
    for (auto it = reverse.begin(); it != reverse.end(); ++it) {
      if (!it.value().is_array()) continue;
      const std::string& property = it.key();
      for (auto& item : it.value()) {
        if (!item.is_object()) continue;
        auto iid = item.find("@id");
        std::string target;
        if (iid == item.end()) {
          // A reverse node without an identifier is still a node: keep it.
          target = issuer_.issue_identifier();
        } else if (iid->is_string()) {
          target = item_id(item);
        } else {
          continue;
        }
        // The walk comes first because it creates the target's entry, which the lookups below
        // need. Node "ex:b" with "@reverse" {"ex:knows": [{"@id": "ex:a"}]} ends as "ex:a" with
        // "ex:knows" [{"@id": "ex:b"}].
        QUORV_TRY_VOID(walk(item, graph, &target, nullptr, depth + 1));
        auto g = map_.find(graph);
        if (g == map_.end()) continue;
        auto n = g->second.find(target);
        if (n != g->second.end())
          add_value(n->second, property, node_reference(id), as_array, &values_);
      }
    }
    return {};
  }

  // A value the map records: moved out of the document, which toRdf and
  // flattening drop after the walk; framing reads its document again.
  Json take(Json& value) const { return framing_ ? Json(value) : std::move(value); }

  // The map and the issuer belong to the caller and must outlive the walker; what earlier walks
  // put in them is built upon.
  NodeMap& map_;
  rdf::IdentifierIssuer& issuer_;
  bool framing_;
  ValueIndex values_;
};

}  // namespace

bool has_blank_node_id(const Json& value) {
  if (!value.is_object()) return false;
  auto it = value.find("@id");
  if (it == value.end() || !it->is_string()) return false;
  return is_blank_id(it->get_ref<const std::string&>());
}

// `active_graph` must already be in the map, or its nodes go unrecorded without an error, unless a
// nested "@graph" creates it. The element is used up: values are moved out and blank datatype
// labels rewritten.
JsonLdResult<void> create_node_map(Json& element, NodeMap& map, const std::string& active_graph,
                                   rdf::IdentifierIssuer& issuer, const std::string* active_subject,
                                   Json* list) {
  return Walker(map, issuer, false).walk(element, active_graph, active_subject, list, 0);
}

// Leaves the element's values in place and creates the active graph when a node needs it, though
// blank datatype labels of walked values are still rewritten.
JsonLdResult<void> create_frame_node_map(Json& element, NodeMap& map,
                                         const std::string& active_graph,
                                         rdf::IdentifierIssuer& issuer) {
  return Walker(map, issuer, true).walk(element, active_graph, nullptr, nullptr, 0);
}

}  // namespace quorv::jsonld
