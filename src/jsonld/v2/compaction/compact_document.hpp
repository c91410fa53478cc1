#pragma once
// Compaction of an expanded document (or a flattened node list) against a
// context argument, and the final shape of the result.

#include <optional>
#include <string>
#include <vector>

#include "jsonld/v2/compaction/compaction_error.hpp"
#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/core/map_loader.hpp"
#include "jsonld/v2/syntax/value.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::compaction {

struct DocumentCompaction {
  // Base URL for the context's relative references.
  std::optional<std::string> context_base;
  // The base IRI relative IRIs are made against when the context sets none;
  // without it no IRI is made relative.
  std::optional<std::string> base;
  CompactionOptions options;
  // Off: the "@context" entry is written as null, for a caller that puts
  // its own value there (converting a large loaded context is wasted work).
  bool write_context = true;
};

// Each item compacted in order (nulls dropped), a lone result kept bare when
// arrays compact, then shaped by `compacted_to_json`.
Result<syntax::Value, CompactOperationError> compact_expanded_document(
    const std::vector<core::IndexedObject>& items, const core::ContextReference& context,
    const DocumentCompaction& settings, context::Environment& env);

// An array becomes {"@graph": [...]} ({} when empty), a scalar null; a
// non-empty object gets the context's JSON form as its first member (null
// when `write_context` is off).
Result<void, CompactionError> compacted_to_json(syntax::Value& compacted,
                                                const syntax::ContextValue& context,
                                                const context::ActiveContext& active,
                                                const CompactionOptions& options,
                                                bool write_context = true);

}  // namespace quorv::jsonld_v2::compaction
