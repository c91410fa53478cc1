#pragma once
// The two engine steps framing stands on: the input's node map and the
// compaction of the framed nodes with the frame's context.

#include <vector>

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "jsonld/v2/expansion/expand_document.hpp"
#include "jsonld/v2/framing/embedding.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::framing {

struct NodeTables {
  NodeTable default_graph;
  GraphTable named_graphs;
};

// Blank nodes relabelled _:b0, _:b1, ... in node-map order.
Result<NodeTables, DriverError> build_node_tables(const expansion::ExpandedDocument& expanded);

// The framed nodes compacted with the frame's context value under the
// caller's options, as a plain JSON value; its "@context" entry, when
// there is one, holds null for the caller to fill.
Result<json::Json, DriverError> compact_framed(const std::vector<core::IndexedObject>& framed,
                                               const json::Json& frame_context,
                                               const jsonld::JsonLdOptions& options,
                                               const jsonld::Session& session);

}  // namespace quorv::jsonld_v2::framing
