#pragma once
// The inverse context and the fast CURIE map used by IRI compaction.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"
#include "util/result.hpp"

namespace quorv::jsonld {

using TermByValue = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

// Value key -> term, one map per "@language", "@type" and "@any".
struct TypeLanguageMap {
  TermByValue language;
  TermByValue type;
  TermByValue any;
};

// Container key ("@none", "@index@set", ...) -> TypeLanguageMap.
using ContainerMap = std::unordered_map<std::string, TypeLanguageMap, StringHash, std::equal_to<>>;

struct InverseContext {
  // IRI -> ContainerMap.
  std::unordered_map<std::string, ContainerMap, StringHash, std::equal_to<>> iris;
  // Of a whole table's inverse: each IRI's terms in term order, pointing into
  // the table `table` keeps alive, so that a context changing a few terms
  // over that table can work out just the IRIs those terms touch.
  std::unordered_map<std::string_view, std::vector<const std::string*>, StringHash, std::equal_to<>>
      terms_by_iri;
  // Of a context whose terms are changes over a shared table: the inverse of
  // that table. An IRI in `iris` (even with nothing) hides the one below.
  std::shared_ptr<const InverseContext> below;
  TermMap::Handle table;

  // The terms of `iri`, or nullptr when no term maps to it.
  const ContainerMap* find(std::string_view iri) const;
};

// Built on first demand and cached on the context (together with its
// fast_curie_map); a later term definition drops the cache.
std::shared_ptr<const InverseContext> get_inverse_context(Context& active);

// The inverse of `active`, whose terms are changes over a shared table:
// `below` is that table's inverse (built with the same default language and
// direction). Costs the changes, not the table; carries no fast CURIE map.
std::shared_ptr<const InverseContext> layered_inverse_context(
    const Context& active, std::shared_ptr<const InverseContext> below);

// Calls `visit(iri)` for each IRI a definition maps to.
template <class Visit>
void for_each_iri(const TermDefinition& definition, Visit&& visit) {
  if (!definition.id) return;
  if (definition.id->is_string()) {
    visit(definition.id->get_ref<const std::string&>());
  } else if (definition.id->is_array()) {
    for (const json::Json& item : *definition.id)
      if (item.is_string()) visit(item.get_ref<const std::string&>());
  }
}

// The order terms are chosen in: shorter first, then by text.
inline bool term_before(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

struct FastCurieEntry {
  std::string iri;
  std::vector<std::string> terms;
};

json::Json fast_curie_entry_to_json(const FastCurieEntry& entry);
Result<FastCurieEntry, std::string> read_fast_curie_entry(const json::Json& value);

// The character tree over `entries` from character position `position`.
json::Json build_iri_map(const std::vector<FastCurieEntry>& entries, std::size_t position = 0);

}  // namespace quorv::jsonld
