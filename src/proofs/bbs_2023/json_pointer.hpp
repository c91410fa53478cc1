#pragma once
// Selection of a document's parts by JSON Pointers (RFC 6901): a selection
// document that holds the pointed values where they stand, with the context,
// identifiers and types of every object on the way.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "proofs/bbs_2023/error.hpp"
#include "proofs/bbs_2023/positions.hpp"

namespace quorv::bbs_2023 {

// The top-level "@context", "id", "@id", "type" and "@type" of the document,
// then each pointer's value copied into place. The walk follows the
// document's own containers (arrays stay arrays, padded with null up to the
// index) and every object it makes starts with the node's "id", "@id", "type"
// and "@type". A pointer that does not resolve fails with InvalidJsonPointer
// "pointer '{}' does not resolve in document".
// Objects at the marked `positions` also carry their aliased keys.
Bbs2023Result<json::Json> select_json_pointers(const json::Json& document,
                                               const std::vector<std::string>& pointers,
                                               const Positions& positions = Positions());

// How many leading segments of `pointer` reach a position marked as a list,
// the fewest that do; 0 when none do.
size_t list_segments(std::string_view pointer, const Positions& positions);

}  // namespace quorv::bbs_2023
