#pragma once
// The first engine's document loader: answers a URL from its cache (embedded
// documents, then the caller's documents laid over them, then what it fetched),
// hands "did:" URLs to its DID resolver, refuses uncached URLs under the
// maker's schema prefix and fetches anything else over http(s).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "json/json.hpp"
#include "util/lru_cache.hpp"
#include "util/result.hpp"

namespace quorv::did_resolver {
class DidResolver;
}

namespace quorv::document_loader {

// 29 characters: "https://", the maker's schema host, "/".
inline constexpr std::string_view kMakerSchemaPrefix = "https://schema.quorv.example/";

// URL text (compared byte for byte) -> document (any JSON value).
using DocumentMap = std::unordered_map<std::string, json::Json>;

// A loader's document: shared and never changed, so a hit copies nothing.
using SharedDocument = std::shared_ptr<const json::Json>;

// The loader's answer: a JSON object with exactly "contextUrl" (null),
// "document" and "documentUrl" (the URL as passed), in this order.
using RemoteDocument = json::Json;
RemoteDocument make_remote_document(json::Json document, std::string_view url);

// A failed load carries one of the loader's texts.
struct LoadError {
  std::string message;
  // "failed to load. error: " and the message.
  std::string display() const;
};

using LoadResult = Result<RemoteDocument, LoadError>;

// The same answer without copying the document.
struct SharedRemoteDocument {
  SharedDocument document;
  std::string document_url;
};
using SharedLoadResult = Result<SharedRemoteDocument, LoadError>;

// Limits on remote fetches; the defaults are the library's.
struct FetchLimits {
  std::chrono::milliseconds connect_timeout{10'000};
  std::chrono::milliseconds total_timeout{30'000};  // the whole request, redirects included
  std::size_t max_body_bytes = 10u << 20;
  int max_redirects = 10;
  std::size_t max_fetched_documents = 256;  // oldest fetched entry dropped first
};

class DocumentLoader {
 public:
  // The caller's documents are laid over the embedded ones (shared by every
  // loader of the process, never copied).
  DocumentLoader(DocumentMap caller_documents, FetchLimits limits);
  DocumentLoader(const DocumentLoader&) = delete;
  DocumentLoader& operator=(const DocumentLoader&) = delete;

  // Turns one URL, used exactly as passed, into a RemoteDocument (holding a
  // copy of the document).
  LoadResult load_document(std::string_view url) const;
  // The same, sharing the loader's document.
  SharedLoadResult load_shared(std::string_view url) const;

  // Whether `url` is answered by an embedded document and no caller document
  // is laid over any embedded one: then what is made from embedded documents
  // alone is the same for every such loader.
  bool serves_embedded(std::string_view url) const;
  bool overrides_embedded() const { return overrides_embedded_; }
  // The caller's documents as given at construction (for the second engine).
  const DocumentMap& caller_documents() const { return *caller_documents_; }
  // How many times a loader document was copied into an answer.
  std::size_t document_copies() const { return copies_.load(); }
  const FetchLimits& limits() const { return limits_; }
  const std::shared_ptr<did_resolver::DidResolver>& did_resolver() const { return did_resolver_; }

  // What an unrecoverable fault during a cache write leaves behind: every
  // later read fails and stores are skipped.
  void mark_poisoned() const { poisoned_.store(true); }

 private:
  SharedDocument cached(std::string_view url, bool& poisoned) const;
  void store(const std::string& url, SharedDocument document) const;
  SharedLoadResult fetch(std::string_view url) const;

  std::shared_ptr<const DocumentMap> embedded_;
  std::shared_ptr<const DocumentMap> caller_documents_;
  bool overrides_embedded_ = false;
  mutable std::shared_mutex cache_lock_;
  mutable std::atomic<bool> poisoned_{false};
  mutable std::atomic<std::size_t> copies_{0};
  mutable std::unordered_map<std::string, SharedDocument> fetched_;
  mutable std::deque<std::string> fetched_order_;
  FetchLimits limits_;
  std::shared_ptr<did_resolver::DidResolver> did_resolver_;
};

// The caller's pinned context values and a small LRU of recent ones; the
// context resolution reads it before loading a URL. Empty as built.
class ContextCache {
 public:
  static constexpr std::size_t kRecentCapacity = 10;
  ContextCache() : recent_(kRecentCapacity) {}

  // A copy of the pinned value; else, from the recent entry (made most
  // recently used) when it is an object, its member named by the key.
  std::optional<json::Json> lookup(std::string_view key);

  void pin(std::string key, json::Json value);
  void remember(std::string key, json::Json value);
  // Nothing pinned or remembered.
  bool empty();

 private:
  std::mutex pinned_lock_;
  std::unordered_map<std::string, json::Json> pinned_;
  std::mutex recent_lock_;
  LruCache<std::string, json::Json> recent_;
};

struct LoaderHandles {
  std::shared_ptr<DocumentLoader> loader;
  std::shared_ptr<ContextCache> context_cache;
};

// A loader over the embedded documents with `contexts` laid over them, and
// its empty ContextCache. Never fails.
LoaderHandles new_document_loader(DocumentMap contexts = {}, FetchLimits limits = {});

// The same as loader.load_document(url).
LoadResult load_document(const DocumentLoader& loader, std::string_view url);

// The 36 embedded documents, URL -> parsed value (null for a text that does
// not read). A new map each call.
DocumentMap load_embedded_documents();
// The same, parsed once per process and shared.
const std::shared_ptr<const DocumentMap>& embedded_documents();

}  // namespace quorv::document_loader
