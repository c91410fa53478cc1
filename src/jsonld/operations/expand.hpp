#pragma once
// The expand operation of the first engine: options, loading a document
// given by URL, the initial contexts, expansion and the array result.

#include <memory>

#include "json/json.hpp"
#include "jsonld/context/options.hpp"
#include "jsonld/error.hpp"

namespace quorv::jsonld {

// `input`: the document, or (a string) the URL of one. `options`: a JSON
// object read key by key ("keepFreeFloatingNodes", "isFrame",
// "processingMode", "expandContext", "base"); any other value reads as {}.
// The result is always an array. `processed` (optional) lets contexts
// processed by earlier operations on the same loader be reused.
JsonLdResult<json::Json> expand(const json::Json& input, const json::Json& options,
                                const std::shared_ptr<document_loader::DocumentLoader>& loader,
                                const std::shared_ptr<document_loader::ContextCache>& context_cache,
                                const std::shared_ptr<ProcessedContextCache>& processed = nullptr);

}  // namespace quorv::jsonld
