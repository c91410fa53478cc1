#pragma once
// The frame operation of the first engine: the frame's context processed,
// input and frame expanded, framed, each framed node compacted with the
// frame's context, the output shaped and its "@null" markers cleared.

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld {

// Options read here: "base", "processingMode", "omitGraph",
// "pruneBlankNodeIdentifiers", "embed", "explicit", "requireAll",
// "omitDefault" (another JSON type counts as absent); the whole value also
// goes to the input's expansion. The frame is expanded with only "isFrame"
// and "keepFreeFloatingNodes".
JsonLdResult<json::Json> frame_v1(const json::Json& input, const json::Json& frame,
                                  const json::Json& options, Session& session);

// The engine the switch selects, read once per call: native framing on the
// second (a failure displays as its text, ": frame_native"; a fault inside
// it as its text, ": frame_native join"), `frame_v1` on the first.
JsonLdResult<json::Json> frame(const json::Json& input, const json::Json& frame,
                               const json::Json& options, Session& session);

}  // namespace quorv::jsonld
