/*
 * Serves requests through load_shared: cached() searches the document sources under a shared lock,
 * and on a miss the form of the URL picks the DID resolver, a refusal or a fetch. Fetched
 * documents enter the loader's cache, while DID results are handed back without being stored
 * there. Documents travel as shared pointers to const values until load_document copies one into
 * its answer. ContextCache is built beside the loader, whose methods do not use it.
 */
#include "document_loader/document_loader.hpp"

#include <algorithm>
#include <exception>

#include "did_resolver/did_resolver.hpp"
#include "document_loader/shared_fetch.hpp"

namespace quorv::document_loader {

RemoteDocument make_remote_document(json::Json document, std::string_view url) {
  RemoteDocument out = json::Json::object();
  out["contextUrl"] = nullptr;
  out["document"] = std::move(document);
  out["documentUrl"] = std::string(url);
  return out;
}

std::string LoadError::display() const { return "failed to load. error: " + message; }

DocumentLoader::DocumentLoader(DocumentMap caller_documents, FetchLimits limits)
    : embedded_(embedded_documents()),
      caller_documents_(std::make_shared<const DocumentMap>(std::move(caller_documents))),
      limits_(limits),
      did_resolver_(did_resolver::DidResolver::create()) {
  // One URL present in both maps is enough to make serves_embedded answer false for every URL.
  for (const auto& entry : *caller_documents_)
    if (embedded_->count(entry.first)) overrides_embedded_ = true;
}

namespace {

// A document inside an immutable map, kept alive by the map.
SharedDocument find_in(const std::shared_ptr<const DocumentMap>& map, std::string_view url) {
  auto it = map->find(std::string(url));
  if (it == map->end()) return nullptr;
  // The pointer refers to the entry but shares ownership of the whole map, so it stays valid after
  // the loader is gone.
  return SharedDocument(map, &it->second);
}

}  // namespace

SharedDocument DocumentLoader::cached(std::string_view url, bool& poisoned) const {
  std::shared_lock guard(cache_lock_);
  // Reported apart from a miss, because a miss would lead on to resolving or fetching.
  if (poisoned_.load()) {
    poisoned = true;
    return nullptr;
  }
  poisoned = false;
  // Asking the caller's map first is what lets its documents hide embedded ones with the same URL.
  if (SharedDocument mine = find_in(caller_documents_, url)) return mine;
  if (SharedDocument embedded = find_in(embedded_, url)) return embedded;
  auto it = fetched_.find(std::string(url));
  return it == fetched_.end() ? nullptr : it->second;
}

bool DocumentLoader::serves_embedded(std::string_view url) const {
  if (overrides_embedded_ || poisoned_.load()) return false;
  return embedded_->count(std::string(url)) != 0;
}

void DocumentLoader::store(const std::string& url, SharedDocument document) const {
  std::unique_lock guard(cache_lock_);
  if (poisoned_.load()) return;
  try {
    auto [it, inserted] = fetched_.insert_or_assign(url, std::move(document));
    (void)it;
    // Only a new URL joins the queue, so replacing a document keeps its old place. With a limit of
    // 2, storing a, b, a, c drops a.
    if (inserted) fetched_order_.push_back(url);
    // With a limit of 0 the new entry is dropped at once, yet fetch() still returns its own
    // reference.
    while (fetched_order_.size() > limits_.max_fetched_documents) {
      fetched_.erase(fetched_order_.front());
      fetched_order_.pop_front();
    }
  } catch (...) {
    // A half-done write leaves the cache unusable, as a poisoned lock would.
    poisoned_.store(true);
    throw;
  }
}

SharedLoadResult DocumentLoader::load_shared(std::string_view url) const {
  bool poisoned = false;
  SharedDocument hit = cached(url, poisoned);
  if (poisoned) {
    return make_err(LoadError{"lock poisoned: poisoned lock: another task failed inside"});
  }
  if (hit) return SharedRemoteDocument{std::move(hit), std::string(url)};

  if (url.size() >= 4 && url.substr(0, 4) == "did:") {
    auto doc = did_resolver_->resolve(url, *this);
    if (!doc) return make_err(LoadError{std::move(doc).error()});
    return SharedRemoteDocument{std::make_shared<const json::Json>(std::move(doc).value()),
                                std::string(url)};
  }

  if (url.size() >= kMakerSchemaPrefix.size() &&
      url.substr(0, kMakerSchemaPrefix.size()) == kMakerSchemaPrefix) {
    return make_err(LoadError{"Attempted to remote load context: " + std::string(url) +
                              ". Please add this schema to the local cache."});
  }

  return fetch(url);
}

LoadResult DocumentLoader::load_document(std::string_view url) const {
  SharedRemoteDocument shared = QUORV_TRY(load_shared(url));
  copies_.fetch_add(1);
  // The by-value parameter copies the const document, so changes to the answer do not reach the
  // cached one.
  return make_remote_document(*shared.document, shared.document_url);
}

SharedLoadResult DocumentLoader::fetch(std::string_view url) const {
  // No cache lock is held while fetching, so other lookups go on. Two threads that miss on the
  // same URL may both store it, and the later store replaces the earlier.
  auto fetched = fetch_shared(url, limits_);
  if (!fetched) return make_err(LoadError{std::move(fetched).error()});
  SharedDocument document = std::move(fetched).value();
  store(std::string(url), document);
  return SharedRemoteDocument{std::move(document), std::string(url)};
}

LoadResult load_document(const DocumentLoader& loader, std::string_view url) {
  return loader.load_document(url);
}

LoaderHandles new_document_loader(DocumentMap contexts, FetchLimits limits) {
  LoaderHandles out;
  out.loader = std::make_shared<DocumentLoader>(std::move(contexts), limits);
  out.context_cache = std::make_shared<ContextCache>();
  return out;
}

std::optional<json::Json> ContextCache::lookup(std::string_view key) {
  std::string k(key);
  {
    // This lock is released before the recent one is taken; the two are never held together, so
    // they need no locking order.
    std::lock_guard guard(pinned_lock_);
    auto it = pinned_.find(k);
    if (it != pinned_.end()) return it->second;
  }
  std::lock_guard guard(recent_lock_);
  json::Json* value = recent_.get(k);
  // A recent entry must wrap its value under its own key: after remember("k", {"k": 5}) the lookup
  // gives 5, after remember("k", 5) nothing.
  if (value == nullptr || !value->is_object()) return std::nullopt;
  auto member = value->find(k);
  if (member == value->end()) return std::nullopt;
  return *member;
}

void ContextCache::pin(std::string key, json::Json value) {
  std::lock_guard guard(pinned_lock_);
  pinned_.insert_or_assign(std::move(key), std::move(value));
}

void ContextCache::remember(std::string key, json::Json value) {
  std::lock_guard guard(recent_lock_);
  recent_.put(std::move(key), std::move(value));
}

}  // namespace quorv::document_loader

namespace quorv::document_loader {

// The two stores are checked one after the other, so a value pinned between the checks can go
// unseen.
bool ContextCache::empty() {
  {
    std::lock_guard<std::mutex> guard(pinned_lock_);
    if (!pinned_.empty()) return false;
  }
  std::lock_guard<std::mutex> guard(recent_lock_);
  return recent_.size() == 0;
}

}  // namespace quorv::document_loader
