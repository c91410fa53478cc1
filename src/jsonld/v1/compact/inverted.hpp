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

// IRI -> the prefix terms that map to it, in term order; `lengths`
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
  TermMap::Handle terms;
  // Of a context whose terms are changes over a shared table: that table's
  // tables. An IRI in `prefixes` (even with no terms) hides the one below.
  std::shared_ptr<const Inverted> below;

  // The prefix terms of `iri`, or nullptr.
  const std::vector<const std::string*>* prefix_terms(std::string_view iri) const;
};

// The tables of `active`, built on first demand; `active` gets the inverse
// context (and, unless layered, the fast CURIE map) when it has none. When
// the terms of `active` are changes over a shared table, `below` gives that
// table's tables (a context made like `active` over it) and only the changes
// are worked out.
using BelowTables = std::shared_ptr<const Inverted> (*)(void* state, Context& below);
std::shared_ptr<const Inverted> inverted(Context& active, BelowTables below = nullptr,
                                         void* state = nullptr);

}  // namespace quorv::jsonld::compaction
