#pragma once
// Flattening of an expanded document: one node map, each named graph folded
// under the default-graph node that names it, nodes listed by identifier.

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/node_map/node_map.hpp"

namespace quorv::jsonld {

// The default graph with every named graph under "@graph" of the node of its
// name (created as {"@id", "@graph"} when missing). Graph members, like the
// top-level list, come in byte order of their ids; bare references are left out.
NodeGraph fold_named_graphs(NodeMap map);

// The nodes in byte order of their identifiers, bare references left out.
json::Json sorted_node_list(NodeGraph graph);

// Node map (labels "_:b0", ...), folding and listing of `expanded`.
JsonLdResult<json::Json> flatten_expanded(json::Json expanded);

}  // namespace quorv::jsonld
