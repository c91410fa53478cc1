/*
 * Sets up a document loader and a cache of processed contexts once; `fill` then hands them to
 * JSON-LD options, so several calls can share one cache.
 */
#include "bbs_2023/session.hpp"

namespace quorv::bbs_2023 {

Session::Session(document_loader::DocumentMap documents, document_loader::FetchLimits limits)
    : handles_(document_loader::new_document_loader(std::move(documents), limits)),
      processed_(jsonld::make_processed_context_cache()) {}

void Session::fill(jsonld::JsonLdOptions& options) const {
  options.document_loader = handles_.loader;
  options.context_cache = handles_.context_cache;
  options.processed_contexts = processed_;
}

}  // namespace quorv::bbs_2023
