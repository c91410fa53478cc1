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

  const ContainerMap* find(std::string_view iri) const;
};

// Built on first demand and cached on the context (together with its
// fast_curie_map); a later term definition drops the cache.
std::shared_ptr<const InverseContext> get_inverse_context(Context& active);

struct FastCurieEntry {
  std::string iri;
  std::vector<std::string> terms;
};

json::Json fast_curie_entry_to_json(const FastCurieEntry& entry);
Result<FastCurieEntry, std::string> read_fast_curie_entry(const json::Json& value);

// The character tree over `entries` from character position `position`.
json::Json build_iri_map(const std::vector<FastCurieEntry>& entries, std::size_t position = 0);

}  // namespace quorv::jsonld
