#pragma once
// Internal: context resolution, from a "@context" value to the list of
// context documents to apply.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld {

struct ResolvedContext {
  // Null, an inline context object, or {"@context": ...} for a context URL.
  const json::Json* document = nullptr;
  // Keeps a fetched or cached document alive; null for inline entries.
  std::shared_ptr<const json::Json> owner;
  bool remote = false;
  // The document URL of a remote context.
  std::optional<std::string> base;
  // A remote context served from the embedded documents.
  bool embedded = false;
};

// At most this many distinct context URLs are loaded by one resolution; a
// URL named again reuses what was loaded for it.
inline constexpr std::size_t kMaxContextUrls = 11;

// Resolves each entry of `context_value` (an array's items, or the value
// itself). Relative references are resolved against `base`.
JsonLdResult<std::vector<ResolvedContext>> resolve_contexts(const json::Json& context_value,
                                                            const std::optional<std::string>& base,
                                                            const ProcessingOptions& options);

// Rewrites the "@context" references inside `value` against `base`.
void absolutize_context_urls(json::Json& value, const std::string& base);

}  // namespace quorv::jsonld
