/*
 * Creates the loader and caches of one session and shares ownership of them with the options it
 * fills.
 */
#include "jsonld/session.hpp"

#include <utility>

#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/context/processed_cache.hpp"

namespace quorv::jsonld {

Session::Session(document_loader::DocumentMap documents, document_loader::FetchLimits limits) {
  auto handles = document_loader::new_document_loader(std::move(documents), limits);
  loader_ = std::move(handles.loader);
  context_cache_ = std::move(handles.context_cache);
  processed_ = make_processed_context_cache();
}

void Session::fill(ProcessingOptions& options) const {
  options.document_loader = loader_;
  options.context_cache = context_cache_;
  options.processed_contexts = processed_;
}

std::shared_ptr<const jsonld_v2::SessionLoader> Session::second_engine_loader(
    const std::function<std::shared_ptr<const jsonld_v2::SessionLoader>()>& build) const {
  // The lock is held while `build` runs, so concurrent first callers get one loader. `build` must
  // not call back into this method, since the mutex is not recursive. A null result is not kept:
  // the next call builds again.
  std::lock_guard<std::mutex> guard(second_engine_lock_);
  if (!second_engine_loader_) second_engine_loader_ = build();
  return second_engine_loader_;
}

}  // namespace quorv::jsonld
