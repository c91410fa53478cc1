/*
 * Applies a local context to an active context, entry by entry, and expands IRIs against the
 * resulting state. Processor::process copies the state it is given; a remote IRI is loaded and
 * goes through process again, while a definition goes to process_definition, which settles the
 * import, base, vocabulary, language and direction before its terms. define and expand_iri call
 * each other, so that a term is defined as soon as another needs it, and the map of definition
 * states catches cycles. Cache keys name a state by its serial, so changed content must end with a
 * fresh serial. Nested processors share one Environment and its counters.
 */
#include "jsonld/v2/context/process_context.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "json/json.hpp"

#include "util/iri.hpp"
#include "util/iri_equality.hpp"
#include "util/unicode_case.hpp"

namespace quorv::jsonld_v2::context {

using syntax::ContextDefinition;
using syntax::ContextEntry;
using syntax::ContextValue;
using syntax::TermBinding;
using EK = ContextProcessingError::Kind;

namespace {

// Depth of process calls inside one another on one thread. Scoped contexts within scoped contexts
// recurse on the native stack, and this bound turns runaway nesting into ContextOverflow.
inline constexpr int kMaxProcessingNesting = 256;

ContextProcessingError fail(EK kind) { return ContextProcessingError{kind}; }

// Counts `bytes` made by context processing against the operation's bound;
// false past it. A test rather than a result: it runs for every definition.
bool count_created(Environment& env, std::size_t bytes) {
  // The sum is raised before the test, so bytes that went past the bound stay counted and later
  // calls with the same environment fail too.
  env.created_bytes += bytes;
  return env.created_bytes <= jsonld::kMaxCreatedContextBytes;
}

// A loose test: some ':' comes before the first '/', '?' or '#'. "a:b" passes and so does ":b",
// while "a/b:c" does not. has_scheme_form is the strict one.
bool has_scheme(std::string_view text) {
  for (char c : text) {
    if (c == ':') return true;
    if (c == '/' || c == '?' || c == '#') return false;
  }
  return false;
}

// The text of the scheme part looks like one: a letter, then letters,
// digits, "+", "-" or ".".
bool has_scheme_form(std::string_view text) {
  // The part before the first ':' must not be empty: "ex:a" passes, ":a" and "1x:a" fail. What
  // follows the colon is not looked at.
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!alpha(text[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    char c = text[i];
    if (!(alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
  }
  return true;
}

// Decides whether a simple term may serve as a prefix: a mapping ending in '#' or '/' can have a
// suffix appended. Blank node identifiers pass whatever their last character, keywords and null do
// not.
bool ends_with_gen_delim(const LdTerm& t) {
  if (!t.is_id()) return false;
  if (t.id.is_blank()) return true;
  if (t.id.text.empty()) return false;
  char c = t.id.text.back();
  return c == ':' || c == '/' || c == '?' || c == '#' || c == '[' || c == ']' || c == '@';
}

std::string lower(std::string_view s) { return unicode::to_lower(s); }

// A context definition seen together with the one it imports.
struct Merged {
  // Both pointers are borrowed. `imported` is null when the definition imports nothing, and
  // process_definition keeps the imported value alive for as long as this is used.
  const ContextDefinition* local;
  const ContextDefinition* imported;

  template <class F>
  auto pick(F f) const -> decltype(f(*local)) {
    // What counts is whether the local definition states the entry, not what it states. A local
    // "@language" of null is present, so it hides an imported "en" instead of letting it through.
    auto v = f(*local);
    if (v || !imported) return v;
    return f(*imported);
  }
  // The same precedence for terms: a local binding replaces the imported one whole, their fields
  // are not mixed.
  const TermBinding* binding(std::string_view key) const {
    if (auto* b = local->binding(key)) return b;
    return imported ? imported->binding(key) : nullptr;
  }
};

// A term missing from the map has not been started. Meeting one that is InProgress means its
// definition depends on itself.
enum class DefState : std::uint8_t { InProgress, Done };

class Processor;

// The state of one context definition's terms.
struct DefineScope {
  // Apart from the map and the flag this is references into the frame of process_definition, so a
  // scope must not outlive that call. The map is held by value and swapped into an inner scope
  // when a term is defined on demand.
  Processor& processor;
  ActiveContext& active;
  const Merged& local;
  std::unordered_map<std::string, DefState> defined;
  const RemoteContexts& chain;
  const std::optional<std::string>& base_url;
  bool is_protected;
};

// What one context processing has met so far, its validations included.
struct Met {
  // Remote contexts (normal form): validating a scoped context passes over
  // one met before, as the standard's list of remote contexts does.
  std::unordered_set<std::string> remote;
  // Scoped contexts naming remote contexts or imports, validated once each
  // (by text and base): terms sharing one cost one validation.
  std::unordered_set<std::string> scoped;
};

// The text a definition importing a context is cached by: the import and
// the definition as written.
std::string definition_text(const ContextDefinition& definition) {
  return json::to_string(syntax::to_json(syntax::context_definition_to_json(definition)));
}

// A scoped context that names remote contexts or imports is validated once
// per processing: its text with the base it is read against. Empty for one
// that names neither, whose check costs what it holds.
std::string validated_once_key(const ContextValue& scoped, const std::optional<std::string>& base) {
  // An entry counts if it is a remote reference or a definition with an import. These are the ones
  // whose check may load documents.
  bool names = false;
  for (const ContextEntry& e : scoped.entries)
    names = names || e.kind == ContextEntry::Kind::IriRef ||
            (e.kind == ContextEntry::Kind::Definition && e.definition->import);
  if (!names) return {};
  // "\x01" stands for a missing base, which keeps it apart from a base that is present but empty.
  // The base belongs in the key because the same relative reference names another document under
  // another base.
  std::string key = base.value_or("\x01");
  key.push_back('\x1f');
  key += json::to_string(syntax::to_json(syntax::context_to_json(scoped)));
  return key;
}

class Processor {
 public:
  // A validating processor (`validating`) checks a scoped context where its
  // term is defined: it neither reads nor fills the cache of remote contexts.
  Processor(Environment& env, bool validating, Met* met = nullptr)
      : env_(env), use_cache_(!validating), met_(met ? met : &own_met_) {}

  // `own_serial`: the result starts from a serial of its own, not the one of
  // `active` (a state halfway through a definition).
  ProcessResult process(const ActiveContext& active, const ContextValue& local,
                        const std::optional<std::string>& base_url, const RemoteContexts& chain,
                        const ProcessingOptions& options, bool own_serial = false);

  Result<void, ContextProcessingError> define(DefineScope& scope, const std::string& term,
                                              const ProcessingOptions& options);
  // The steps after the IRI mapping, the same for reverse properties.
  // `colon`, `has_slash`: where the term has its first ':' and whether it has a '/'.
  Result<void, ContextProcessingError> finish_definition(
      DefineScope& scope, const std::string& term, std::size_t colon, bool has_slash,
      std::shared_ptr<TermDefinition>& def, const syntax::ExpandedTermDefinition& value,
      std::shared_ptr<const TermDefinition>& previous, const ProcessingOptions& options);

  Result<IriOutcome, ContextProcessingError> expand_iri(DefineScope& scope,
                                                        const std::string& value,
                                                        const ProcessingOptions& options);

  // Held by reference: a validating processor made halfway through a definition adds to the same
  // load and byte counts as the processor that made it.
  Environment& env_;
  // Read by process_remote. The look-up of importing definitions in process_definition depends on
  // the environment's cache alone.
  bool use_cache_;
  // Used when no set is handed in. `met_` then points into this very object, so a copied Processor
  // would go on using the set of the one it was copied from.
  Met own_met_;
  Met* met_;
  // Definitions stored anew (not kept as they were) by this processor.
  std::size_t created_ = 0;

 private:
  Result<void, ContextProcessingError> process_definition(
      ActiveContext& result, const ContextDefinition& definition,
      const std::optional<std::string>& base_url, const RemoteContexts& chain,
      const ProcessingOptions& options);
  Result<void, ContextProcessingError> process_remote(ActiveContext& result, const std::string& iri,
                                                      const RemoteContexts& chain,
                                                      const ProcessingOptions& options);
  Result<core::LoadedDocument, ContextProcessingError> load(const std::string& iri);
};

// Whether a result processed over `active` may go to the process's cache: the
// session has one to read through to, and `active` is the initial context or
// came from there (no other session can name this session's own states).
bool may_share(const ActiveContext& active, Environment& env) {
  // Serial 0 is accepted because cache_key spells out the base IRIs of such a context, which mean
  // the same in another session. Other serials are accepted if the shared cache holds the state
  // they name.
  ProcessedCache* shared = env.cache ? env.cache->shared() : nullptr;
  return shared && (active.serial == 0 || shared->holds_serial(active.serial));
}

std::string cache_key(char kind, const ActiveContext& active, std::string_view source,
                      const std::optional<std::string>& base_url, const RemoteContexts& chain,
                      const ProcessingOptions& options) {
  std::string key;
  key.reserve(128);
  key.push_back(kind);
  // Packs three options into one character. JSON-LD 1.1 with propagation and no override gives 8 +
  // 0 + 2 = 10, the character ':'. The highest sum is 14, so the weights never overlap.
  key.push_back(static_cast<char>('0' + static_cast<int>(options.mode) * 8 +
                                  (options.override_protected ? 4 : 0) +
                                  (options.propagate ? 2 : 0)));
  key.push_back(static_cast<char>('0' + static_cast<int>(options.vocab_policy)));
  key += std::to_string(active.serial);
  key.push_back('\x1f');
  // Serial 0 is shared by initial contexts with different bases, so the number does not tell them
  // apart and both base IRIs are written out.
  if (active.serial == 0) {
    key += active.base_iri.value_or("\x01");
    key.push_back('\x1f');
    key += active.original_base_url.value_or("\x01");
    key.push_back('\x1f');
  }
  key += base_url.value_or("\x01");
  key.push_back('\x1f');
  key += source;
  // The chain is part of the key because a reference to a context already on it ends at once: the
  // same document processed under another chain can give another state.
  for (const RemoteChain* c = chain.get(); c; c = c->tail.get()) {
    key.push_back('\x1e');
    key += c->iri;
  }
  return key;
}

// The address as hex digits (a cache key part; cheaper than printf).
std::string address_text(const void* p) {
  auto n = reinterpret_cast<std::uintptr_t>(p);
  std::string out;
  // The lowest digit comes first, so 0x1a3 reads "3a1". That is enough for a key, since equal
  // addresses give equal texts and different ones differ. The test at the end makes a null address
  // "0" rather than nothing.
  do {
    out.push_back("0123456789abcdef"[n & 15]);
    n >>= 4;
  } while (n);
  return out;
}

Result<core::LoadedDocument, ContextProcessingError> Processor::load(const std::string& iri) {
  // Counted before the call, so failed loads count as well. With the bound at 1000, the 1001st
  // load is refused without asking the loader.
  if (++env_.loads > kMaxRemoteLoads) return make_err(fail(EK::ContextOverflow));
  auto doc = env_.loader.load(iri);
  if (!doc) {
    ContextProcessingError e{EK::ContextLoadingFailed};
    e.loading = doc.error();
    return make_err(std::move(e));
  }
  // Raised after a successful load from the caller's documents. Callers compare the count before
  // and after their work to decide whether a result may go to the process's cache.
  if (env_.loader.layered_document(iri)) ++env_.foreign_loads;
  return std::move(*doc);
}

Result<void, ContextProcessingError> Processor::process_remote(ActiveContext& result,
                                                               const std::string& iri,
                                                               const RemoteContexts& chain,
                                                               const ProcessingOptions& options) {
  // The normal form is needed for the cycle check and on a miss only: a
  // top-level hit is keyed by the text as written (the result depends on it).
  std::string normal;
  if (chain || !use_cache_) {
    normal = iri::normal_form(iri);
    for (const RemoteChain* c = chain.get(); c; c = c->tail.get())
      if (c->iri == normal) return {};  // already being processed: a cycle ends here
    // A validating run leaves `result` without the terms of a context it met before. That does no
    // harm, because finish_definition looks at whether the run succeeded and drops the state it
    // made.
    if (!use_cache_ && met_->remote.count(normal)) return {};
  }
  // The head of the chain carries the depth, so the list need not be counted. The first remote
  // context has depth 1 and the 33rd nested one is refused.
  int depth = chain ? chain->depth + 1 : 1;
  if (depth > kMaxRemoteNesting) return make_err(fail(EK::ContextOverflow));

  // A remote context does not inherit the right to override protected terms, nor a "@propagate" of
  // false: the caller's process has already set the previous context where one was wanted.
  // References inside it resolve against its own IRI.
  ProcessingOptions nested = options;
  nested.override_protected = false;
  nested.propagate = true;
  std::optional<std::string> nested_base = iri;

  std::string key;
  if (use_cache_ && env_.cache) {
    // The IRI enters the key as the base, so the source part is left empty. `result` is still the
    // state the remote context is applied to, and its serial must be read before anything changes
    // it.
    key = cache_key('R', result, {}, nested_base, chain, nested);
    if (auto hit = env_.cache->get(key)) {
      // Made from the caller's document: what includes it is theirs too.
      if (env_.cache->shared() && env_.loader.layered_document(iri)) ++env_.foreign_loads;
      result = *hit;
      return {};
    }
  }
  // This and the count below are taken before the load: afterwards `foreign_loads` may already
  // include this document, and the comparison would no longer show it.
  const bool shareable = use_cache_ && may_share(result, env_);
  const int foreign_before = env_.foreign_loads;
  if (normal.empty()) normal = iri::normal_form(iri);
  // Recorded before the next line moves the text into the chain. From there on the normal form is
  // read as `next->iri`.
  met_->remote.insert(normal);
  // The new link points at the caller's chain instead of copying it, so contexts referred to from
  // the same document share one tail.
  auto next = std::make_shared<const RemoteChain>(RemoteChain{std::move(normal), chain, depth});
  core::LoadedDocument doc = QUORV_TRY(load(iri));
  const syntax::Value null_value;
  // A remote context's "@base" is never read, so not checked either.
  auto extracted = syntax::extract_context(doc.document ? *doc.document : null_value,
                                           [](std::string_view key) { return key == "@base"; });
  if (!extracted) {
    ContextProcessingError e{EK::ContextExtractionFailed};
    e.extraction = extracted.error();
    return make_err(std::move(e));
  }
  // Taken after the load, so that the difference is what processing this document counted, nested
  // contexts included.
  const std::size_t built_before = env_.created_bytes;
  ActiveContext processed = QUORV_TRY(process(result, *extracted, nested_base, next, nested));
  if (use_cache_ && env_.cache) {
    // A state equal to the last one made from this context is that one: a
    // sequence that returns to a state (contexts applied in turn, each
    // redefining the other's terms) then meets its cache entries. Compared
    // only where the processing built a good part of what the state holds,
    // so that the check never costs more than the processing did.
    std::shared_ptr<const ActiveContext> value = env_.cache->last_result(next->iri);
    // Four times the bytes built must reach the size of the state. For a state of 1000 bytes, 300
    // built give 1200 and the comparison is made; 200 built give 800 and it is skipped.
    const bool comparable =
        value && 4 * (env_.created_bytes - built_before) >= processed.estimated_bytes();
    // If the contents are equal, the earlier state is used along with its serial, which is what
    // lets later keys match. Otherwise the new state is moved into shared ownership and becomes
    // the last result.
    if (!comparable || !value->same_content(processed)) {
      value = std::make_shared<const ActiveContext>(std::move(processed));
      env_.cache->set_last_result(next->iri, value);
    }
    // Must come before the next `put`, which moves the key away. No scoped context is handed over
    // to be kept alive, because nothing in this key is an address.
    if (shareable && env_.foreign_loads == foreign_before)
      env_.cache->shared()->put(key, value, nullptr);
    env_.cache->put(std::move(key), value, nullptr);
    // The copy carries the serial of the cached state, so whatever is processed over it finds the
    // entries made for that state. Its inverse context starts empty.
    result = *value;
    return {};
  }
  result = std::move(processed);
  return {};
}

ProcessResult Processor::process(const ActiveContext& active, const ContextValue& local,
                                 const std::optional<std::string>& base_url,
                                 const RemoteContexts& chain, const ProcessingOptions& options,
                                 bool own_serial) {
  struct DepthGuard {
    int& d;
    ~DepthGuard() { --d; }
  };
  // One count per thread, shared by the processors on it, so validating processors nested in one
  // another add up.
  static thread_local int depth = 0;
  if (++depth > kMaxProcessingNesting) {
    // The guard does not exist yet on this path, so the count is lowered by hand.
    --depth;
    return make_err(fail(EK::ContextOverflow));
  }
  DepthGuard guard{depth};

  // The work is done on a copy. `active` stays as it was, and a null entry still reads the
  // original base URL from it.
  ActiveContext result = active;
  if (own_serial) result.serial = ActiveContext::next_serial();
  bool propagate = options.propagate;
  // "@propagate" is read here from a context that is one definition and not a list, since it
  // governs the whole context and must be known before the first entry is applied.
  if (!local.is_list && local.entries.size() == 1 &&
      local.entries[0].kind == ContextEntry::Kind::Definition &&
      local.entries[0].definition->propagate) {
    if (options.mode == Mode::JsonLd10) return make_err(fail(EK::InvalidContextEntry));
    propagate = *local.entries[0].definition->propagate;
  }
  // Snapshots the state to go back to. A previous context that is already there is kept, so nested
  // non-propagating contexts return to the state before the first of them. The new serial is
  // needed because the content now includes that link.
  if (!propagate && !result.previous) {
    result.previous = std::make_shared<const ActiveContext>(result);
    result.serial = ActiveContext::next_serial();
  }
  for (const ContextEntry& entry : local.entries) {
    switch (entry.kind) {
      case ContextEntry::Kind::Null: {
        // Resetting would drop the protected definitions, so it is refused while there are some,
        // unless the options allow an override.
        if (!options.override_protected && result.any_protected())
          return make_err(fail(EK::InvalidContextNullification));
        ActiveContext fresh(active.original_base_url);
        // A fresh context has serial 0, whose cache key names nothing but its bases. With a
        // previous context attached it needs a number of its own, or it would meet the entries of
        // a plain initial context.
        if (!propagate) {
          fresh.previous = std::make_shared<const ActiveContext>(std::move(result));
          fresh.serial = ActiveContext::next_serial();
        }
        result = std::move(fresh);
        break;
      }
      case ContextEntry::Kind::IriRef: {
        auto resolved = resolve_iri_ref(entry.iri, base_url);
        // Reached when the reference is relative and there is no absolute base to resolve it
        // against.
        if (!resolved) return make_err(fail(EK::LoadingDocumentFailed));
        QUORV_TRY_VOID(process_remote(result, *resolved, chain, options));
        break;
      }
      case ContextEntry::Kind::Definition:
        QUORV_TRY_VOID(process_definition(result, *entry.definition, base_url, chain, options));
        break;
    }
  }
  return result;
}

// Whether `definition` has the entry `key` (a keyword entry or a term).
bool states(const ContextDefinition& definition, std::string_view key) {
  if (key == "@base") return definition.base.has_value();
  if (key == "@import") return definition.import.has_value();
  if (key == "@language") return definition.language.has_value();
  if (key == "@direction") return definition.direction.has_value();
  if (key == "@propagate") return definition.propagate.has_value();
  if (key == "@protected") return definition.is_protected.has_value();
  // "@type" may be held as the parsed `type` entry or as an ordinary binding. Without the former,
  // control falls through to the look-up at the end.
  if (key == "@type" && definition.type) return true;
  if (key == "@version") return definition.version;
  if (key == "@vocab") return definition.vocab.has_value();
  return definition.binding(key) != nullptr;
}

// Equal in everything but the terms (and the inverse context, built apart).
bool same_apart_from_terms(const ActiveContext& a, const ActiveContext& b) {
  // The previous contexts are compared by address, the other fields by value. Two equal previous
  // contexts made separately count as different, which costs a new serial but never merges
  // different states.
  return a.base_iri == b.base_iri && a.original_base_url == b.original_base_url &&
         a.vocabulary == b.vocabulary && a.default_language == b.default_language &&
         a.default_direction == b.default_direction && a.previous == b.previous &&
         a.type_definition == b.type_definition;
}

// `result` after the terms of `merged` were defined over `before`: when at
// most half of them changed, the same changes made over `before`'s terms
// instead. A definition that changes nothing so leaves the very state it was
// applied to (same serial: its cache entries still apply), and one that
// changes a few terms of a large table records those, not a copy of it.
void rebase_unchanged(ActiveContext& result, const ActiveContext& before, const Merged& merged,
                      std::size_t created) {
  // Most of its terms defined anew (a first application): nothing to spare.
  if (created * 2 >
      merged.local->bindings.size() + (merged.imported ? merged.imported->bindings.size() : 0)) {
    // With 10 bindings and 6 of them made anew, 12 exceeds 10: the result stays as built and the
    // comparison of terms is skipped.
    result.serial = ActiveContext::next_serial();
    return;
  }
  // Points at keys inside the merged definitions, which outlive this call, so no key is copied.
  std::vector<const std::string*> changed;
  std::size_t terms = 0;
  auto compare = [&](const std::string& key) {
    ++terms;
    // Comparing addresses is enough, because finish_definition puts the earlier definition object
    // back when the new one says the same. A term that is undefined on both sides counts as
    // unchanged.
    if (result.get(key) != before.get(key)) changed.push_back(&key);
  };
  // Imported terms that the local definition binds too are passed over here, so that they are
  // counted once, in the loop below.
  if (merged.imported)
    for (const auto& [key, b] : merged.imported->bindings)
      if (!merged.local->binding(key)) compare(key);
  for (const auto& [key, b] : merged.local->bindings) compare(key);
  if (changed.empty() && same_apart_from_terms(result, before)) {
    result = before;
    return;
  }
  // With 3 of 5 terms changed, 6 exceeds 5 and the state stays as built. With 2 of 5 the changes
  // are replayed over the earlier state.
  if (changed.size() * 2 > terms) {
    result.serial = ActiveContext::next_serial();
    return;
  }
  // Starts from the earlier state so that its table can stay shared, then takes over the fields a
  // definition can set. The original base URL is left out because process_definition does not
  // change it.
  ActiveContext rebased = before;
  rebased.base_iri = result.base_iri;
  rebased.vocabulary = result.vocabulary;
  rebased.default_language = result.default_language;
  rebased.default_direction = result.default_direction;
  rebased.previous = result.previous;
  rebased.type_definition = result.type_definition;
  // For a term that ended up without a definition the shared pointer is null, and setting null
  // records the removal.
  for (const std::string* key : changed) rebased.set(*key, result.get_shared(*key));
  rebased.serial = ActiveContext::next_serial();
  result = std::move(rebased);
}

Result<void, ContextProcessingError> Processor::process_definition(
    ActiveContext& result, const ContextDefinition& definition,
    const std::optional<std::string>& base_url, const RemoteContexts& chain,
    const ProcessingOptions& options) {
  // Kept for rebase_unchanged, which compares the finished state with it and may go back to it.
  const ActiveContext before = result;
  // `created_` runs on over the definitions this processor handles, so this one's share is the
  // difference. Validating processors keep a count of their own.
  const std::size_t created = created_;
  if (definition.version && options.mode == Mode::JsonLd10)
    return make_err(fail(EK::ProcessingModeConflict));
  std::shared_ptr<const ContextValue> imported_value;
  const ContextDefinition* imported = nullptr;
  // A definition importing a context is cached by what it says, so that one
  // named again over the state it made costs a look-up.
  std::string key, source;
  const std::size_t built_before = env_.created_bytes;
  if (definition.import) {
    if (options.mode == Mode::JsonLd10) return make_err(fail(EK::InvalidContextEntry));
    auto resolved = resolve_iri_ref(*definition.import, base_url);
    if (!resolved) return make_err(fail(EK::InvalidImportValue));
    if (env_.cache) {
      // The prefix keeps these texts apart from the remote IRIs that are looked up in the same
      // table of last results. The resolved import is included beside the definition, whose own
      // text may name it relatively.
      source = "@import " + *resolved + '\x1f' + definition_text(definition);
      // Built before `result` is touched, because the serial in the key must be that of the state
      // the definition is applied to.
      key = cache_key('I', result, source, base_url, chain, options);
      if (auto hit = env_.cache->get(key)) {
        // Made from the caller's document: what includes it is theirs too.
        if (env_.cache->shared() && env_.loader.layered_document(*resolved)) ++env_.foreign_loads;
        result = *hit;
        return {};
      }
    }
    core::LoadedDocument doc = QUORV_TRY(load(*resolved));
    const syntax::Value null_value;
    const syntax::Value& imported_document = doc.document ? *doc.document : null_value;
    // An import is one context definition, itself without imports.
    if (const syntax::Value* raw =
            imported_document.is_object() ? imported_document.find("@context") : nullptr) {
      if (!raw->is_object()) return make_err(fail(EK::InvalidRemoteContext));
      // Has to be checked on the raw object. The importing definition states "@import" itself, so
      // `skipped` passes over that entry and the extraction would drop it without a word.
      if (raw->find("@import")) return make_err(fail(EK::InvalidContextEntry));
    }
    // What the importing definition says itself is read from it alone, and an
    // imported "@version" (or "@base" where no base is read) not at all.
    auto skipped = [&](std::string_view key) {
      return key == "@version" || (key == "@base" && chain) || states(definition, key);
    };
    auto extracted = syntax::extract_context(imported_document, skipped);
    if (!extracted) {
      ContextProcessingError e{EK::ContextExtractionFailed};
      e.extraction = extracted.error();
      return make_err(std::move(e));
    }
    // Owns the imported definition for the rest of the function. `imported`, and through it
    // `merged`, are plain pointers into it.
    imported_value = std::make_shared<const ContextValue>(std::move(*extracted));
    if (imported_value->is_list || imported_value->entries.size() != 1 ||
        imported_value->entries[0].kind != ContextEntry::Kind::Definition)
      return make_err(fail(EK::InvalidRemoteContext));
    imported = imported_value->entries[0].definition.get();
    if (imported->import) return make_err(fail(EK::InvalidContextEntry));
  }
  Merged merged{&definition, imported};

  // A chain means that a remote context is being processed, and there "@base" has no effect. The
  // base is set before the vocabulary because a relative vocabulary may be resolved against it.
  if (!chain) {
    auto base = merged.pick([](const ContextDefinition& d) { return d.base; });
    if (base) {
      // The outer level says whether "@base" is stated, the inner one whether it is null. Null
      // removes the base, a value with a scheme replaces it, and anything else is resolved against
      // the current base and fails without one.
      if (!*base) {
        result.base_iri.reset();
      } else if (has_scheme(**base)) {
        result.base_iri = **base;
      } else {
        auto resolved = resolve_iri_ref(**base, result.base_iri);
        if (!resolved || !result.base_iri) return make_err(fail(EK::InvalidBaseIri));
        result.base_iri = std::move(*resolved);
      }
      if (result.base_iri && !count_created(env_, result.base_iri->size()))
        return make_err(fail(EK::ContextOverflow));
    }
  }
  if (auto vocab = merged.pick([](const ContextDefinition& d) { return d.vocab; })) {
    if (!*vocab) {
      result.vocabulary.reset();
    } else {
      // The value may be a term, a compact IRI or relative text. Where a vocabulary exists
      // already, relative text is appended to it: "a/" over "x:v#" gives "x:v#a/". An Ignored
      // outcome is refused just below, as it leaves no identifier to store.
      IriOutcome o = expand_iri_simple(result, **vocab, true, options.vocab_policy);
      if (o.kind == IriOutcome::Kind::Rejected) return make_err(fail(EK::ForbiddenVocab));
      if (o.kind != IriOutcome::Kind::Term || !o.term.is_id())
        return make_err(fail(EK::InvalidVocabMapping));
      result.vocabulary = std::move(o.term.id);
      // A relative one grows on the last: each costs its whole text.
      if (!count_created(env_, result.vocabulary->text.size()))
        return make_err(fail(EK::ContextOverflow));
    }
  }
  if (auto language = merged.pick([](const ContextDefinition& d) { return d.language; })) {
    if (!*language)
      result.default_language.reset();
    else
      result.default_language = lower(**language);
  }
  if (auto direction = merged.pick([](const ContextDefinition& d) { return d.direction; })) {
    if (options.mode == Mode::JsonLd10) return make_err(fail(EK::InvalidContextEntry));
    result.default_direction = *direction;
  }
  if (definition.propagate && options.mode == Mode::JsonLd10)
    return make_err(fail(EK::InvalidContextEntry));

  bool is_protected =
      merged.pick([](const ContextDefinition& d) { return d.is_protected; }).value_or(false);
  // Starts with an empty map: terms defined by earlier contexts do not count as done, so a binding
  // here defines its term anew.
  DefineScope scope{*this, result, merged, {}, chain, base_url, is_protected};
  bool has_type = definition.type || (imported && imported->type);
  // Goes first and by name, because the map form of "@type" is held outside the bindings and the
  // loops below would not reach it.
  if (has_type) QUORV_TRY_VOID(define(scope, "@type", options));
  if (imported) {
    // An imported term that is bound locally is left to the loop below. Both loops may meet terms
    // that were already defined on demand, for which define returns at once.
    for (const auto& [term, b] : imported->bindings)
      if (!definition.binding(term)) QUORV_TRY_VOID(define(scope, term, options));
  }
  for (const auto& [term, b] : definition.bindings) QUORV_TRY_VOID(define(scope, term, options));
  // Comes before the caching below, since it settles which serial the stored state will carry.
  rebase_unchanged(result, before, merged, created_ - created);
  if (!key.empty()) {
    // As for a remote context: definitions importing contexts in turn come
    // back to the states they made.
    std::shared_ptr<const ActiveContext> value = env_.cache->last_result(source);
    const bool comparable =
        value && 4 * (env_.created_bytes - built_before) >= result.estimated_bytes();
    if (!comparable || !value->same_content(result)) {
      value = std::make_shared<const ActiveContext>(result);
      env_.cache->set_last_result(source, value);
    }
    env_.cache->put(std::move(key), value, nullptr);
    result = *value;
  }
  return {};
}

Result<IriOutcome, ContextProcessingError> Processor::expand_iri(DefineScope& scope,
                                                                 const std::string& value,
                                                                 const ProcessingOptions& options) {
  // Keywords come before terms, so a binding cannot change what a keyword expands to. Text that
  // merely looks like a keyword expands to null.
  if (auto kw = syntax::keyword_from_str(value))
    return IriOutcome{IriOutcome::Kind::Term, LdTerm::of(*kw)};
  if (syntax::is_keyword_like(value)) return IriOutcome{IriOutcome::Kind::Term, LdTerm::null()};
  ProcessingOptions nested = options;
  // The option applies to the term being defined. Terms defined on its behalf must respect
  // protection again.
  nested.override_protected = false;
  auto define_if_bound = [&](const std::string& term) -> Result<void, ContextProcessingError> {
    if (!scope.local.binding(term)) return {};
    auto it = scope.defined.find(term);
    // A term that is in progress is not passed over: it goes on to define, which reports the
    // cycle.
    if (it != scope.defined.end() && it->second == DefState::Done) return {};
    // An on-demand term keeps its context's protection and base URL.
    DefineScope inner{scope.processor, scope.active,   scope.local,       {},
                      scope.chain,     scope.base_url, scope.is_protected};
    // The inner scope takes over the map so that it sees the terms in progress; with an empty map
    // a cycle would recurse without end. It is swapped back before the outcome is returned, errors
    // included.
    inner.defined.swap(scope.defined);
    auto r = define(inner, term, nested);
    scope.defined.swap(inner.defined);
    return r;
  };
  // The value may itself be a term of this context that comes later in the bindings, so it is
  // defined before the look-up below.
  QUORV_TRY_VOID(define_if_bound(value));
  if (const TermDefinition* def = scope.active.get(value)) {
    if (def->iri && def->iri->is_keyword()) return IriOutcome{IriOutcome::Kind::Term, *def->iri};
    return IriOutcome{IriOutcome::Kind::Term, def->iri ? *def->iri : LdTerm::null()};
  }
  std::size_t colon = value.find(':');
  // A colon in first place leaves no prefix, so ":a" is handled as vocabulary-relative text.
  if (colon != std::string::npos && colon > 0) {
    std::string_view prefix = std::string_view(value).substr(0, colon);
    std::string_view suffix = std::string_view(value).substr(colon + 1);
    // "_:b0" is a blank node, and "//" after the colon marks a full IRI. Neither is looked up as a
    // compact IRI, even if a term has the name of the prefix.
    if (prefix == "_" || suffix.substr(0, 2) == "//")
      return IriOutcome{IriOutcome::Kind::Term, LdTerm::of(core::id_from_text(value))};
    std::string p(prefix);
    QUORV_TRY_VOID(define_if_bound(p));
    if (const TermDefinition* def = scope.active.get(p)) {
      // A term expands compact IRIs when it is marked as a prefix. With "ex" mapped to "x:v#",
      // "ex:a" becomes "x:v#a"; without the mark the text is tried as an IRI of its own.
      if (def->iri && def->prefix && !def->iri->is_null()) {
        std::string joined(def->iri->text());
        joined += suffix;
        return IriOutcome{IriOutcome::Kind::Term,
                          LdTerm::of(core::id_from_text(std::move(joined)))};
      }
    }
    if (has_scheme_form(value))
      return IriOutcome{IriOutcome::Kind::Term, LdTerm::of(core::id_from_text(value))};
  }
  if (scope.active.vocabulary) {
    // Ignored is an outcome that callers handle by leaving the mapping unset, while Reject ends
    // the whole processing with an error.
    if (options.vocab_policy == VocabPolicy::Ignore)
      return IriOutcome{IriOutcome::Kind::Ignored, {}};
    if (options.vocab_policy == VocabPolicy::Reject) return make_err(fail(EK::ForbiddenVocab));
    return IriOutcome{IriOutcome::Kind::Term,
                      LdTerm::of(core::id_from_text(scope.active.vocabulary->text + value))};
  }
  // Nothing could expand the text. It is returned as an invalid identifier with a warning instead
  // of an error, and define decides whether the place it is used in can accept that.
  env_.warn(ContextWarning::Kind::MalformedIri, value);
  return IriOutcome{IriOutcome::Kind::Term, LdTerm::of(core::invalid_id(value))};
}

Result<void, ContextProcessingError> Processor::define(DefineScope& scope, const std::string& term,
                                                       const ProcessingOptions& options) {
  // One look-up both marks the term and tells whether it was met before. If "a" has the id "b:x"
  // and "b" has the id "a:y", defining "a" starts "b", which comes back to "a" while it is in
  // progress: a cyclic mapping.
  auto [state, fresh] = scope.defined.emplace(term, DefState::InProgress);
  if (!fresh) {
    if (state->second == DefState::Done) return {};
    return make_err(fail(EK::CyclicIriMapping));
  }
  auto done = [&]() -> Result<void, ContextProcessingError> {
    // Looked up by name again instead of through `state`, because terms defined in between may
    // have rehashed the map and invalidated the iterator.
    scope.defined[term] = DefState::Done;
    return {};
  };
  if (term.empty()) return make_err(fail(EK::InvalidTermDefinition));
  ActiveContext& active = scope.active;

  if (term == "@type" && !scope.local.binding(term)) {
    if (options.mode == Mode::JsonLd10) return make_err(fail(EK::KeywordRedefinition));
    auto type = scope.local.pick([](const ContextDefinition& d) { return d.type; });
    if (!type) return done();
    bool now = type->is_protected.value_or(false);
    // A protected "@type" stays protected: a later definition that says otherwise is passed over
    // unless the options allow an override.
    if (!(active.type_definition && *active.type_definition && !options.override_protected))
      active.type_definition = now;
    return done();
  }
  const TermBinding* binding = scope.local.binding(term);
  if (!binding) return done();
  if (syntax::keyword_from_str(term)) return make_err(fail(EK::KeywordRedefinition));
  if (syntax::is_keyword_like(term)) {
    env_.warn(ContextWarning::Kind::KeywordLikeValue, term);
    return done();
  }

  // The old definition is taken out first, so that expanding the new one cannot read it. It is
  // kept for the protection check in finish_definition, and to be put back if nothing changed.
  std::shared_ptr<const TermDefinition> previous = active.set(term, nullptr);
  // Null and plain string bindings are rewritten as an expanded definition holding just an id, so
  // the steps below handle one form. `simple` remembers the difference for the prefix rule.
  syntax::ExpandedTermDefinition simple_view;
  bool simple = binding->kind != TermBinding::Kind::Expanded;
  if (binding->kind == TermBinding::Kind::Null) {
    simple_view.id.emplace();
  } else if (binding->kind == TermBinding::Kind::Simple) {
    simple_view.id.emplace(
        syntax::KeywordOrText{syntax::keyword_from_str(binding->simple), binding->simple});
  }
  const syntax::ExpandedTermDefinition& value = simple ? simple_view : *binding->expanded;

  auto def = std::make_shared<TermDefinition>();
  def->is_protected = scope.is_protected;
  if (value.is_protected) {
    if (options.mode == Mode::JsonLd10) return make_err(fail(EK::InvalidTermDefinition));
    // The term's own "@protected" wins over that of its context, in both directions.
    def->is_protected = *value.is_protected;
  }
  if (value.type) {
    if (!*value.type) return make_err(fail(EK::InvalidTypeMapping));
    IriOutcome o = QUORV_TRY(expand_iri(scope, (*value.type)->text, options));
    // With VocabPolicy::Ignore the type may expand to nothing usable. The term is then defined
    // without a type mapping.
    if (o.kind == IriOutcome::Kind::Term) {
      const LdTerm& t = o.term;
      if (options.mode == Mode::JsonLd10 &&
          (t.is_keyword(Keyword::Json) || t.is_keyword(Keyword::None)))
        return make_err(fail(EK::InvalidTypeMapping));
      bool ok = t.is_keyword(Keyword::Id) || t.is_keyword(Keyword::Json) ||
                t.is_keyword(Keyword::None) || t.is_keyword(Keyword::Vocab) || t.is_iri();
      if (!ok) return make_err(fail(EK::InvalidTypeMapping));
      def->type_mapping = t;
    }
  }
  const std::size_t colon = term.find(':');
  const bool has_slash = term.find('/') != std::string::npos;
  if (value.reverse) {
    // A reverse property gets its IRI from "@reverse", so a second source for it is a
    // contradiction, and "@nest" is refused as well.
    if (value.id || value.nest) return make_err(fail(EK::InvalidReverseProperty));
    if (syntax::is_keyword_like(*value.reverse)) {
      env_.warn(ContextWarning::Kind::KeywordLikeValue, *value.reverse);
      return done();
    }
    IriOutcome o = QUORV_TRY(expand_iri(scope, *value.reverse, options));
    if (o.kind != IriOutcome::Kind::Term || !o.term.is_id() || !o.term.id.valid())
      return make_err(fail(EK::InvalidIriMapping));
    def->iri = o.term;
    if (value.container && *value.container) {
      auto c = Container::from_kinds(**value.container);
      // The container has to be exactly one of these two. A combination of kinds is refused even
      // if it contains one of them.
      if (!c || !(*c == *Container::from_kinds({ContainerKind::Set}) ||
                  *c == *Container::from_kinds({ContainerKind::Index})))
        return make_err(fail(EK::InvalidReverseProperty));
      def->container = *c;
    }
    def->reverse_property = true;
    if (value.index) {
      // A property-valued index applies to reverse terms as well.
      if (!def->container.contains(ContainerKind::Index))
        return make_err(fail(EK::InvalidTermDefinition));
      // Checked to name an IRI, then stored as written. The terms of the state are read as they
      // stand; this call defines none on demand.
      IriOutcome i = expand_iri_simple(active, *value.index, false, options.vocab_policy);
      if (i.kind == IriOutcome::Kind::Rejected) return make_err(fail(EK::ForbiddenVocab));
      if (i.kind != IriOutcome::Kind::Term || !i.term.is_iri())
        return make_err(fail(EK::InvalidTermDefinition));
      def->index = *value.index;
    }
    return finish_definition(scope, term, colon, has_slash, def, value, previous, options);
  }

  // True for "a:b", false for ":a" and "a:". Such a term reads as an IRI by itself, and its "@id"
  // must agree with that reading.
  bool inner_colon = colon != std::string::npos && colon > 0 && term.back() != ':';
  // An id that repeats the term adds nothing, so the IRI is derived from the term in the branches
  // below, as if no id were given.
  if (value.id && !(*value.id && (*value.id)->text == term)) {
    if (!*value.id) {
      def->iri = LdTerm::null();
    } else {
      const std::string& id_text = (*value.id)->text;
      if (!(*value.id)->keyword && syntax::is_keyword_like(id_text)) {
        env_.warn(ContextWarning::Kind::KeywordLikeValue, id_text);
        return done();
      }
      IriOutcome o = QUORV_TRY(expand_iri(scope, id_text, options));
      if (o.kind == IriOutcome::Kind::Term) {
        if (o.term.is_keyword(Keyword::Context)) return make_err(fail(EK::InvalidKeywordAlias));
        // An identifier that does not count as valid is still accepted if its text starts like an
        // absolute IRI.
        bool ok = o.term.is_keyword() || (o.term.is_id() && o.term.id.valid()) ||
                  (o.term.is_id() && has_scheme_form(o.term.id.text));
        if (!ok) return make_err(fail(EK::InvalidIriMapping));
        def->iri = o.term;
      }
      if (inner_colon || has_slash) {
        // Marked done before the term is expanded, since expand_iri would otherwise find it in
        // progress and report a cycle. The state holds no definition for it yet, so the expansion
        // works from the prefix or scheme. With "ex" a prefix for "x:v#", the term "ex:a" must
        // have an id that expands to "x:v#a".
        scope.defined[term] = DefState::Done;
        IriOutcome again = QUORV_TRY(expand_iri(scope, term, options));
        bool same =
            again.kind == o.kind && (again.kind != IriOutcome::Kind::Term || again.term == o.term);
        if (!same) return make_err(fail(EK::InvalidIriMapping));
      }
      // A plain string mapping becomes a prefix by its ending: "x:v#" does, "x:v" does not.
      // Expanded definitions need "@prefix", which finish_definition reads.
      if (colon == std::string::npos && !has_slash && simple && def->iri)
        def->prefix = ends_with_gen_delim(*def->iri);
    }
  } else if (colon != std::string::npos && colon > 0) {
    if (syntax::is_compact_iri(term)) {
      std::string prefix(syntax::compact_iri_prefix(term));
      // The prefix may be bound later in the same context, so it is defined now. The look-up below
      // then sees its mapping.
      if (scope.local.binding(prefix)) {
        ProcessingOptions nested = options;
        nested.override_protected = false;
        DefineScope inner{*this,       active,         scope.local,       {},
                          scope.chain, scope.base_url, scope.is_protected};
        inner.defined.swap(scope.defined);
        auto r = define(inner, prefix, nested);
        scope.defined.swap(inner.defined);
        QUORV_TRY_VOID(r);
      }
    }
    std::string prefix = term.substr(0, colon);
    const TermDefinition* p = active.get(prefix);
    // Unlike expand_iri, this does not ask for the prefix mark: a mapping that is not null is
    // enough. With "ex" mapped to "x:v", "ex:a" becomes "x:va".
    if (p && p->iri && !p->iri->is_null() && prefix != "_") {
      def->iri =
          LdTerm::of(core::id_from_text(std::string(p->iri->text()) + term.substr(colon + 1)));
    } else {
      def->iri = LdTerm::of(core::id_from_text(term));
    }
  } else if (has_slash) {
    // Not resolved against the document's base, so a term such as "a/b" needs a vocabulary to
    // become an IRI.
    IriOutcome o = expand_iri_simple(active, term, false, options.vocab_policy);
    if (o.kind == IriOutcome::Kind::Rejected) return make_err(fail(EK::ForbiddenVocab));
    if (o.kind != IriOutcome::Kind::Term || !o.term.is_iri())
      return make_err(fail(EK::InvalidIriMapping));
    def->iri = o.term;
  } else if (term == "@type") {
    def->iri = LdTerm::of(Keyword::Type);
  } else {
    // A plain term is the vocabulary followed by its name: "x:v#" and "name" give "x:v#name".
    // Without a vocabulary there is nothing to map it to.
    if (!active.vocabulary) return make_err(fail(EK::InvalidIriMapping));
    def->iri = LdTerm::of(core::id_from_text(active.vocabulary->text + term));
  }

  if (value.container) {
    // Null names no container (a reverse property alone may say so).
    if (!*value.container) return make_err(fail(EK::InvalidContainerMapping));
    std::vector<ContainerKind> kinds = **value.container;
    if (options.mode == Mode::JsonLd10) {
      // JSON-LD 1.0 takes one container written as a string, so a list holding a single kind is
      // refused too.
      bool ok = value.single_container && kinds.size() == 1 &&
                (kinds[0] == ContainerKind::Index || kinds[0] == ContainerKind::Language ||
                 kinds[0] == ContainerKind::List || kinds[0] == ContainerKind::Set);
      if (!ok) return make_err(fail(EK::InvalidContainerMapping));
    }
    auto c = Container::from_kinds(kinds);
    if (!c) return make_err(fail(EK::InvalidContainerMapping));
    def->container = *c;
    // A type container reads its keys as types and its values as nodes, so the type mapping
    // defaults to "@id", and nothing but "@id" or "@vocab" may be stated.
    if (c->contains(ContainerKind::Type)) {
      if (!def->type_mapping) {
        def->type_mapping = LdTerm::of(Keyword::Id);
      } else if (!def->type_mapping->is_keyword(Keyword::Id) &&
                 !def->type_mapping->is_keyword(Keyword::Vocab)) {
        return make_err(fail(EK::InvalidTypeMapping));
      }
    }
  }
  if (value.index) {
    if (!def->container.contains(ContainerKind::Index) || options.mode == Mode::JsonLd10)
      return make_err(fail(EK::InvalidTermDefinition));
    IriOutcome o = expand_iri_simple(active, *value.index, false, options.vocab_policy);
    if (o.kind == IriOutcome::Kind::Rejected) return make_err(fail(EK::ForbiddenVocab));
    if (o.kind != IriOutcome::Kind::Term || !o.term.is_iri())
      return make_err(fail(EK::InvalidTermDefinition));
    def->index = *value.index;
  }
  return finish_definition(scope, term, colon, has_slash, def, value, previous, options);
}

Result<void, ContextProcessingError> Processor::finish_definition(
    DefineScope& scope, const std::string& term, std::size_t colon, bool has_slash,
    std::shared_ptr<TermDefinition>& def, const syntax::ExpandedTermDefinition& value,
    std::shared_ptr<const TermDefinition>& previous, const ProcessingOptions& options) {
  ActiveContext& active = scope.active;
  if (value.context) {
    if (options.mode == Mode::JsonLd10) return make_err(fail(EK::InvalidTermDefinition));
    std::string once = validated_once_key(*value.context, scope.base_url);
    // An empty key means that the scoped context names no other document. It is then checked again
    // for each term, without being recorded.
    if (once.empty() || !met_->scoped.count(once)) {
      // Trial run over the half-built state. Overriding is allowed here, so a protected term is no
      // reason to call the scoped context invalid at this point.
      ProcessingOptions check = options;
      check.override_protected = true;
      // Halfway through a definition the state is not the one its serial
      // names: the check starts from a serial of its own.
      Processor validator(env_, true, met_);
      auto checked =
          validator.process(active, *value.context, scope.base_url, scope.chain, check, true);
      if (!checked) {
        // A limit that was reached says nothing about the scoped context, so it is passed on as it
        // is instead of being reported as an invalid context.
        if (checked.error().kind == EK::ContextOverflow)
          return make_err(std::move(checked).error());
        return make_err(fail(EK::InvalidScopedContext));
      }
      if (!once.empty()) met_->scoped.insert(std::move(once));
    }
    // Stored unprocessed. The base URL goes with it, because relative references inside are
    // resolved when the context is applied.
    def->context = value.context;
    def->base_url = scope.base_url;
  }
  // Language and direction are read for terms that state no type. The test is on the entry as
  // written, so a type that was ignored still keeps them out.
  if (!value.type) {
    if (value.language) {
      if (*value.language)
        def->language.emplace(lower(**value.language));
      else
        def->language.emplace();
    }
    if (value.direction) def->direction = *value.direction;
  }
  if (value.nest) {
    if (options.mode == Mode::JsonLd10) return make_err(fail(EK::InvalidTermDefinition));
    def->nest = *value.nest;
  }
  if (value.prefix) {
    // A term containing ':' or '/' cannot stand before the colon of a compact IRI. An explicit
    // "@prefix" replaces the mark that define worked out from the ending.
    if (colon != std::string::npos || has_slash || options.mode == Mode::JsonLd10)
      return make_err(fail(EK::InvalidTermDefinition));
    def->prefix = *value.prefix;
    if (def->prefix && def->iri && def->iri->is_keyword())
      return make_err(fail(EK::InvalidTermDefinition));
  }
  if (value.propagate) return make_err(fail(EK::InvalidTermDefinition));
  if (!options.override_protected && previous && previous->is_protected) {
    // A protected term may be stated again if the definition is the same apart from protection and
    // base URL. It stays protected even if the new text does not say so.
    if (!equal_except_protected(*def, *previous))
      return make_err(fail(EK::ProtectedTermRedefinition));
    def->is_protected = true;
    // The protected definition keeps resolving as it did.
    def->base_url = previous->base_url;
  }
  // The definition it had: the state can stay the one it was (see rebase_unchanged).
  // It was built all the same, and counts as made.
  if (previous && same_definition(*def, *previous)) {
    // Counted at no less than the fixed size of a definition, so that applying the same terms
    // again and again still reaches the operation's bound.
    if (!count_created(env_, std::max(previous->bytes, jsonld::kDefinitionBytes)))
      return make_err(fail(EK::ContextOverflow));
    // Puts back the same object, not an equal one: rebase_unchanged compares addresses. `previous`
    // is empty after this.
    active.set(term, std::move(previous));
  } else {
    // The size is set while the definition can still be changed; the state holds it as const.
    def->bytes = definition_bytes(term, *def);
    if (!count_created(env_, def->bytes)) return make_err(fail(EK::ContextOverflow));
    active.set(term, std::move(def));
    ++created_;
  }
  // Marked at the very end, so a reference back to this term from its own type, id or prefix is
  // still seen as a cycle.
  scope.defined[term] = DefState::Done;
  return {};
}

}  // namespace

std::optional<std::string> resolve_iri_ref(std::string_view value,
                                           const std::optional<std::string>& base) {
  // A base without a scheme is passed over as if there were none. The value then has to bring its
  // own scheme, or there is no result.
  if (base && iri::has_scheme(*base)) return iri::resolve(*base, value);
  if (has_scheme(value)) return std::string(value);
  return std::nullopt;
}

IriOutcome expand_iri_simple(const ActiveContext& active, std::string_view value,
                             bool document_relative, std::optional<VocabPolicy> vocab) {
  const TermDefinition* definition = nullptr;
  return expand_iri_simple(active, value, document_relative, vocab, definition);
}

IriOutcome expand_iri_simple(const ActiveContext& active, std::string_view value,
                             bool document_relative, std::optional<VocabPolicy> vocab,
                             const TermDefinition*& definition) {
  using K = IriOutcome::Kind;
  // Set on every path, so the caller does not read a stale pointer. It stays null for keywords and
  // their lookalikes, which are settled before the look-up.
  definition = nullptr;
  if (!value.empty() && value[0] == '@') {
    if (auto kw = syntax::keyword_from_str(value)) return IriOutcome{K::Term, LdTerm::of(*kw)};
    if (syntax::is_keyword_like(value)) return IriOutcome{K::Term, LdTerm::null()};
  }
  const TermDefinition* def = active.get(value);
  definition = def;
  return expand_iri_defined(active, value, document_relative, vocab, def);
}

IriOutcome expand_iri_defined(const ActiveContext& active, std::string_view value,
                              bool document_relative, std::optional<VocabPolicy> vocab,
                              const TermDefinition* def) {
  using K = IriOutcome::Kind;
  // An alias of a keyword applies whether or not the caller expands against the vocabulary. Other
  // definitions count just when `vocab` is given.
  if (def && def->iri && def->iri->is_keyword()) return IriOutcome{K::Term, *def->iri};
  if (vocab && def) return IriOutcome{K::Term, def->iri ? *def->iri : LdTerm::null()};
  std::size_t colon = value.find(':');
  if (colon != std::string_view::npos && colon > 0) {
    std::string_view prefix = value.substr(0, colon);
    std::string_view suffix = value.substr(colon + 1);
    if (prefix == "_" || suffix.substr(0, 2) == "//")
      return IriOutcome{K::Term, LdTerm::of(core::id_from_text(std::string(value)))};
    const TermDefinition* p = active.get(prefix);
    // The same rule as in Processor::expand_iri, except that the prefix is read from the state as
    // it is and not defined on demand.
    if (p && p->iri && p->prefix && !p->iri->is_null()) {
      std::string joined(p->iri->text());
      joined += suffix;
      return IriOutcome{K::Term, LdTerm::of(core::id_from_text(std::move(joined)))};
    }
    if (has_scheme_form(value))
      return IriOutcome{K::Term, LdTerm::of(core::id_from_text(std::string(value)))};
  }
  // Comes before the base: where a caller allows both, text without a usable prefix or scheme goes
  // to the vocabulary. Rejected is returned as an outcome, and the caller turns it into an error.
  if (vocab && active.vocabulary) {
    if (*vocab == VocabPolicy::Ignore) return IriOutcome{K::Ignored, {}};
    if (*vocab == VocabPolicy::Reject) return IriOutcome{K::Rejected, {}};
    return IriOutcome{K::Term,
                      LdTerm::of(core::id_from_text(active.vocabulary->text + std::string(value)))};
  }
  if (document_relative && active.base_iri && iri::is_valid_iri_reference(value) &&
      iri::has_scheme(*active.base_iri))
    return IriOutcome{K::Term,
                      LdTerm::of(core::id_from_text(iri::resolve(*active.base_iri, value)))};
  // Text that nothing applies to is returned as it was written, without a warning. Callers that
  // need an IRI test the outcome themselves.
  return IriOutcome{K::Term, LdTerm::of(core::id_from_text(std::string(value)))};
}

std::shared_ptr<const ActiveContext> cached_context(const ActiveContext& active,
                                                    std::string_view content,
                                                    const std::optional<std::string>& base_url,
                                                    Environment& env,
                                                    const ProcessingOptions& options) {
  if (!env.cache) return nullptr;
  // The key has to be made from the same arguments as in cache_context, or what was stored there
  // will not be found.
  return env.cache->get(cache_key('C', active, content, base_url, nullptr, options));
}

void append_listed_iri(std::string& content, std::string_view iri) {
  // The length in front keeps joined lists apart: "ab" and "c" give "2:ab1:c", while "a" and "bc"
  // give "1:a2:bc".
  content += std::to_string(iri.size());
  content.push_back(':');
  content += iri;
}

void cache_context(const ActiveContext& active, std::string_view content,
                   const std::optional<std::string>& base_url, Environment& env,
                   const ProcessingOptions& options, const ActiveContext& result) {
  if (!env.cache) return;
  // `active` must be the state the context was applied to, since its serial makes the key, and
  // `result` the state that came out.
  std::string key = cache_key('C', active, content, base_url, nullptr, options);
  auto value = std::make_shared<const ActiveContext>(result);
  // The operation has used embedded documents alone so far.
  if (env.foreign_loads == 0 && may_share(active, env))
    env.cache->shared()->put(key, value, nullptr);
  env.cache->put(std::move(key), std::move(value), nullptr);
}

// A scoped context is named by address: shared only over a state from the
// process's cache, whose definitions (and so their scoped contexts) are too.
bool shares_scoped(const ActiveContext& active, Environment& env) {
  // Serial 0 is turned away although may_share accepts it: an initial context says nothing about
  // where the scoped context comes from.
  return active.serial != 0 && may_share(active, env);
}

ProcessResult process_context(const ActiveContext& active, const ContextValue& local,
                              const std::optional<std::string>& base_url, Environment& env,
                              const ProcessingOptions& options,
                              const std::shared_ptr<const ContextValue>& source) {
  Processor processor(env, false);
  std::string key;
  // `source` is the shared scoped context of a definition. Without it there is no stable address
  // to build a key from, so the result is neither looked up, counted nor cached.
  if (source && env.cache) {
    key = cache_key('S', active, address_text(source.get()), base_url, nullptr, options);
    if (auto hit = env.cache->get(key)) return ActiveContext(*hit);
  }
  // Reached on a miss, so cached results do not count. The 1025th scoped processing of an
  // operation is refused.
  if (source && ++env.scoped_processings > kMaxScopedProcessings)
    return make_err(ContextProcessingError{ContextProcessingError::Kind::ContextOverflow});
  const bool shareable = source && shares_scoped(active, env);
  const int foreign_before = env.foreign_loads;
  ActiveContext result = QUORV_TRY(processor.process(active, local, base_url, nullptr, options));
  if (source && env.cache) {
    auto value = std::make_shared<const ActiveContext>(result);
    if (shareable && env.foreign_loads == foreign_before)
      env.cache->shared()->put(key, value, source);
    // The entry holds on to `source`, because the key names it by address. If it were freed,
    // another context could take the same address and meet this result.
    env.cache->put(std::move(key), std::move(value), source);
  }
  return result;
}

Result<std::shared_ptr<const ActiveContext>, ContextProcessingError> process_context_shared(
    const ActiveContext& active, const ContextValue& local,
    const std::optional<std::string>& base_url, Environment& env, const ProcessingOptions& options,
    const std::shared_ptr<const ContextValue>& source) {
  Processor processor(env, false);
  std::string key;
  if (source && env.cache) {
    key = cache_key('S', active, address_text(source.get()), base_url, nullptr, options);
    // Hands out the cached state itself where process_context copies it. An inverse context built
    // on it is therefore there for later users too, while a copy starts without one.
    if (auto hit = env.cache->get(key)) return hit;
  }
  if (source && ++env.scoped_processings > kMaxScopedProcessings)
    return make_err(ContextProcessingError{ContextProcessingError::Kind::ContextOverflow});
  const bool shareable = source && shares_scoped(active, env);
  const int foreign_before = env.foreign_loads;
  // Built straight into shared ownership, so the caches and the caller hold one object with one
  // serial.
  auto result = std::make_shared<const ActiveContext>(
      QUORV_TRY(processor.process(active, local, base_url, nullptr, options)));
  if (source && env.cache) {
    if (shareable && env.foreign_loads == foreign_before)
      env.cache->shared()->put(key, result, source);
    env.cache->put(std::move(key), result, source);
  }
  return result;
}

}  // namespace quorv::jsonld_v2::context
