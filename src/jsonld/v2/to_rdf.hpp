#pragma once
// Conversion to RDF on the second engine: the N-Quads text of toRdf and the
// statements that canonicalization takes.

#include <functional>
#include <string>

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v2/core/node_map.hpp"
#include "jsonld/v2/core/rdf_quads.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "jsonld/v2/expansion/expand_document.hpp"
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/preparation.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2 {

// Statements in generation order, repeats kept; ends with "\n" unless empty.
Result<std::string, DriverError> to_rdf_v2(const json::Json& input, const json::Json& options,
                                           const CallerContexts& contexts);
Result<std::string, DriverError> to_rdf_v2(const json::Json& input,
                                           const jsonld::JsonLdOptions& options,
                                           const EngineLoader& loader);
Result<std::string, DriverError> to_rdf_v2(const json::Json& input, const json::Json& options,
                                           const EngineLoader& loader);

// The preparation (members in document order), every node given an id,
// then every statement to `sink`.
Result<void, DriverError> generate_statements_v2(const json::Json& input,
                                                 const jsonld::JsonLdOptions& options,
                                                 const EngineLoader& loader,
                                                 const std::function<void(core::RdfQuad&&)>& sink);
Result<void, DriverError> generate_statements_v2(const json::Json& input, const json::Json& options,
                                                 const EngineLoader& loader,
                                                 const std::function<void(core::RdfQuad&&)>& sink);

// One N-Quads line without its line feed.
std::string write_quad_v2(const core::RdfQuad& quad);

}  // namespace quorv::jsonld_v2
