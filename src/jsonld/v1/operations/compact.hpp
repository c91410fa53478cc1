#pragma once
// The compact operation of the first engine: expansion (unless the input is
// expanded already), compaction of every top-level item against one
// processed context, and the shape of the result with its "@context".

#include <optional>
#include <string>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "util/result.hpp"

namespace quorv::jsonld {

// Options read: skipExpansion, compactArrays, graph, base, processingMode
// (expansion reads its own from the same record). The context is processed
// once per call; a context that fails to process fails the call before any
// item.
JsonLdResult<json::Json> compact(const json::Json& input, const json::Json& context,
                                 const JsonLdOptions& options, const Session& session);
// The same with the options still in JSON (read once here).
JsonLdResult<json::Json> compact(const json::Json& input, const json::Json& context,
                                 const json::Json& options, const Session& session);

// What a host door runs on the first engine: absent options read as {}; a
// failure reads "compact failed: " followed by the error's display.
Result<json::Json, std::string> compact_task_first_engine(const json::Json& input,
                                                          const json::Json& context,
                                                          const std::optional<json::Json>& options,
                                                          const Session& session);

}  // namespace quorv::jsonld
