/*
 * Folds chains of rdf:first/rdf:rest nodes into "@list" objects, editing the graphs' node maps in
 * place. For each recorded use of rdf:nil, reconstruct_lists walks backwards through the single
 * usage of each list node until it meets something that is not a list node, then replaces the
 * reference found there. An item that is itself the head of a list is built forwards by
 * build_nested_list. Nodes taken into a list are erased after the reference is replaced, so the
 * order in which the usages are handled matters.
 */
#include "jsonld/v1/rdf/list_reconstruction.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "json/member.hpp"
#include "jsonld/v1/expand/expand.hpp"
#include "jsonld/v1/expand/support.hpp"
#include "rdf/term.hpp"

namespace quorv::jsonld {

using json::Json;
namespace iri = rdf::iri;

namespace {

// The outermost list of a named graph's node sits at level 7 of the output
// (array, graph node, "@graph", node, property, list object, "@list"); each
// list nested in it adds two levels, and the output must stay readable.
constexpr std::size_t kMaxNestedLists = static_cast<std::size_t>(kMaxExpansionDepth - 7) / 2;

bool is_blank_label(const std::string& id) {
  return id.size() >= 2 && id[0] == '_' && id[1] == ':';
}

// Null unless rdf:first holds exactly one value; the pointer leads into `node`.
const Json* single_first_item(const Json& node) {
  const Json* first = json::member(node, iri::kRdfFirst);
  if (!first || !first->is_array() || first->size() != 1) return nullptr;
  return &(*first)[0];
}

const std::string* string_id(const Json& item) {
  if (!item.is_object()) return nullptr;
  auto it = item.find("@id");
  if (it == item.end() || !it->is_string()) return nullptr;
  return &it->get_ref<const std::string&>();
}

const std::string* single_rest_id(const Json& node) {
  const Json* rest = json::member(node, iri::kRdfRest);
  if (!rest || !rest->is_array() || rest->size() != 1) return nullptr;
  return string_id((*rest)[0]);
}

// Exactly "@id", rdf:first, rdf:rest, and at most a "@type" of [rdf:List].
bool has_list_shape(const Json& node) {
  if (!single_first_item(node)) return false;
  // Counting members rules out extra properties. That the remaining member is a usable rdf:rest is
  // not settled here; callers test it with single_rest_id.
  if (node.size() == 3) return true;
  if (node.size() != 4) return false;
  const Json* type = json::member(node, "@type");
  return type && type->is_array() && type->size() == 1 && (*type)[0].is_string() &&
         (*type)[0].get_ref<const std::string&>() == iri::kRdfList;
}

// Null both for an id never referred to and for one referred to more than once, whose entry is
// empty.
const ListUsage* usage_of(const ReferencedOnce& once, const std::string& id) {
  auto it = once.find(id);
  return it == once.end() || !it->second ? nullptr : &*it->second;
}

// A well-formed list node, with its one usage.
const ListUsage* list_node_usage(const NodeObjects& nodes, const ReferencedOnce& once,
                                 const std::string& id, const Json** node_out) {
  // IRIs are refused first: a named node could be referred to by others and must not vanish into a
  // list. The out parameter is set only on success.
  if (!is_blank_label(id)) return nullptr;
  const ListUsage* usage = usage_of(once, id);
  if (!usage) return nullptr;
  auto n = nodes.find(id);
  if (n == nodes.end()) return nullptr;
  const Json& node = n->second;
  if (!has_list_shape(node) || !single_rest_id(node)) return nullptr;
  *node_out = &node;
  return usage;
}

// A finished nested list and the ids of the nodes it took in, which the caller must erase once the
// enclosing list is in place.
struct Built {
  Json list;
  std::vector<std::string> ids;
};

Json empty_list() {
  Json l = Json::object();
  l["@list"] = Json::array();
  return l;
}

// Forward builder for a list that is itself a list item: all or nothing for
// each chain; a nested chain that fails leaves its item a plain reference.
// Iterative over chains and nesting, so deep input cannot exhaust the stack.
JsonLdResult<std::optional<Built>> build_nested_list(const std::string& head,
                                                     const NodeObjects& nodes,
                                                     const ReferencedOnce& once) {
  if (head == iri::kRdfNil) return std::optional<Built>(Built{empty_list(), {}});
  if (!is_blank_label(head)) return std::optional<Built>();
  struct Frame {
    // The list node to read next; while the frame waits, the one whose item is being built.
    std::string current;
    Json items = Json::array();
    std::vector<std::string> ids{};
    bool waiting = false;  // for the nested chain of its last item
  };
  // Shared by all frames, so a chain that returns to itself or to an enclosing chain fails instead
  // of looping.
  std::unordered_set<std::string> visited;
  std::vector<Frame> stack;
  stack.push_back(Frame{head});
  std::optional<Built> child;
  while (!stack.empty()) {
    Frame& f = stack.back();
    bool failed = false;
    if (!f.waiting) {
      const std::string& c = f.current;
      auto n = nodes.find(c);
      if (!visited.insert(c).second || !is_blank_label(c) || n == nodes.end() ||
          !usage_of(once, c) || !has_list_shape(n->second)) {
        // A failure here gives up this chain only, whereas nesting beyond the limit below ends the
        // whole call with an error.
        failed = true;
      } else if (stack.size() > kMaxNestedLists) {
        return make_err(expansion::depth_error());
      } else {
        f.items.push_back(*single_first_item(n->second));
        const std::string* y = string_id(f.items.back());
        if (y && *y == iri::kRdfNil) {
          f.items.back() = empty_list();
        } else if (y && is_blank_label(*y)) {
          f.waiting = true;
          std::string inner = *y;
          // The push may move the frames in memory, so `f` and `y` must not be used after it;
          // `continue` fetches the top frame anew.
          stack.push_back(Frame{std::move(inner)});
          continue;
        }
      }
    } else {
      f.waiting = false;
      // Without a child the nested chain failed, and the item keeps its "@id" reference. With one,
      // its ids join this frame's, so they are erased only if the enclosing chain succeeds too.
      if (child) {
        f.items.back() = std::move(child->list);
        for (auto& id : child->ids) f.ids.push_back(std::move(id));
        child.reset();
      }
    }
    const std::string* r = nullptr;
    if (!failed) {
      f.ids.push_back(f.current);
      r = single_rest_id(nodes.find(f.current)->second);
      failed = r == nullptr;
    }
    if (failed) {
      // Items and ids gathered by the failed chain go with its frame; the parent then resumes with
      // no child.
      stack.pop_back();
      child.reset();
      if (stack.empty()) return std::optional<Built>();
      continue;
    }
    // The chain is complete. With _:a holding 1 and pointing to _:b, and _:b holding 2 and
    // pointing to rdf:nil, the result is the list [1, 2] with ids _:a and _:b.
    if (*r == iri::kRdfNil) {
      Json l = Json::object();
      l["@list"] = std::move(f.items);
      Built b{std::move(l), std::move(f.ids)};
      stack.pop_back();
      if (stack.empty()) return std::optional<Built>(std::move(b));
      child = std::move(b);
      continue;
    }
    f.current = *r;
  }
  return std::optional<Built>();
}

// Where the backward walk from `usage` stops.
std::string attach_property(const ListUsage& usage, const NodeObjects& nodes,
                            const ReferencedOnce& once) {
  std::string n = usage.node_id;
  std::string p = usage.property;
  std::unordered_set<std::string> seen;
  while (p == iri::kRdfRest && !once.empty()) {
    const Json* node = nullptr;
    const ListUsage* u = list_node_usage(nodes, once, n, &node);
    // The set of seen ids stops the walk on a cycle.
    if (!u || !seen.insert(n).second) break;
    n = u->node_id;
    p = u->property;
  }
  return p;
}

}  // namespace

JsonLdResult<void> reconstruct_lists(GraphMap& graphs, const ReferencedOnce& once,
                                     const NilUsages& nil_usages, bool json_ld_10) {
  for (const auto& [graph_name, usages_in] : nil_usages) {
    auto g = graphs.find(graph_name);
    if (g == graphs.end()) continue;
    NodeObjects& nodes = g->second;
    if (nodes.find(std::string(iri::kRdfNil)) == nodes.end()) continue;
    std::vector<ListUsage> usages = usages_in;
    if (!json_ld_10) {
      std::vector<std::pair<bool, std::size_t>> keys;
      for (std::size_t i = 0; i < usages.size(); ++i) {
        // True when the list is itself an item of another list.
        keys.emplace_back(attach_property(usages[i], nodes, once) == iri::kRdfFirst, i);
      }
      // Lists that are items of others go last. The outer list is then built first, while the
      // inner nodes still exist, and takes them in; the inner list's own turn later finds its
      // nodes erased and changes nothing. The stable sort keeps the recorded order otherwise.
      std::stable_sort(keys.begin(), keys.end(),
                       [](const auto& a, const auto& b) { return !a.first && b.first; });
      std::vector<ListUsage> sorted;
      sorted.reserve(usages.size());
      for (const auto& k : keys) sorted.push_back(std::move(usages[k.second]));
      usages = std::move(sorted);
    }
    for (const ListUsage& usage : usages) {
      std::string n = usage.node_id;
      std::string p = usage.property;
      // If the loop below takes no node, the head is still rdf:nil, so a property pointing
      // straight at it becomes an empty list.
      std::string head(iri::kRdfNil);
      Json items = Json::array();
      std::vector<std::string> list_nodes;
      std::unordered_set<std::string> walked;
      // Goes from the last node to the first. If _:s has property p pointing to _:a, then _:b,
      // then rdf:nil, the usage starts at _:b; the walk gathers the items of _:b and _:a and stops
      // with head _:a, n _:s and p the property to edit.
      while (p == iri::kRdfRest && !once.empty()) {
        const Json* node = nullptr;
        const ListUsage* u = list_node_usage(nodes, once, n, &node);
        if (!u || !walked.insert(n).second) break;
        // In 1.0 mode lists do not nest: the first node of an inner list stays a node, and only
        // what follows it is folded, under its rdf:rest.
        if (json_ld_10 && u->property == iri::kRdfFirst) break;
        Json item = *single_first_item(*node);
        if (const std::string* x = string_id(item)) {
          if (!json_ld_10) {
            if (auto built = QUORV_TRY(build_nested_list(*x, nodes, once))) {
              item = std::move(built->list);
              for (auto& id : built->ids) list_nodes.push_back(std::move(id));
            }
          } else if (*x == iri::kRdfNil) {
            item = empty_list();
          }
        }
        items.push_back(std::move(item));
        list_nodes.push_back(n);
        head = n;
        n = u->node_id;
        p = u->property;
      }
      // The items were gathered from the tail, so they are turned into list order.
      std::reverse(items.begin(), items.end());
      auto target = nodes.find(n);
      if (target != nodes.end()) {
        auto prop = target->second.find(p);
        if (prop != target->second.end() && prop->is_array()) {
          for (auto& item : *prop) {
            const std::string* id = string_id(item);
            if (id && *id == head) {
              Json l = Json::object();
              l["@list"] = std::move(items);
              item = std::move(l);
              // Must stop at the first match, since `items` has been moved from.
              break;
            }
          }
        }
      }
      std::unordered_set<std::string> removed;
      for (const auto& id : list_nodes) {
        // Erasing waits until here because the walk and the nested builder both read these nodes.
        if (removed.insert(id).second) nodes.erase(id);
      }
    }
  }
  return {};
}

}  // namespace quorv::jsonld
