/*
 * Turns a document into a flat list of nodes. generate_node_map first collects the nodes by graph;
 * each named graph is then stored as the graph of the default-graph node with its id, and what
 * remains of the default graph is returned. The folding must finish first, since take_nodes moves
 * the entries out of the graph it is given.
 */
#include "jsonld/v2/core/flatten.hpp"

#include <algorithm>
#include <utility>

namespace quorv::jsonld_v2::core {

bool id_text_less(const Id& a, const Id& b) { return a.text < b.text; }

namespace {

std::vector<IndexedObject> take_nodes(NodeMapGraph& graph, bool ordered) {
  std::vector<IndexedObject> nodes;
  nodes.reserve(graph.size());
  // Leaves moved-from entries behind, so a graph can be taken only once. With `ordered`, each
  // entry must be a node with an id, as the sort dereferences it.
  for (auto& [id, entry] : graph) nodes.push_back(std::move(entry));
  if (ordered)
    std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
      return id_text_less(*a.node().id, *b.node().id);
    });
  return nodes;
}

// Ignores graph, included and reverse, which the caller clears on members of named graphs; a node
// with only those is dropped.
bool keeps_something_in_graph(const IndexedObject& entry) {
  const NodeObject& n = entry.node();
  return entry.index || n.types || !n.properties.empty() || n.language || n.direction;
}

bool keeps_something(const IndexedObject& entry) {
  const NodeObject& n = entry.node();
  return entry.index || n.types || n.graph || n.included || !n.properties.empty() || n.reverse ||
         n.language || n.direction;
}

}  // namespace

Result<std::vector<IndexedObject>, ConflictingIndexes> flatten_node_map(const ObjectSet& document,
                                                                        BlankIdGenerator& generator,
                                                                        bool ordered) {
  NodeMap map = QUORV_TRY(generate_node_map(document, generator));

  std::vector<std::pair<Id, NodeMapGraph*>> graphs;
  graphs.reserve(map.named_graphs.size());
  for (auto& [id, graph] : map.named_graphs) graphs.emplace_back(id, &graph);
  if (ordered)
    std::stable_sort(graphs.begin(), graphs.end(),
                     [](const auto& a, const auto& b) { return id_text_less(a.first, b.first); });

  for (auto& [graph_id, graph] : graphs) {
    // Finds or creates the node in the default graph only, so the pointers into named_graphs
    // collected above are unaffected.
    IndexedObject* holder = QUORV_TRY(declare_node(map.default_graph, graph_id, std::nullopt));
    ObjectSet members;
    for (auto& entry : take_nodes(*graph, ordered)) {
      if (!keeps_something_in_graph(entry)) continue;
      NodeObject& n = entry.node();
      n.graph.reset();
      n.included.reset();
      n.reverse.reset();
      members.insert(std::move(entry));
    }
    // Set even when no member was kept: the empty graph makes keeps_something retain the holder.
    holder->node().graph = std::move(members);
  }

  std::vector<IndexedObject> out;
  for (auto& entry : take_nodes(map.default_graph, ordered))
    if (keeps_something(entry)) out.push_back(std::move(entry));
  return out;
}

}  // namespace quorv::jsonld_v2::core
