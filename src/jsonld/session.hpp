#pragma once
// One caller scope of JSON-LD work (a facade call, a proof-suite call, a
// canonicalization, a host object): the document loader, its context cache,
// the first engine's processed-context cache and the second engine's loader,
// kept together so that every operation run in the scope shares them. Safe
// to use from several threads.

#include <functional>
#include <memory>
#include <mutex>

#include "document_loader/document_loader.hpp"

namespace quorv::jsonld {
struct ProcessingOptions;
class ProcessedContextCache;
}  // namespace quorv::jsonld

namespace quorv::jsonld_v2 {
struct SessionLoader;
}  // namespace quorv::jsonld_v2

namespace quorv::jsonld {

class Session {
 public:
  // `documents`: the caller's documents, laid over the embedded ones.
  explicit Session(document_loader::DocumentMap documents = {},
                   document_loader::FetchLimits limits = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Points the first engine's processing record at this session's loader,
  // context cache and processed-context cache.
  void fill(ProcessingOptions& options) const;

  document_loader::DocumentLoader& loader() const { return *loader_; }
  document_loader::ContextCache& context_cache() const { return *context_cache_; }
  ProcessedContextCache& processed_contexts() const { return *processed_; }
  // The caller's documents as given (for the second engine).
  const document_loader::DocumentMap& caller_documents() const {
    return loader_->caller_documents();
  }
  // The second engine's loader for this session, built by `build` on first
  // use and kept (its processed contexts are shared by later calls).
  std::shared_ptr<const jsonld_v2::SessionLoader> second_engine_loader(
      const std::function<std::shared_ptr<const jsonld_v2::SessionLoader>()>& build) const;

 private:
  std::shared_ptr<document_loader::DocumentLoader> loader_;
  std::shared_ptr<document_loader::ContextCache> context_cache_;
  std::shared_ptr<ProcessedContextCache> processed_;
  mutable std::mutex second_engine_lock_;
  mutable std::shared_ptr<const jsonld_v2::SessionLoader> second_engine_loader_;
};

}  // namespace quorv::jsonld
