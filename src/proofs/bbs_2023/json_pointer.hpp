#pragma once
// Selection of a document's parts by JSON Pointers (RFC 6901): a selection
// document that holds the pointed values where they stand, with the context,
// identifiers and types of every object on the way.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "json/json.hpp"
#include "proofs/bbs_2023/error.hpp"

namespace quorv::bbs_2023 {

// The top-level "@context", "id", "@id", "type" and "@type" of the document,
// then each pointer's value copied into place. The walk follows the
// document's own containers (arrays stay arrays, padded with null up to the
// index) and every object it makes starts with the node's "id", "@id", "type"
// and "@type". A pointer that does not resolve fails with InvalidJsonPointer
// "pointer '{}' does not resolve in document".
// Per object, by its JSON pointer (append_segment's form): the keys beyond
// "id", "@id", "type" and "@type" that name it or its types, carried alike.
using CarriedKeys = std::unordered_map<std::string, std::vector<std::string>>;

Bbs2023Result<json::Json> select_json_pointers(const json::Json& document,
                                               const std::vector<std::string>& pointers,
                                               const CarriedKeys& aliases = {});

// The pointer's segment written back as RFC 6901 writes it ("~" as "~0",
// "/" as "~1"), appended to `out` after a "/".
void append_segment(std::string& out, std::string_view segment);

// How many leading segments of `pointer` name one of `positions` (pointers
// in the form append_segment writes), the fewest that do; 0 when none do.
size_t leading_position(std::string_view pointer, const std::unordered_set<std::string>& positions);

}  // namespace quorv::bbs_2023
