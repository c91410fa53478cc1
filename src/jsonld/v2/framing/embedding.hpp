#pragma once
// Selection of the top-level subjects of a node map by an expanded frame
// object, and the embedding of what each of them refers to. One explicit
// work stack: no recursion driven by the input.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/core/id.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::framing {

// Identifier -> node entry (an indexed object holding the node).
using NodeTable = std::unordered_map<core::Id, core::IndexedObject, core::IdHash>;
// Graph name -> that graph's node table.
using GraphTable = std::unordered_map<core::Id, NodeTable, core::IdHash>;

struct FramedSubject {
  std::string id;
  core::IndexedObject node;
};

struct FramingLimits {
  // Embedded levels below a top-level subject.
  std::size_t max_depth = 256;
  // Full node copies of one call.
  std::size_t max_embeds = 100000;
};

// max(floor, per-node factor x nodes of every graph), the rule both engines use.
std::size_t embed_budget(const NodeTable& default_graph, const GraphTable& named_graphs);

// Every "@embed" of the expanded frame must be an accepted value.
Result<void, DriverError> check_embed_values(const json::Json& expanded_frame);

// The framed subjects in identifier order.
Result<std::vector<FramedSubject>, DriverError> frame_subjects(const NodeTable& default_graph,
                                                               const GraphTable& named_graphs,
                                                               const json::Json& frame,
                                                               const FramingLimits& limits);

}  // namespace quorv::jsonld_v2::framing
