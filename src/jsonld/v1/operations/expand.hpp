#pragma once
// The expand operation of the first engine: options, loading a document
// given by URL, the initial contexts, expansion and the array result.

#include <memory>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld {

// `input`: the document, or (a string) the URL of one. Options read:
// keepFreeFloatingNodes, isFrame, processingMode, expandContext, base.
// The result is always an array. Documents and contexts come through the
// session, which keeps what was processed for its later operations.
// `observer`, when given, watches the expansion (see ExpansionObserver).
JsonLdResult<json::Json> expand(const json::Json& input, const JsonLdOptions& options,
                                const Session& session, ExpansionObserver* observer = nullptr);
// The same for the operations that write what they make from it as a document
// to be read again: a node that names nothing keeps the keyword-like text of
// its "@id" (ProcessingOptions::keep_unnamed_ids).
JsonLdResult<json::Json> expand_to_write(const json::Json& input, const JsonLdOptions& options,
                                         const Session& session);
// The same with the options still in JSON (read once here).
JsonLdResult<json::Json> expand(const json::Json& input, const json::Json& options,
                                const Session& session, ExpansionObserver* observer = nullptr);

}  // namespace quorv::jsonld
