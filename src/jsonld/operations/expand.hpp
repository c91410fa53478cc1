#pragma once
// The expand operation of the first engine: options, loading a document
// given by URL, the initial contexts, expansion and the array result.

#include <memory>

#include "json/json.hpp"
#include "jsonld/context/context_cache.hpp"
#include "jsonld/error.hpp"

namespace quorv::document_loader {
class DocumentLoader;
}

namespace quorv::jsonld {

// `input`: the document, or (a string) the URL of one. `options`: a JSON
// object read key by key ("keepFreeFloatingNodes", "isFrame",
// "processingMode", "expandContext", "base"); any other value reads as {}.
// The result is always an array.
JsonLdResult<json::Json> expand(const json::Json& input, const json::Json& options,
                                const std::shared_ptr<document_loader::DocumentLoader>& loader,
                                const std::shared_ptr<ContextCache>& context_cache);

}  // namespace quorv::jsonld
