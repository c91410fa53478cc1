#pragma once
// Framing on the second engine with its own rules: the input expanded and
// mapped on this engine, the frame expanded by the first, the selected
// nodes embedded, compacted with the frame's context and given defaults.

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2 {

// Options read: base, processingMode, specVersion, omitGraph, expandContext,
// rdfDirection, produceGeneralizedRdf, compactArrays.
// The session's loader expands the frame; its caller documents feed this
// engine's loader.
Result<json::Json, DriverError> frame_native(const json::Json& input, const json::Json& frame,
                                             const jsonld::JsonLdOptions& options,
                                             const jsonld::Session& session);
// The same with the options still in JSON (read once here).
Result<json::Json, DriverError> frame_native(const json::Json& input, const json::Json& frame,
                                             const json::Json& options,
                                             const jsonld::Session& session);

}  // namespace quorv::jsonld_v2
