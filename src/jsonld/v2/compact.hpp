#pragma once
// Compaction on the second engine.

#include <optional>
#include <string>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v2/compaction/compact_document.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/preparation.hpp"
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
                                           const jsonld::JsonLdOptions& options,
                                           const EngineLoader& loader);
Result<json::Json, DriverError> compact_v2(const json::Json& input, const json::Json& context,
                                           const json::Json& options, const EngineLoader& loader);

// The compaction settings of a call's options; `context_base` resolves the
// context's own relative references. Without a "base" option no IRI is made
// relative.
compaction::DocumentCompaction compaction_settings(const ProcessorOptions& options,
                                                   std::optional<std::string> context_base);

}  // namespace quorv::jsonld_v2
