#pragma once
// One caller scope of the first JSON-LD engine (a facade call, a proof-suite
// call, a canonicalization, a host object): the document loader, its context
// cache and the processed-context cache, kept together so that every
// operation run in the scope shares them. Safe to use from several threads.

#include <functional>
#include <memory>
#include <mutex>

#include "document_loader/document_loader.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld {

class Session {
 public:
  // `documents`: the caller's documents, laid over the embedded ones.
  explicit Session(document_loader::DocumentMap documents = {},
                   document_loader::FetchLimits limits = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Points the options' loader, context cache and processed-context cache
  // at this session's.
  void fill(JsonLdOptions& options) const;

  document_loader::DocumentLoader& loader() const { return *loader_; }
  document_loader::ContextCache& context_cache() const { return *context_cache_; }
  ProcessedContextCache& processed_contexts() const { return *processed_; }
  // The caller's documents as given (for the second engine).
  const document_loader::DocumentMap& caller_documents() const {
    return loader_->caller_documents();
  }
  // The second engine's loader for this session, built by `build` on first
  // use and kept (its processed contexts are shared by later calls).
  std::shared_ptr<const void> second_engine_loader(
      const std::function<std::shared_ptr<const void>()>& build) const;

 private:
  std::shared_ptr<document_loader::DocumentLoader> loader_;
  std::shared_ptr<document_loader::ContextCache> context_cache_;
  std::shared_ptr<ProcessedContextCache> processed_;
  mutable std::mutex second_engine_lock_;
  mutable std::shared_ptr<const void> second_engine_loader_;
};

}  // namespace quorv::jsonld
