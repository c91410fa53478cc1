#pragma once
// Compaction on the second engine.

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld_v2/driver_error.hpp"
#include "jsonld_v2/loader.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2 {

// The compacted document, or the driver's message.
Result<json::Json, DriverError> compact_v2(const json::Json& input, const json::Json& context,
                                           const json::Json& options,
                                           const CallerContexts& contexts);
// The same with the caller's documents of a session.
Result<json::Json, DriverError> compact_v2(const json::Json& input, const json::Json& context,
                                           const json::Json& options,
                                           const jsonld::Session& session);
// The same over a loader already built (its processed contexts are kept).
Result<json::Json, DriverError> compact_v2(const json::Json& input, const json::Json& context,
                                           const json::Json& options, const EngineLoader& loader);

}  // namespace quorv::jsonld_v2
