#pragma once
// Node maps of the second engine: every node object of an expanded document
// merged into one entry per identifier and graph, blank nodes relabelled,
// embedded nodes replaced by references.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/core/id.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::core {

// Hands out "_:" + prefix + counter.
class BlankIdGenerator {
 public:
  explicit BlankIdGenerator(std::string prefix = "b", std::uint64_t start = 0)
      : prefix_(std::move(prefix)), counter_(start) {}
  Id next();

 private:
  std::string prefix_;
  std::uint64_t counter_;
};

struct ConflictingIndexes {
  Id node_id;
  std::string defined_index;
  std::string conflicting_index;

  std::string display() const;
  std::string debug() const;
};

// A node entry: an indexed object holding a node whose id is its key.
using NodeMapGraph = std::unordered_map<Id, IndexedObject, IdHash>;

struct NodeMap {
  NodeMapGraph default_graph;
  std::unordered_map<Id, NodeMapGraph, IdHash> named_graphs;
};

Result<NodeMap, ConflictingIndexes> generate_node_map(const ObjectSet& document,
                                                      BlankIdGenerator& generator);

// The entry for `id` in `graph`, created empty when absent; an index joins a
// node without one and must equal the one it has.
Result<IndexedObject*, ConflictingIndexes> declare_node(NodeMapGraph& graph, const Id& id,
                                                        const std::optional<std::string>& index);

}  // namespace quorv::jsonld_v2::core
