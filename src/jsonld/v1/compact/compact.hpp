#pragma once
// Compaction of expanded JSON-LD against an active context (first engine):
// element compaction, IRI compaction with term selection, value compaction.
//
// Used by the compact operation and by flattening and framing, which call
// compact_element once per top-level item and compact_iri for "@graph".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld {

// Nesting bound of the walk: twice the reader's depth, enough for anything
// expansion produces; deeper input fails with "recursion limit exceeded".
inline constexpr int kMaxCompactionDepth = 2 * json::kDefaultMaxDepth;

struct CompactionOptions {
  // Handed to context processing of scoped contexts (loader, caches, base,
  // processing mode).
  ProcessingOptions processing;
  // Single values stand alone instead of in one-item arrays.
  bool compact_arrays = true;
  // "@id" values are written relative to the context's base IRI.
  bool compact_to_relative = true;
  // Set by framing; compaction itself reads nothing of it yet.
  bool is_frame = false;
};

// Compacts one expanded element under `active_property` (absent at the top
// level). `active` is never changed; inverse contexts are built once per term
// table and kept in a small process-wide cache. The result may be null (the
// caller drops it).
JsonLdResult<json::Json> compact_element(const Context& active,
                                         std::optional<std::string_view> active_property,
                                         const json::Json& element,
                                         const CompactionOptions& options);

// compact_element for every item of `items` (an array, or one item), against
// one context and sharing the work of inverting scoped contexts; null
// results are left out.
JsonLdResult<std::vector<json::Json>> compact_items(const Context& active, const json::Json& items,
                                                    const CompactionOptions& options);

// The shortest form of `iri` (an IRI or a keyword) that `active` allows for
// `value` (null when there is none): a keyword alias, a term, a vocabulary
// suffix, a compact IRI, a relative IRI (vocab false) or the IRI itself.
JsonLdResult<std::string> compact_iri(const Context& active, std::string_view iri,
                                      const json::Json& value, bool vocab, bool reverse,
                                      const CompactionOptions& options);

// An object whose only member is "@id".
bool is_subject_reference(const json::Json& value);

}  // namespace quorv::jsonld
