#pragma once
// Node-map generation: every node object of an expanded document becomes one
// flat entry, keyed by graph name and node identifier, with blank nodes
// relabelled through one issuer.

#include <string>
#include <unordered_map>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "rdf/identifier_issuer.hpp"

namespace quorv::jsonld {

// Node identifier -> node object (its first member is "@id").
using NodeGraph = std::unordered_map<std::string, json::Json>;
// Graph name ("@default" or a node identifier) -> graph.
using NodeMap = std::unordered_map<std::string, NodeGraph>;

// Nested walks deeper than this fail cleanly instead of exhausting the stack.
inline constexpr int kMaxNodeMapDepth = 2 * json::kDefaultMaxDepth;

// Walks `element` (an expanded document or a part of it) into `map`. The
// active graph must exist in the map. The value objects it records are moved
// out of `element`, which is left for the caller to drop. `list`, when given, is the array that
// collects the items of the list object being walked.
JsonLdResult<void> create_node_map(json::Json& element, NodeMap& map,
                                   const std::string& active_graph, rdf::IdentifierIssuer& issuer,
                                   const std::string* active_subject = nullptr,
                                   json::Json* list = nullptr);

// Framing's walk: a missing active graph is created; a property's list keeps
// its value objects as written and its nested lists whole (their nodes are
// recorded all the same); plain items are walked without a subject; the
// conflicting-index error carries only its "code".
JsonLdResult<void> create_frame_node_map(json::Json& element, NodeMap& map,
                                         const std::string& active_graph,
                                         rdf::IdentifierIssuer& issuer);

// Whether the object's own "@id" is a blank-node identifier ("_:" included).
bool has_blank_node_id(const json::Json& value);

}  // namespace quorv::jsonld
