#pragma once
// The frame operation of the first engine: the frame's context processed,
// input and frame expanded, framed, each framed node compacted with the
// frame's context, the output shaped and its "@null" markers cleared.

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld {

// Options read here: base, processingMode, omitGraph,
// pruneBlankNodeIdentifiers, embed, explicit, requireAll, omitDefault; the
// whole record also goes to the input's expansion. The frame is expanded
// under the same record without expandContext, with isFrame and
// keepFreeFloatingNodes.
JsonLdResult<json::Json> frame_v1(const json::Json& input, const json::Json& frame,
                                  const JsonLdOptions& options, const Session& session);
// The same with the options still in JSON (read once here).
JsonLdResult<json::Json> frame_v1(const json::Json& input, const json::Json& frame,
                                  const json::Json& options, const Session& session);

}  // namespace quorv::jsonld
