#pragma once
// The flatten operation of the first engine: expansion, one node map with
// the named graphs folded in, nodes in identifier order, then (with a
// context) each node compacted under the compacted "@graph" key.

#include <optional>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld {

// `context` absent: the flattened array. Present (null included): an object
// with "@context" (unless the unwrapped context is null, {} or []) and the
// compacted nodes, always as an array. Options read here: base,
// processingMode; the whole record goes to expansion. compactArrays and
// graph have no effect.
JsonLdResult<json::Json> flatten(const json::Json& input, const std::optional<json::Json>& context,
                                 const JsonLdOptions& options, const Session& session);
// The same with the options still in JSON (read once here).
JsonLdResult<json::Json> flatten(const json::Json& input, const std::optional<json::Json>& context,
                                 const json::Json& options, const Session& session);

}  // namespace quorv::jsonld
