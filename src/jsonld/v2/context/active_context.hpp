#pragma once
// Active contexts, term definitions, the options and errors of context
// processing, and the environment a run carries.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "jsonld/context_limits.hpp"
#include "jsonld/v2/context/term_table.hpp"
#include "jsonld/v2/core/id.hpp"
#include "jsonld/v2/core/map_loader.hpp"
#include "jsonld/v2/syntax/context_syntax.hpp"
#include "jsonld/v2/syntax/keyword.hpp"
#include "util/lru_cache.hpp"

namespace quorv::jsonld_v2::compaction {
struct InverseContext;
}

namespace quorv::jsonld_v2::context {

using core::Id;
using syntax::Container;
using syntax::ContainerKind;
using syntax::Direction;
using syntax::Keyword;
using syntax::Nullable;

// An IRI mapping or the outcome of IRI expansion.
struct LdTerm {
  enum class Kind : std::uint8_t { Null, Id, Keyword };
  Kind kind = Kind::Null;
  Id id;
  Keyword keyword = Keyword::Base;

  static LdTerm null() { return {}; }
  static LdTerm of(Id id) { return LdTerm{Kind::Id, std::move(id), Keyword::Base}; }
  static LdTerm of(Keyword k) { return LdTerm{Kind::Keyword, {}, k}; }
  bool is_null() const { return kind == Kind::Null; }
  bool is_id() const { return kind == Kind::Id; }
  bool is_keyword() const { return kind == Kind::Keyword; }
  bool is_keyword(Keyword k) const { return kind == Kind::Keyword && keyword == k; }
  bool is_iri() const { return kind == Kind::Id && id.is_iri(); }
  // "" for null, the identifier's text, the keyword's text.
  std::string_view text() const;
  bool operator==(const LdTerm& o) const;
};

enum class Mode : std::uint8_t { JsonLd10, JsonLd11 };
enum class VocabPolicy : std::uint8_t { Allow, Ignore, Reject };

struct TermDefinition {
  std::optional<LdTerm> iri;
  bool prefix = false;
  bool is_protected = false;
  bool reverse_property = false;
  std::optional<std::string> base_url;
  std::shared_ptr<const syntax::ContextValue> context;
  Container container;
  Nullable<Direction> direction;
  std::optional<std::string> index;
  Nullable<std::string> language;
  std::optional<std::string> nest;
  std::optional<LdTerm> type_mapping;  // @id, @json, @none, @vocab or an IRI
  // Estimated size (definition_bytes), set where the definition is made;
  // not part of what it says.
  std::size_t bytes = 0;
};

// What the definition of `term` holds, in estimated bytes (context_limits.hpp;
// a scoped context is shared with the document it came from).
std::size_t definition_bytes(std::string_view term, const TermDefinition& definition);

// Equal as written: every field but `protected` and the base URL the
// definition was read under (the same definition in another context document).
bool equal_except_protected(const TermDefinition& a, const TermDefinition& b);
// Every field the same, the scoped context as written (member order too).
bool same_definition(const TermDefinition& a, const TermDefinition& b);

// Looked up by string_view without building a string.
struct TermHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return json::member_hash(s); }
};
using DefinitionMap = TermTable<std::shared_ptr<const TermDefinition>>;

// The inverse context of one active context: built on first use, at most
// once, and read without a lock afterwards. A copy starts empty.
class InverseContextCell {
 public:
  InverseContextCell() = default;
  InverseContextCell(const InverseContextCell&) {}
  InverseContextCell& operator=(const InverseContextCell&) {
    reset();
    return *this;
  }
  template <class Build>
  const compaction::InverseContext& get(Build&& build) const {
    if (auto* ready = ready_.load(std::memory_order_acquire)) return *ready;
    std::lock_guard<std::mutex> guard(lock_);
    if (auto* ready = ready_.load(std::memory_order_relaxed)) return *ready;
    value_ = build();
    ready_.store(value_.get(), std::memory_order_release);
    return *value_;
  }
  void reset() {
    ready_.store(nullptr, std::memory_order_relaxed);
    value_.reset();
  }

 private:
  mutable std::mutex lock_;
  mutable std::atomic<const compaction::InverseContext*> ready_{nullptr};
  mutable std::shared_ptr<const compaction::InverseContext> value_;
};

class ActiveContext {
 public:
  explicit ActiveContext(std::optional<std::string> base = std::nullopt)
      : base_iri(base), original_base_url(std::move(base)) {}

  std::optional<std::string> base_iri;
  std::optional<std::string> original_base_url;
  std::optional<Id> vocabulary;
  std::optional<std::string> default_language;
  std::optional<Direction> default_direction;
  std::shared_ptr<const ActiveContext> previous;
  std::optional<bool> type_definition;  // present: the "@type" definition, its protected flag
  // 0 for a context that nothing has been defined in; otherwise a number
  // no other content shares (cache keys).
  std::uint64_t serial = 0;
  InverseContextCell inverse;

  const TermDefinition* get(std::string_view term) const;
  // The same terms with the same definitions, and the same everything else
  // (the serial and the inverse context apart).
  bool same_content(const ActiveContext& other) const;
  // The shared definition itself, or null.
  std::shared_ptr<const TermDefinition> get_shared(std::string_view term) const;
  // The definition stored before, if any.
  std::shared_ptr<const TermDefinition> set(const std::string& term,
                                            std::shared_ptr<const TermDefinition> definition);
  bool any_protected() const;
  // What this state holds, in estimated bytes (context_limits.hpp): its
  // terms and mappings, and those of its previous context.
  std::size_t estimated_bytes() const;
  // Calls f(term, definition) once for every term defined here, in no
  // particular order.
  template <class F>
  void for_each_definition(F&& f) const {
    if (definitions_)
      for (const auto& [term, d] : *definitions_)
        if (!changes_ || !changes_->find(term)) f(term, d);
    if (changes_)
      for (const auto& [term, d] : *changes_)
        if (d) f(term, d);
  }
  // False when no term was ever defined here as an alias of `keyword` (true
  // may be stale after a removal): spares the lookup of most keys.
  bool may_alias(Keyword keyword) const {
    return (aliased_keywords_ >> static_cast<unsigned>(keyword)) & 1;
  }

  static std::uint64_t next_serial();

  // The shared table and the changes recorded over it; either may be null.
  const std::shared_ptr<DefinitionMap>& shared_table() const { return definitions_; }
  const std::shared_ptr<DefinitionMap>& change_table() const { return changes_; }

 private:
  void fold_changes();

  std::shared_ptr<DefinitionMap> definitions_;
  // A copy that changes a large shared table records its changes here (a
  // null definition: removed) instead of copying the table for each change;
  // they are folded in once they grow to half of it.
  std::shared_ptr<DefinitionMap> changes_;
  std::size_t term_bytes_ = 0;          // the terms' estimated size
  std::uint64_t aliased_keywords_ = 0;  // one bit per keyword
  static_assert(static_cast<unsigned>(Keyword::Vocab) < 64);
};

struct ProcessingOptions {
  Mode mode = Mode::JsonLd11;
  bool override_protected = false;
  bool propagate = true;
  VocabPolicy vocab_policy = VocabPolicy::Allow;
};

struct ContextProcessingError {
  enum class Kind {
    InvalidContextNullification,
    LoadingDocumentFailed,
    ProcessingModeConflict,
    InvalidContextEntry,
    InvalidImportValue,
    InvalidRemoteContext,
    InvalidBaseIri,
    InvalidVocabMapping,
    CyclicIriMapping,
    InvalidTermDefinition,
    KeywordRedefinition,
    InvalidProtectedValue,
    InvalidTypeMapping,
    InvalidReverseProperty,
    InvalidIriMapping,
    InvalidKeywordAlias,
    InvalidContainerMapping,
    InvalidScopedContext,
    ProtectedTermRedefinition,
    ContextLoadingFailed,
    ContextExtractionFailed,
    ForbiddenVocab,
    // Too many nested or loaded remote contexts.
    ContextOverflow,
  };
  Kind kind;
  core::DocumentLoadError loading{};
  std::optional<syntax::ContextExtractionError> extraction{};
  std::string display() const;
  jsonld::ErrorCode code() const;
};

struct ContextWarning {
  enum class Kind { KeywordLikeValue, MalformedIri };
  Kind kind;
  std::string text;
  std::string display() const;
};

// Receives warnings; the library drops them unless a caller installs one.
class WarningHandler {
 public:
  virtual ~WarningHandler() = default;
  virtual void warn(const ContextWarning& warning) = 0;
};

// Processed remote and scoped contexts, keyed by what the result depends on.
// A session's cache may read through to the process's (that of the embedded
// documents alone) after its own entries.
class ProcessedCache {
 public:
  // The states held are weighed whole (ActiveContext::estimated_bytes):
  // together at most `bytes`, and as much again for the last results.
  explicit ProcessedCache(std::size_t capacity = 1024, ProcessedCache* shared = nullptr,
                          std::size_t bytes = jsonld::kProcessedCacheBytes)
      : entries_(capacity, bytes), last_results_(64, bytes), shared_(shared) {}
  std::shared_ptr<const ActiveContext> get(const std::string& key);
  void put(std::string key, std::shared_ptr<const ActiveContext> value,
           std::shared_ptr<const syntax::ContextValue> keep_alive);

  // The last state processed from the remote context `iri` (an equal state
  // may stand for it, whatever it was applied to).
  std::shared_ptr<const ActiveContext> last_result(const std::string& iri);
  void set_last_result(const std::string& iri, std::shared_ptr<const ActiveContext> value);

  // Entries held here (not counting the process's).
  std::size_t size();
  // Their weights together, with those of the last results.
  std::size_t held_bytes();
  // The process's cache read after this one, or null.
  ProcessedCache* shared() const { return shared_; }
  // Whether a result held here has this serial: only such a state (or the
  // initial one) can meet the same key in another session.
  bool holds_serial(std::uint64_t serial);

 private:
  // `get`, reading through to the process's cache; `hash`: the key's, once
  // worked out.
  std::shared_ptr<const ActiveContext> find(const std::string& key,
                                            std::optional<std::size_t>& hash);

  struct Entry {
    std::string key;
    std::shared_ptr<const ActiveContext> value;
    std::shared_ptr<const syntax::ContextValue>
        keep_alive;  // the scoped context the key names by address
  };
  std::mutex lock_;
  // By the hash of the key, the key kept to compare: large states leave few
  // entries in a full cache, and a small table of strings is scanned key by
  // key instead of hashed. Keys of one hash share an entry.
  LruCache<std::size_t, Entry> entries_;
  LruCache<std::string, std::shared_ptr<const ActiveContext>> last_results_;
  ProcessedCache* shared_ = nullptr;
};

inline constexpr int kMaxRemoteNesting = 32;
inline constexpr int kMaxRemoteLoads = 1000;
// Scoped contexts processed per operation (cache hits are free): each may be
// kept, so their number bounds what one call holds.
inline constexpr int kMaxScopedProcessings = 1024;

// What one operation's context processing shares.
struct Environment {
  const core::MapLoader& loader;
  ProcessedCache* cache = nullptr;
  WarningHandler* warnings = nullptr;
  int loads = 0;               // loader calls so far (cache hits not counted)
  int scoped_processings = 0;  // the same for scoped contexts
  // Definitions and mappings made so far (context_limits.hpp).
  std::size_t created_bytes = 0;
  // Documents (or their processed forms) taken from the caller's documents
  // rather than the embedded ones: while it stays 0 for a result, the result
  // is what any session would make.
  int foreign_loads = 0;

  void warn(ContextWarning::Kind kind, std::string text) const {
    if (warnings) warnings->warn(ContextWarning{kind, std::move(text)});
  }
};

// The IRIs of the remote contexts being processed, newest first.
struct RemoteChain {
  std::string iri;  // normal form
  std::shared_ptr<const RemoteChain> tail;
  int depth = 1;
};
using RemoteContexts = std::shared_ptr<const RemoteChain>;

}  // namespace quorv::jsonld_v2::context
