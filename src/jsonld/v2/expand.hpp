#pragma once
// Expansion on the second engine.

#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "jsonld/v2/expansion/expand_document.hpp"
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/preparation.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2 {

// The expanded document as a JSON array, or the driver's message.
Result<json::Json, DriverError> expand_v2(const json::Json& input, const json::Json& options,
                                          const CallerContexts& contexts);
// The same with the caller's documents of a session.
Result<json::Json, DriverError> expand_v2(const json::Json& input, const json::Json& options,
                                          const jsonld::Session& session);
// The same over a loader already built (its processed contexts are kept).
Result<json::Json, DriverError> expand_v2(const json::Json& input,
                                          const jsonld::JsonLdOptions& options,
                                          const EngineLoader& loader);
Result<json::Json, DriverError> expand_v2(const json::Json& input, const json::Json& options,
                                          const EngineLoader& loader);

// The engine step: a loaded document under the options.
Result<expansion::ExpandedDocument, expansion::DocumentExpansionError> processor_expand_v2(
    const expansion::DocumentInput& document, const EngineLoader& loader,
    const ProcessorOptions& options);

json::Json expanded_document_to_json(const expansion::ExpandedDocument& document);
// The same, moving the texts out of `document`.
json::Json expanded_document_to_json(expansion::ExpandedDocument&& document);

// A list object directly inside a list.
bool has_list_of_lists(const json::Json& value);
Result<void, DriverError> check_list_of_lists(const json::Json& value);

}  // namespace quorv::jsonld_v2
