#pragma once
// Internal: the per-loader cache of resolved remote contexts and of
// processing results. A result is reused only for the same source (the same
// resolved document or term definition, held alive by the key) applied to
// the same starting state (the same shared term table, protected set and
// previous context, equal scalar fields) with the same flags.
//
// Besides each session's cache there is one process-wide cache for what was
// made from embedded documents alone: its keys name their states by held
// pointers, and a state can only reach another session through it.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <variant>

#include "json/json.hpp"
#include "jsonld/context_limits.hpp"
#include "jsonld/v1/context/context.hpp"
#include "util/lru_cache.hpp"

namespace quorv::jsonld {

// What a processed context was made from: a resolved context document, or
// the term definition holding a scoped context. Compared by address.
using ProcessedSource = std::variant<std::shared_ptr<const json::Json>, TermPtr>;

struct ProcessedKey {
  ProcessedSource source;
  TermMap::Handle mappings;
  std::shared_ptr<const ProtectedSet> protected_terms;
  std::shared_ptr<const Context> previous;
  std::string processing_mode;
  std::optional<double> version;
  std::optional<std::string> direction;
  std::optional<std::string> base;
  std::optional<std::string> language;
  std::optional<json::Json> vocab;
  std::optional<std::string> options_base;
  std::optional<std::string> source_base;
  // The text of an inline definition importing `source`; empty otherwise.
  std::string content;
  unsigned flags = 0;

  bool operator==(const ProcessedKey& other) const;
};

struct ProcessedKeyHash {
  std::size_t operator()(const ProcessedKey& key) const noexcept;
};

}  // namespace quorv::jsonld

template <>
struct std::hash<quorv::jsonld::ProcessedKey> : quorv::jsonld::ProcessedKeyHash {};

namespace quorv::jsonld {

ProcessedKey make_processed_key(ProcessedSource source, const Context& state,
                                const ProcessingOptions& options,
                                const std::optional<std::string>& source_base, unsigned flags);

// A context document resolved from a URL: {"@context": ...} with its
// references made absolute, and the base it came with.
struct ResolvedDocument {
  std::shared_ptr<const json::Json> document;
  std::string base;
  // Served from the process's embedded documents (no caller document under
  // the URL).
  bool embedded = false;
};

class ProcessedContextCache {
 public:
  static constexpr std::size_t kDocumentCapacity = 256;
  static constexpr std::size_t kResultCapacity = 256;

  // `bytes`: the estimated size (Context::estimated_bytes) that the results
  // together, and the last results, may hold.
  explicit ProcessedContextCache(std::size_t documents = kDocumentCapacity,
                                 std::size_t results = kResultCapacity,
                                 std::size_t bytes = kProcessedCacheBytes)
      : bytes_(bytes), documents_(documents), results_(results, bytes), last_results_(64, bytes) {}

  std::optional<ResolvedDocument> document(const std::string& url);
  void store_document(const std::string& url, ResolvedDocument document);
  // Stores `document` unless one is held for `url` already; the held one.
  ResolvedDocument share_document(const std::string& url, ResolvedDocument document);

  std::optional<Context> result(const ProcessedKey& key);
  // Keeps a copy of `result` unless it is too large for the cache. No inverse
  // context is built for it: compaction builds (and keeps) its own by term
  // table, and an operation that only expands needs none.
  void store_result(ProcessedKey key, const Context& result);

  // The last state processed from the source at `source` (an address: a
  // state is only ever taken for an equal one, so a reused address is
  // harmless).
  std::optional<Context> last_result(const void* source);
  void set_last_result(const void* source, const Context& result);

  // Contexts processed (rather than taken from this cache) so far.
  std::size_t processed_count() const { return processed_.load(); }
  // The estimated bytes of the states held (results and last results).
  std::size_t held_bytes();

  // Whether every shared part of `state` (terms, protected set, previous
  // context) is the initial one or held by a result here: only a state that
  // came from this cache can meet the same key in another session.
  bool holds_state(const Context& state);

 private:
  std::atomic<std::size_t> processed_{0};
  const std::size_t bytes_;
  std::mutex mutex_;
  LruCache<std::string, ResolvedDocument> documents_;
  LruCache<ProcessedKey, Context> results_;
  LruCache<const void*, Context> last_results_;
};

// The process-wide cache of contexts processed from embedded documents
// alone, consulted after a session's own. Small: the embedded set is.
ProcessedContextCache& shared_processed_contexts();
// Whether the operation may use it: it has a cache of its own, and its loader
// and pinned contexts answer every embedded URL as any other session's would.
bool may_share(const ProcessingOptions& options);

}  // namespace quorv::jsonld
