#pragma once
// Canonicalization on the second engine: its statements, each once, through
// RDFC-1.0.

#include <string>

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "jsonld/v2/loader.hpp"
#include "rdf/term.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2 {

Result<std::string, DriverError> canonize_v2(const json::Json& input, const json::Json& options,
                                             const CallerContexts& contexts);
Result<std::string, DriverError> canonize_v2(const json::Json& input,
                                             const jsonld::JsonLdOptions& options,
                                             const EngineLoader& loader);
Result<std::string, DriverError> canonize_v2(const json::Json& input, const json::Json& options,
                                             const EngineLoader& loader);

// The distinct statements in first-occurrence order.
Result<rdf::Dataset, DriverError> to_rdf_quads_v2(const json::Json& input,
                                                  const jsonld::JsonLdOptions& options,
                                                  const EngineLoader& loader);
Result<rdf::Dataset, DriverError> to_rdf_quads_v2(const json::Json& input,
                                                  const json::Json& options,
                                                  const EngineLoader& loader);

// The options the canonicalizer reads: "format" N-Quads, "algorithm"
// RDFC-1.0 unless given.
json::Json canonicalizer_options(const json::Json& options);

}  // namespace quorv::jsonld_v2
