#pragma once
// Internal: what IRI compaction reads of a context (its inverse context and
// the table for the compact IRI search), built once per term table and kept
// in a small process-wide cache, so that a context a session processed once
// (or a scoped context met on many nodes) is not inverted again per call.

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/inverse_context.hpp"

namespace quorv::jsonld::compaction {

// IRI -> the terms without a colon that map to it, in term order; `lengths`
// holds the distinct IRI lengths, longest first.
struct PrefixTable {
  std::unordered_map<std::string_view, std::vector<const std::string*>> by_iri;
  std::vector<std::size_t> lengths;
};

struct Inverted {
  std::shared_ptr<const InverseContext> inverse;
  std::shared_ptr<const json::Json> fast_curie_map;
  PrefixTable prefixes;
  // Keeps the term table (which the prefix table points into) alive.
  std::shared_ptr<const void> terms;
};

// The tables of `active`, built on first demand; `active` gets the inverse
// context and fast CURIE map when it has none.
std::shared_ptr<const Inverted> inverted(Context& active);

}  // namespace quorv::jsonld::compaction
