/*
 * Resolves a DID URL by parsing it, trying the cache and then calling the function registered for
 * its method. A URL that does not parse or names an unregistered method gives an empty object, not
 * an error. One shared mutex guards both the method table and the cache.
 */
#include "did_resolver/did_resolver.hpp"

#include <mutex>

namespace quorv::did_resolver {

std::shared_ptr<DidResolver> DidResolver::create() {
  // make_shared cannot reach the private constructor.
  return std::shared_ptr<DidResolver>(new DidResolver());
}

void DidResolver::add_method(std::string method, DidMethodResolver resolver) {
  std::unique_lock guard(lock_);
  methods_[std::move(method)] = std::move(resolver);
}

void DidResolver::enable_resolution_cache() {
  std::unique_lock guard(lock_);
  if (!resolution_cache_) resolution_cache_.emplace();
}

Result<json::Json, std::string> DidResolver::resolve(
    std::string_view url, const document_loader::DocumentLoader& loader) {
  auto self = shared_from_this();
  auto answer = [](const DidResolution& r) -> json::Json {
    return r.did_document ? *r.did_document : json::Json::object();
  };

  auto parsed = parse_did_url(url);
  if (!parsed) return answer(DidResolution{});

  // Only the exact value "true" skips the lookup. The result is still stored, under the whole URL
  // including this parameter.
  bool no_cache = false;
  if (parsed->params) {
    auto it = parsed->params->find("no-cache");
    no_cache = it != parsed->params->end() && it->second == "true";
  }

  DidResolution resolution;
  {
    std::shared_lock read(lock_);
    if (!no_cache && resolution_cache_ && !resolution_cache_->empty()) {
      auto hit = resolution_cache_->find(url);
      if (hit != resolution_cache_->end()) return answer(hit->second);
    }
    auto method = methods_.find(parsed->method);
    if (method == methods_.end()) return answer(DidResolution{});
    // The shared lock is held during this call, so the method function must not call add_method or
    // enable_resolution_cache on this resolver.
    auto result = method->second(url, *parsed, self, loader);
    if (!result) {
      return make_err("failed resolving did " + std::string(url) + ": " + result.error());
    }
    resolution = std::move(result).value();
    // A result without a document is not cached, so the next call asks the method again.
    if (!resolution.did_document || !resolution_cache_) return answer(resolution);
  }
  // Not an atomic upgrade: a concurrent store of the same URL may land first.
  std::unique_lock write(lock_);
  if (resolution_cache_) (*resolution_cache_)[std::string(url)] = resolution;
  return answer(resolution);
}

}  // namespace quorv::did_resolver
