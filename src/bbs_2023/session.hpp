#pragma once
// The JSON-LD scope of one bbs-2023 call: a document loader over the embedded
// contexts and the caller's documents, with its caches.

#include <memory>

#include "document_loader/document_loader.hpp"
#include "jsonld/context/options.hpp"

namespace quorv::bbs_2023 {

class Session {
 public:
  explicit Session(document_loader::DocumentMap documents = {},
                   document_loader::FetchLimits limits = {});
  void fill(jsonld::JsonLdOptions& options) const;

 private:
  document_loader::LoaderHandles handles_;
  std::shared_ptr<jsonld::ProcessedContextCache> processed_;
};

}  // namespace quorv::bbs_2023
