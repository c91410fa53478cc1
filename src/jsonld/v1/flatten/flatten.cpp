/*
 * Flattens an expanded document in three steps: create_node_map sorts its nodes into graphs,
 * fold_named_graphs hangs the named graphs under default-graph nodes, and sorted_node_list writes
 * the result as an array. The later steps take their map by value and move nodes out of it, so a
 * map is spent once passed on.
 */
#include "jsonld/v1/flatten/flatten.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace quorv::jsonld {

using json::Json;

namespace {

bool is_bare_reference(const Json& node) {
  return node.is_object() && node.size() == 1 && node.contains("@id");
}

// Ids of the graph in byte order (std::string compares as unsigned bytes).
std::vector<const std::string*> ordered_ids(const NodeGraph& graph) {
  std::vector<const std::string*> ids;
  ids.reserve(graph.size());
  for (const auto& [id, node] : graph) ids.push_back(&id);
  std::sort(ids.begin(), ids.end(), [](auto* a, auto* b) { return *a < *b; });
  return ids;
}

}  // namespace

NodeGraph fold_named_graphs(NodeMap map) {
  NodeGraph table;
  // Taken out first, since the named graphs are folded into it; the entry left behind in `map` is
  // skipped below.
  if (auto d = map.find("@default"); d != map.end()) table = std::move(d->second);
  for (auto& [name, graph] : map) {
    if (name == "@default") continue;
    auto [it, inserted] = table.try_emplace(name);
    Json& entry = it->second;
    if (inserted || !entry.is_object()) entry = Json::object();
    // A name without a default-graph node ends up as {"@id": name, "@graph": [...]}.
    if (entry.empty()) entry["@id"] = name;
    if (!entry.contains("@graph")) entry["@graph"] = Json::array();
    Json& members = entry["@graph"];
    if (!members.is_array()) continue;
    for (const std::string* id : ordered_ids(graph)) {
      // Only values are moved out; the sorted ids point at the map's keys, which stay in place.
      Json& node = graph.at(*id);
      if (!is_bare_reference(node)) members.push_back(std::move(node));
    }
  }
  return table;
}

Json sorted_node_list(NodeGraph graph) {
  Json list = Json::array();
  for (const std::string* id : ordered_ids(graph)) {
    Json& node = graph.at(*id);
    if (!is_bare_reference(node)) list.push_back(std::move(node));
  }
  return list;
}

JsonLdResult<Json> flatten_expanded(Json expanded) {
  NodeMap map;
  map["@default"];
  rdf::IdentifierIssuer issuer("_:b");
  QUORV_TRY_VOID(create_node_map(expanded, map, "@default", issuer));
  return sorted_node_list(fold_named_graphs(std::move(map)));
}

}  // namespace quorv::jsonld
