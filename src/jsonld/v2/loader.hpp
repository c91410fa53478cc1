#pragma once
// The second engine's document loading: the process-wide map of embedded
// contexts and the per-call loader with the caller's contexts laid over it.

#include <memory>
#include <string>

#include "document_loader/document_loader.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/map_loader.hpp"
#include "jsonld/v2/driver_error.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2 {

// URL text -> whole context document.
using CallerContexts = document_loader::DocumentMap;

// A loader with the cache of the contexts processed through it.
struct EngineLoader {
  std::shared_ptr<const core::MapLoader> map;
  std::shared_ptr<context::ProcessedCache> cache;
};

// Built once per process; never changed afterwards.
const EngineLoader& preloaded_documents();

// The preloaded loader itself when `contexts` is empty; else a loader of the
// caller's documents laid over the preloaded map (shared, not copied).
Result<EngineLoader, DriverError> build_document_loader(const CallerContexts& contexts);

// What a session keeps for this engine: its loader, built once from the
// session's caller documents, or the error building it gave.
struct SessionLoader {
  Result<EngineLoader, DriverError> built;
};

// The session's loader, built on first use and kept (or the error building
// it gave).
std::shared_ptr<const Result<EngineLoader, DriverError>> session_loader(
    const jsonld::Session& session);

// `InvalidIri("text")` with the text escaped.
std::string iri_error_debug(std::string_view text);

}  // namespace quorv::jsonld_v2
