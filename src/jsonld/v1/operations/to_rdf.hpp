#pragma once
// The toRdf operation of the first engine: expansion, one node map and one
// blank-node numbering ("_:b0", ...) for the whole call, graphs in byte order.

#include <memory>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "rdf/term.hpp"

namespace quorv::jsonld {

// An expanded document to quads. Options read: produceGeneralizedRdf,
// rdfDirection.
JsonLdResult<rdf::Dataset> expanded_to_dataset(const json::Json& expanded,
                                               const JsonLdOptions& options);

// `input` is expanded with `options` unless skipExpansion. Without format
// the result is the JSON array of quads; with "application/n-quads" a string
// holding the sorted N-Quads document.
JsonLdResult<json::Json> to_rdf(const json::Json& input, const JsonLdOptions& options,
                                const Session& session);

// The same after expansion: the dataset and the output step.
JsonLdResult<rdf::Dataset> to_dataset(const json::Json& input, const JsonLdOptions& options,
                                      const Session& session);
JsonLdResult<json::Json> to_rdf_output(const rdf::Dataset& dataset, const JsonLdOptions& options);

class QuadSink;
// The same, handing each statement to `sink` as it is made.
JsonLdResult<void> to_sink(const json::Json& input, const JsonLdOptions& options,
                           const Session& session, QuadSink& sink);

// The same with the options still in JSON (read once here).
JsonLdResult<rdf::Dataset> expanded_to_dataset(const json::Json& expanded,
                                               const json::Json& options);
JsonLdResult<json::Json> to_rdf(const json::Json& input, const json::Json& options,
                                const Session& session);
JsonLdResult<json::Json> to_rdf_output(const rdf::Dataset& dataset, const json::Json& options);

}  // namespace quorv::jsonld
