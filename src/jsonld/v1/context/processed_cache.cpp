/*
 * Builds the keys under which processed contexts are remembered, and implements the locked stores
 * that hold resolved documents, results per key and the last result per source address. A key
 * combines the source with the starting state, options and flags; lookups hash a part of it and
 * then compare it whole. One mutex guards the three stores, and lookups hand out copies, so
 * nothing returned points into an entry that another thread may evict. Copying and weighing a
 * context happen before the lock is taken, to keep the locked stretch short.
 */
#include "jsonld/v1/context/processed_cache.hpp"

#include "document_loader/document_loader.hpp"
#include "jsonld/v1/context/options.hpp"

namespace quorv::jsonld {

std::shared_ptr<ProcessedContextCache> make_processed_context_cache() {
  return std::make_shared<ProcessedContextCache>();
}

// The loader is tested for null before it is asked about overrides. A context cache that is absent
// or empty passes; a single pinned context rules sharing out.
bool may_share(const ProcessingOptions& options) {
  return options.processed_contexts && options.foreign_sources && options.document_loader &&
         !options.document_loader->overrides_embedded() &&
         (!options.context_cache || options.context_cache->empty());
}

ProcessedContextCache& shared_processed_contexts() {
  // A few states per embedded document is plenty; outside input only churns it.
  // Never destroyed: threads may still use it while the process exits.
  static auto& cache = *new ProcessedContextCache(64, 128, kProcessedCacheBytes);
  return cache;
}

namespace {

const void* address_of(const ProcessedSource& source) {
  return std::visit([](const auto& owner) -> const void* { return owner.get(); }, source);
}

}  // namespace

// Pointer members compare by address, so two equal term tables built separately give different
// keys. The content text, possibly long, comes last and is reached when all else matches.
bool ProcessedKey::operator==(const ProcessedKey& o) const {
  return source == o.source && mappings == o.mappings && protected_terms == o.protected_terms &&
         previous == o.previous && flags == o.flags && processing_mode == o.processing_mode &&
         version == o.version && direction == o.direction && base == o.base &&
         language == o.language && vocab == o.vocab && options_base == o.options_base &&
         source_base == o.source_base && content == o.content;
}

// Leaves out several compared fields, which costs collisions but not correctness: keys differing
// just in language hash alike and operator== separates them. A field mixed in here must also be
// compared there, or equal keys could hash differently.
std::size_t ProcessedKeyHash::operator()(const ProcessedKey& k) const noexcept {
  std::size_t h = std::hash<const void*>{}(address_of(k.source));
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>{}(k.mappings.get()));
  mix(std::hash<const void*>{}(k.protected_terms.get()));
  mix(std::hash<const void*>{}(k.previous.get()));
  mix(k.flags);
  if (k.base) mix(std::hash<std::string>{}(*k.base));
  if (!k.content.empty()) mix(std::hash<std::string>{}(k.content));
  return h;
}

// Leaves content empty, so a caller with an inline definition has to fill it in before using the
// key.
ProcessedKey make_processed_key(ProcessedSource source, const Context& state,
                                const ProcessingOptions& options,
                                const std::optional<std::string>& source_base, unsigned flags) {
  ProcessedKey key;
  key.source = std::move(source);
  key.mappings = state.mappings.handle();
  key.protected_terms = state.protected_terms;
  key.previous = state.previous_context;
  key.processing_mode = state.processing_mode;
  key.version = state.version;
  key.direction = state.direction;
  key.base = state.base;
  key.language = state.language;
  key.vocab = state.vocab;
  key.options_base = options.base;
  key.source_base = source_base;
  key.flags = flags;
  return key;
}

std::optional<ResolvedDocument> ProcessedContextCache::document(const std::string& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ResolvedDocument* found = documents_.get(url)) return *found;
  return std::nullopt;
}

void ProcessedContextCache::store_document(const std::string& url, ResolvedDocument document) {
  std::lock_guard<std::mutex> lock(mutex_);
  documents_.put(url, std::move(document));
}

// Lookup and insertion share one lock, so if two threads resolve the same URL, the second gets the
// first one's document. Both then build keys with the same source address and can reuse each
// other's results.
ResolvedDocument ProcessedContextCache::share_document(const std::string& url,
                                                       ResolvedDocument document) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ResolvedDocument* found = documents_.get(url)) return *found;
  documents_.put(url, document);
  return document;
}

std::optional<Context> ProcessedContextCache::result(const ProcessedKey& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Context* found = results_.get(key)) return *found;
  return std::nullopt;
}

std::optional<Context> ProcessedContextCache::last_result(const void* source) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Context* found = last_results_.get(source)) return *found;
  return std::nullopt;
}

void ProcessedContextCache::set_last_result(const void* source, const Context& result) {
  const std::size_t weight = result.estimated_bytes();
  std::lock_guard<std::mutex> lock(mutex_);
  last_results_.put(source, result, weight);
}

void ProcessedContextCache::store_result(ProcessedKey key, const Context& result) {
  // Counts every call, even if the entry is then too large to be kept.
  processed_.fetch_add(1);
  Context copy = result;
  // The entry holds the state and the key's text alone, as its weight says.
  copy.inverse.reset();
  copy.fast_curie_map.reset();
  // Must be computed before the key is moved into the store, since it reads the key's content.
  const std::size_t weight = copy.estimated_bytes() + key.content.size();
  std::lock_guard<std::mutex> lock(mutex_);
  results_.put(std::move(key), std::move(copy), weight);
}

}  // namespace quorv::jsonld

namespace quorv::jsonld {

// Each store has the full byte limit to itself, so this sum can exceed bytes_.
std::size_t ProcessedContextCache::held_bytes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return results_.weight() + last_results_.weight();
}

bool ProcessedContextCache::holds_state(const Context& state) {
  const bool initial_terms = state.mappings.identity() == TermMap().identity();
  if (initial_terms && !state.protected_terms && !state.previous_context) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  // Parts that are initial or null count as held from the start. The others may be matched by
  // different entries: one result can supply the terms and another the protected set.
  bool terms = initial_terms, protected_terms = !state.protected_terms,
       previous = !state.previous_context;
  results_.for_each([&](const ProcessedKey&, const Context& held) {
    terms = terms || held.mappings.identity() == state.mappings.identity();
    protected_terms = protected_terms || held.protected_terms == state.protected_terms;
    previous = previous || held.previous_context == state.previous_context;
  });
  return terms && protected_terms && previous;
}

}  // namespace quorv::jsonld
