#pragma once
// The loader's DID resolver: a registry of per-method resolvers and an
// optional resolution cache. The library registers no method, so every
// uncached DID URL resolves to no document.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "did_resolver/did_url.hpp"
#include "json/json.hpp"
#include "util/result.hpp"

namespace quorv::document_loader {
class DocumentLoader;
}

namespace quorv::did_resolver {

struct DidResolution {
  std::optional<json::Json> did_document;
};

class DidResolver;

// Resolves one DID URL of one method; an error is a displayable text.
using DidMethodResolver = std::function<Result<DidResolution, std::string>(
    std::string_view url, const DidUrl& parsed, std::shared_ptr<DidResolver> resolver,
    const document_loader::DocumentLoader& loader)>;

class DidResolver : public std::enable_shared_from_this<DidResolver> {
 public:
  static std::shared_ptr<DidResolver> create();

  // The DID steps of loading a document: the resolved DID document, an empty
  // object when there is none, or "failed resolving did {url}: {cause}".
  Result<json::Json, std::string> resolve(std::string_view url,
                                          const document_loader::DocumentLoader& loader);

  // Hooks for hosts that bring their own methods; nothing in the library calls them.
  void add_method(std::string method, DidMethodResolver resolver);
  void enable_resolution_cache();

 private:
  DidResolver() = default;

  std::shared_mutex lock_;
  std::map<std::string, DidMethodResolver, std::less<>> methods_;
  std::optional<std::map<std::string, DidResolution, std::less<>>> resolution_cache_;
};

}  // namespace quorv::did_resolver
