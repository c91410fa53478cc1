#pragma once
// The toRdf operation of the first engine: expansion, one node map and one
// blank-node numbering ("_:b0", ...) for the whole call, graphs in byte order.

#include <memory>

#include "json/json.hpp"
#include "jsonld/error.hpp"
#include "jsonld/rdf/term.hpp"

namespace quorv::document_loader {
class DocumentLoader;
class ContextCache;
}  // namespace quorv::document_loader

namespace quorv::jsonld {

class ProcessedContextCache;

// An expanded document to quads. Options read: "produceGeneralizedRdf",
// "rdfDirection".
JsonLdResult<rdf::Dataset> expanded_to_dataset(json::Json expanded, const json::Json& options);

// `input` is expanded with `options` unless "skipExpansion" is true. Without
// "format" the result is the JSON array of quads; with "application/n-quads"
// a string holding the sorted N-Quads document.
JsonLdResult<json::Json> to_rdf(const json::Json& input, const json::Json& options,
                                const std::shared_ptr<document_loader::DocumentLoader>& loader,
                                const std::shared_ptr<document_loader::ContextCache>& context_cache,
                                const std::shared_ptr<ProcessedContextCache>& processed = nullptr);

// The same after expansion: the dataset and the output step.
JsonLdResult<rdf::Dataset> to_dataset(
    const json::Json& input, const json::Json& options,
    const std::shared_ptr<document_loader::DocumentLoader>& loader,
    const std::shared_ptr<document_loader::ContextCache>& context_cache,
    const std::shared_ptr<ProcessedContextCache>& processed = nullptr);
JsonLdResult<json::Json> to_rdf_output(const rdf::Dataset& dataset, const json::Json& options);

}  // namespace quorv::jsonld
