#pragma once
// Flattening of a node map: named graphs folded into the nodes that name
// them, nodes with nothing but an id left out, optionally in id order.

#include <vector>

#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/core/node_map.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::core {

// Node entries of the default graph (each an indexed object holding a node).
Result<std::vector<IndexedObject>, ConflictingIndexes> flatten_node_map(const ObjectSet& document,
                                                                        BlankIdGenerator& generator,
                                                                        bool ordered);

// Byte order of the id text, a prefix first.
bool id_text_less(const Id& a, const Id& b);

}  // namespace quorv::jsonld_v2::core
