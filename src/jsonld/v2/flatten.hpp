#pragma once
// Flattening on the second engine.

#include <optional>

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "jsonld/v2/loader.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2 {

// The flattened node array in "@id" order; with a context, compacted.
Result<json::Json, DriverError> flatten_v2(const json::Json& input,
                                           const std::optional<json::Json>& context,
                                           const json::Json& options,
                                           const CallerContexts& contexts);
Result<json::Json, DriverError> flatten_v2(const json::Json& input,
                                           const std::optional<json::Json>& context,
                                           const jsonld::JsonLdOptions& options,
                                           const EngineLoader& loader);
Result<json::Json, DriverError> flatten_v2(const json::Json& input,
                                           const std::optional<json::Json>& context,
                                           const json::Json& options, const EngineLoader& loader);

// Stable: elements without a string "@id" first, then by its bytes.
void sort_nodes_by_id(json::Json& array);

}  // namespace quorv::jsonld_v2
