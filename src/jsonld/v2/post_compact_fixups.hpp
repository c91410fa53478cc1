#pragma once
// Fix-ups of a compacted document under the index terms of the caller's
// context argument: in JSON-LD 1.0 mode full IRIs under an index term become
// prefixed keys. Nothing is dropped.

#include <optional>
#include <string>
#include <vector>

#include "json/json.hpp"

namespace quorv::jsonld_v2 {

struct IndexTerm {
  std::string term;
  std::optional<std::string> iri;
};

// Index-container definitions of a context argument (contexts named by URL
// are not loaded for this).
void collect_index_terms(const json::Json& context, std::vector<IndexTerm>& out);
void post_compact_fixups(json::Json& compacted, const json::Json& context,
                         bool rewrite_prefixed_keys);

}  // namespace quorv::jsonld_v2
