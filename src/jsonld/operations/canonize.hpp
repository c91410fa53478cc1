#pragma once
// The canonize operation: a JSON-LD document (converted to RDF first) or
// N-Quads text in, the canonical N-Quads text of RDFC-1.0 out.

#include <memory>
#include <string>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/error.hpp"

namespace quorv::jsonld {

class ProcessedContextCache;

// The first engine. "inputFormat" "application/n-quads": the input is N-Quads
// text, canonicalized as it is; any other text is refused at once
// ("jsonld.CanonizeError"). Otherwise the input is converted with toRdf
// (without "format" and "canonizeOptions") and the dataset canonicalized with
// the caller's options, which are checked only then.
JsonLdResult<std::string> canonize_v1(
    json::Json input, json::Json options,
    const std::shared_ptr<document_loader::DocumentLoader>& loader,
    const std::shared_ptr<document_loader::ContextCache>& context_cache,
    const std::shared_ptr<ProcessedContextCache>& processed = nullptr);

// The engine-choosing entry. Only the first engine canonicalizes for now;
// `contexts` (the caller's documents) are for the second engine's loader.
JsonLdResult<std::string> canonize(
    json::Json input, json::Json options, const document_loader::DocumentMap& contexts,
    const std::shared_ptr<document_loader::DocumentLoader>& loader,
    const std::shared_ptr<document_loader::ContextCache>& context_cache,
    const std::shared_ptr<ProcessedContextCache>& processed = nullptr);

}  // namespace quorv::jsonld
