#pragma once
// Whether a node matches a frame object, and a value a value pattern.

#include "json/json.hpp"
#include "jsonld/v1/node_map/node_map.hpp"

namespace quorv::jsonld {

// `graph` holds the nodes that references in the node name (null: none).
// Nested node patterns recurse with the frame, so the depth is the frame's.
bool filter_subject(const NodeGraph* graph, const json::Json& node, const json::Json& frame,
                    bool require_all);

// An absent (nullptr) or non-object pattern matches everything.
bool value_match(const json::Json* pattern, const json::Json& value);

}  // namespace quorv::jsonld
