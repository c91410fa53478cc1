// Context processing: resolved contexts applied to the active context in place.

#include "jsonld/v1/context/process_context.hpp"

#include <unordered_set>
#include <vector>

#include "json/member.hpp"
#include "jsonld/context_limits.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/iri_expansion.hpp"
#include "jsonld/v1/context/processed_cache.hpp"
#include "jsonld/v1/context/resolve_contexts.hpp"
#include "util/iri.hpp"
#include "util/unicode_case.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

// Nested context processing (context lists inside remote documents, scoped
// contexts being validated) is bounded so that cycles end with an error.
constexpr int kMaxContextNesting = 32;
// Scoped and remote contexts processed per operation (a cache hit is free).
constexpr std::size_t kMaxProcessedContexts = 1024;

struct Frame {
  int depth = 0;
  // Inside a remote context document, whose "@base" is not applied.
  bool remote = false;
  // Where relative context references are resolved.
  std::optional<std::string> base;
  // Remote contexts met so far by this processing, validations included:
  // the scoped contexts of each are validated once, which ends cycles and
  // keeps contexts that share remote documents linear.
  std::unordered_set<std::string>* seen_remote = nullptr;
  // Scoped contexts naming remote contexts or imports validated so far (by
  // base and text): terms sharing one cost one validation.
  std::unordered_set<std::string>* validated_scoped = nullptr;
};

// The key a scoped context is validated once under: empty for one that
// names no remote context and imports nothing, whose check costs what it
// holds.
std::string validated_once_key(const Json& scoped, const std::optional<std::string>& base) {
  auto names = [](const Json& entry) {
    return entry.is_string() ||
           (entry.is_object() && entry.get_ref<const Json::object_t&>().contains("@import"));
  };
  bool any = names(scoped);
  if (scoped.is_array())
    for (const Json& entry : scoped) any = any || names(entry);
  if (!any) return {};
  std::string key = base.value_or("\x01");
  key.push_back('\x1f');
  key += json::to_string(scoped);
  return key;
}

constexpr unsigned kPropagate = 1;
constexpr unsigned kOverride = 2;
constexpr unsigned kValidate = 4;
constexpr unsigned kRemote = 8;
constexpr unsigned kImport = 16;

// The keyword entries of a context object; every other key is a term.
bool is_context_entry(std::string_view key) {
  // Most keys are terms: one test, not eight compares.
  if (key.empty() || key[0] != '@') return false;
  return key == "@base" || key == "@direction" || key == "@import" || key == "@language" ||
         key == "@propagate" || key == "@protected" || key == "@version" || key == "@vocab";
}

Err<JsonLdError> syntax_error(std::string message, std::string_view code, const Json& ctx,
                              ErrorName name = ErrorName::SyntaxError) {
  return make_err(JsonLdError::build(std::move(message), name, syntax_details(code, ctx)));
}

// Where the details' own code is not the standard one for the failure.
Err<JsonLdError> syntax_error(std::string message, std::string_view code, ErrorCode standard,
                              const Json& ctx) {
  return make_err(
      JsonLdError::build(std::move(message), ErrorName::SyntaxError, syntax_details(code, ctx))
          .with_code(standard));
}

JsonLdResult<void> process_value(Context& active, const Json& value,
                                 const ProcessingOptions& options, bool propagate,
                                 bool override_protected, const Frame& frame);

// What the operation's context processing has built so far (count_created).
std::size_t built_bytes(const ProcessingOptions& options) {
  return options.context_work ? options.context_work->created_bytes : 0;
}

class ObjectProcessor {
 public:
  ObjectProcessor(Context& active, const ProcessingOptions& options, bool propagate,
                  bool override_protected, const Frame& frame, bool validate_scoped)
      : active_(active),
        options_(options),
        propagate_(propagate),
        override_protected_(override_protected),
        frame_(frame),
        validate_scoped_(validate_scoped) {}

  JsonLdResult<void> run(const Json& ctx);

 private:
  JsonLdResult<void> version(const Json& ctx);
  JsonLdResult<void> entries(const Json& ctx);
  // The imported context document, checked; none without "@import".
  JsonLdResult<std::optional<ResolvedContext>> import(const Json& ctx);
  // `ctx` with the imported context's entries it does not have itself.
  JsonLdResult<Json> merge(const Json& ctx, const ResolvedContext& imported);
  JsonLdResult<void> terms(const Json& ctx);
  std::optional<ProcessedKey> import_key(const Json& ctx, const Context& before,
                                         const ResolvedContext& imported) const;

  Context& active_;
  const ProcessingOptions& options_;
  bool propagate_;
  bool override_protected_;
  const Frame& frame_;
  bool validate_scoped_;
  DefinedMap defined_;
};

// Equal scalar fields, and the same shared parts but for the terms.
bool same_apart_from_terms(const Context& a, const Context& b) {
  auto same_vocab = [](const std::optional<Json>& x, const std::optional<Json>& y) {
    return x.has_value() == y.has_value() && (!x || json::strict_equal(*x, *y));
  };
  return a.processing_mode == b.processing_mode && a.version == b.version &&
         a.direction == b.direction && a.base == b.base && a.language == b.language &&
         same_vocab(a.vocab, b.vocab) && a.protected_terms == b.protected_terms &&
         a.previous_context == b.previous_context;
}

// `active` after the terms of `ctx` were defined over `before`: when at most
// half of them changed, the same changes made over `before`'s terms instead.
// A context that changes nothing so leaves the very state it was applied to
// (its cache entries and inverse context still apply), and one that changes
// a few terms of a large table costs those, not a copy of the table.
void rebase_unchanged(Context& active, const Context& before, const Json& ctx,
                      std::size_t created) {
  if (active.mappings.identity() == before.mappings.identity()) return;
  // Most of its terms defined anew (a first application): nothing to spare.
  if (before.mappings.empty() || created * 2 > ctx.size()) return;
  std::vector<const std::string*> changed;
  std::size_t terms = 0;
  for (const auto& entry : ctx.items()) {
    const std::string& key = entry.key();
    if (is_context_entry(key)) continue;
    ++terms;
    const TermPtr* now = active.mappings.find(key);
    const TermPtr* was = before.mappings.find(key);
    if (now == nullptr ? was != nullptr : was == nullptr || *now != *was) changed.push_back(&key);
  }
  if (changed.size() * 2 > terms) return;
  if (active.protected_terms != before.protected_terms && active.protected_terms &&
      before.protected_terms && *active.protected_terms == *before.protected_terms)
    active.protected_terms = before.protected_terms;
  if (changed.empty() && same_apart_from_terms(active, before)) {
    active = before;
    return;
  }
  Context rebased = active;
  rebased.mappings = before.mappings;
  rebased.inverse.reset();
  rebased.fast_curie_map.reset();
  for (const std::string* key : changed) {
    // Each key was read through the processed state just above.
    if (const TermPtr* now = active.mappings.find(*key))
      rebased.set_term(*key, *now);
    else
      rebased.erase_term(*key);
  }
  active = std::move(rebased);
}

// The same terms with the same definitions, and the same everything else.
bool same_state(const Context& a, const Context& b) {
  if (a.mappings.identity() == b.mappings.identity()) return same_apart_from_terms(a, b);
  Context a_protected = a;
  if (a.protected_terms != b.protected_terms && a.protected_terms && b.protected_terms &&
      *a.protected_terms == *b.protected_terms)
    a_protected.protected_terms = b.protected_terms;
  if (!same_apart_from_terms(a_protected, b) || a.mappings.size() != b.mappings.size())
    return false;
  bool same = true;
  a.mappings.for_each([&](const auto& entry) {
    if (!same) return;
    const TermPtr* other = b.mappings.find(entry.first);
    same = other && (*other == entry.second ||
                     (*other && entry.second && same_definition(**other, *entry.second)));
  });
  return same;
}

// A state equal to the last one made from `source` is that one: a sequence
// that returns to a state (documents applied in turn, each redefining the
// other's terms) then meets its cache entries. Compared only where the
// processing built a good part of what the state holds, so that the check
// never costs more than the processing did.
void take_last_result(Context& active, const void* source, std::size_t built_before,
                      ProcessedContextCache& cache, const ProcessingOptions& options) {
  const bool comparable = 4 * (built_bytes(options) - built_before) >= active.estimated_bytes();
  if (std::optional<Context> last = comparable ? cache.last_result(source) : std::nullopt;
      last && same_state(*last, active))
    active = std::move(*last);
  else
    cache.set_last_result(source, active);
}

// A definition importing a context is cached by its text and the imported
// document, so that one named again over the state it made costs a look-up.
std::optional<ProcessedKey> ObjectProcessor::import_key(const Json& ctx, const Context& before,
                                                        const ResolvedContext& imported) const {
  if (!imported.owner || !options_.processed_contexts) return std::nullopt;
  unsigned flags = kImport | (propagate_ ? kPropagate : 0) | (override_protected_ ? kOverride : 0) |
                   (validate_scoped_ ? kValidate : 0) | (frame_.remote ? kRemote : 0);
  ProcessedKey key = make_processed_key(imported.owner, before, options_, frame_.base, flags);
  key.content = json::to_string(ctx);
  return key;
}

JsonLdResult<void> ObjectProcessor::run(const Json& ctx) {
  const Context before = active_;
  const std::size_t kept = active_.mappings.kept();
  const std::size_t built_before = built_bytes(options_);
  QUORV_TRY_VOID(version(ctx));
  std::optional<ResolvedContext> imported = QUORV_TRY(import(ctx));
  std::optional<ProcessedKey> key;
  if (imported) key = import_key(ctx, before, *imported);
  if (key) {
    if (std::optional<Context> hit = options_.processed_contexts->result(*key)) {
      active_ = std::move(*hit);
      return {};
    }
  }
  // An imported context is merged in before its entries are read, so that
  // its "@vocab", "@language" and the like apply to its terms.
  std::optional<Json> merged;
  if (imported) merged = QUORV_TRY(merge(ctx, *imported));
  const Json& working = merged ? *merged : ctx;
  QUORV_TRY_VOID(entries(working));
  const Json* prot = json::member(working, "@protected");
  if (prot && !prot->is_boolean())
    return syntax_error("Invalid JSON-LD syntax; @protected value must be a boolean.",
                        "invalid @protected value", working);
  bool protect = prot && prot->get<bool>();
  if (protect) active_.ensure_protected_set();
  defined_["@protected"] = protect;
  QUORV_TRY_VOID(terms(working));
  rebase_unchanged(active_, before, working, active_.mappings.kept() - kept);
  if (key) {
    // As for a remote context: definitions importing one document in turn
    // come back to the states they made.
    ProcessedContextCache& cache = *options_.processed_contexts;
    take_last_result(active_, imported->owner.get(), built_before, cache, options_);
    cache.store_result(std::move(*key), active_);
  }
  return {};
}

JsonLdResult<void> ObjectProcessor::version(const Json& ctx) {
  if (const Json* version = json::member(ctx, "@version")) {
    if (!version->is_number() || version->get<double>() != 1.1)
      return syntax_error("Unsupported JSON-LD version: " + json::to_string(*version),
                          "invalid @version value", ctx, ErrorName::UnsupportedVersion);
    if (active_.is_json_ld_10())
      return syntax_error("@version " + json::to_string(*version) + " is not compatible with " +
                              active_.processing_mode,
                          "processing mode conflict", ctx, ErrorName::ProcessingModeConflict);
    active_.processing_mode = "json-ld-1.1";
    active_.version = 1.1;
    defined_["@version"] = true;
  }
  return {};
}

JsonLdResult<void> ObjectProcessor::entries(const Json& ctx) {
  // A remote context's "@base" is not applied.
  if (const Json* base = json::member(ctx, "@base"); base && !frame_.remote) {
    constexpr const char* kNoIri =
        "Invalid JSON-LD syntax; the value of @base in a @context must be an absolute IRI, a "
        "relative IRI, or null.";
    if (base->is_null()) {
      active_.base.reset();
    } else if (base->is_string()) {
      const std::string& b = base->get_ref<const std::string&>();
      // A text with a scheme is taken as it stands, well-formed or not (what
      // resolves against it and is no IRI is left out of the statements); a
      // relative one must be an IRI reference and have a base to resolve
      // against, and a blank node identifier is none.
      std::string next = b;
      if (!iri::has_scheme(b)) {
        if (b.starts_with("_:") || !iri::is_valid_iri_reference(b))
          return syntax_error(kNoIri, "invalid base IRI", ctx);
        if (!active_.base || !iri::has_scheme(*active_.base))
          return syntax_error(
              "Invalid JSON-LD syntax; a relative @base in a @context needs a base IRI to "
              "resolve against.",
              "invalid base IRI", ctx);
        next = resolve_against_base(std::string_view(*active_.base), b);
      }
      if (!count_created(options_, next.size())) return make_err(created_overflow_error());
      active_.base = std::move(next);
      defined_["@base"] = true;
    } else {
      return syntax_error(kNoIri, "invalid base IRI", ctx);
    }
  }
  if (const Json* vocab = json::member(ctx, "@vocab")) {
    if (vocab->is_null()) {
      active_.vocab.reset();
    } else if (!vocab->is_string()) {
      return syntax_error(
          "Invalid JSON-LD syntax; the value of @vocab in a @context must be a string or null.",
          "invalid vocab mapping", ctx);
    } else {
      const std::string& v = vocab->get_ref<const std::string&>();
      if (!has_absolute_iri_form(v) && active_.is_json_ld_10())
        return syntax_error(
            "Invalid JSON-LD syntax; the value of @vocab in a @context must be an absolute IRI.",
            "invalid vocab mapping", ctx);
      active_.vocab = expand_iri(active_, *vocab, true, true);
      // A relative one grows on the last: each costs its whole text.
      if (const std::string* text = active_.vocab_string())
        if (!count_created(options_, text->size())) return make_err(created_overflow_error());
      defined_["@vocab"] = true;
    }
  }
  if (const Json* language = json::member(ctx, "@language")) {
    if (language->is_null()) {
      active_.language.reset();
    } else if (language->is_string()) {
      // Tags compare without case; the stored one is lower-cased like a term's.
      active_.language = unicode::to_lower(language->get_ref<const std::string&>());
      defined_["@language"] = true;
    } else {
      return syntax_error(
          "Invalid JSON-LD syntax; the value of @language in a @context must be a string or "
          "null.",
          "invalid language mapping", ErrorCode::InvalidDefaultLanguage, ctx);
    }
  }
  if (const Json* direction = json::member(ctx, "@direction")) {
    if (active_.is_json_ld_10())
      return syntax_error(
          "Invalid JSON-LD syntax; @direction not compatible with " + active_.processing_mode,
          "invalid context member", ctx);
    if (direction->is_null()) {
      active_.direction.reset();
    } else if (direction->is_string() && (direction->get_ref<const std::string&>() == "ltr" ||
                                          direction->get_ref<const std::string&>() == "rtl")) {
      active_.direction = direction->get<std::string>();
      defined_["@direction"] = true;
    } else {
      return syntax_error(
          "Invalid JSON-LD syntax; the value of @direction in a @context must be null, 'ltr', or "
          "'rtl'.",
          "invalid base direction", ctx);
    }
  }
  if (const Json* propagate = json::member(ctx, "@propagate")) {
    if (active_.is_json_ld_10())
      return syntax_error(
          "Invalid JSON-LD syntax; @propagate not compatible with " + active_.processing_mode,
          "invalid @propagate value", ErrorCode::InvalidContextEntry, ctx);
    if (!propagate->is_boolean())
      return syntax_error("Invalid JSON-LD syntax; @propagate value must be a boolean.",
                          "invalid @propagate value", ctx);
    defined_["@propagate"] = true;
  }
  return {};
}

JsonLdResult<std::optional<ResolvedContext>> ObjectProcessor::import(const Json& ctx) {
  const Json* value = json::member(ctx, "@import");
  if (!value) return std::optional<ResolvedContext>();
  if (active_.is_json_ld_10())
    return syntax_error(
        "Invalid JSON-LD syntax; @import not compatible with " + active_.processing_mode,
        "invalid context value", ErrorCode::InvalidContextEntry, ctx);
  if (!value->is_string())
    return syntax_error("Invalid JSON-LD syntax; @import must be a string.",
                        "invalid @import value", ctx);
  std::vector<ResolvedContext> resolved =
      QUORV_TRY(resolve_contexts(*value, frame_.base ? frame_.base : options_.base, options_));
  if (resolved.size() != 1)
    return syntax_error("Invalid JSON-LD syntax; @import must reference a single context.",
                        "invalid remote context", ctx);
  const Json* imported = resolved[0].document;
  if (imported->is_object())
    if (const Json* inner = json::member(*imported, "@context")) imported = inner;
  if (imported->is_object() && json::member(*imported, "@import"))
    return syntax_error("Invalid JSON-LD syntax; imported context must not include @import.",
                        "invalid context entry", ctx);
  return std::optional<ResolvedContext>(std::move(resolved[0]));
}

JsonLdResult<Json> ObjectProcessor::merge(const Json& ctx, const ResolvedContext& resolved) {
  const Json* imported = resolved.document;
  if (imported->is_object())
    if (const Json* inner = json::member(*imported, "@context")) imported = inner;
  if (!ctx.is_object() || !imported->is_object()) {
    Json details = syntax_details("failed merging imported context", ctx);
    details["imported_context"] = *imported;
    return make_err(
        JsonLdError::build("Failed merging imported contexts. ctx or import_ctx is not object",
                           ErrorName::SyntaxError, std::move(details))
            .with_code(ErrorCode::InvalidRemoteContext));
  }
  Json merged = ctx;
  for (const auto& [key, v] : imported->items())
    if (merged.find(key) == merged.end()) merged[key] = v;
  defined_["@import"] = true;
  return merged;
}

JsonLdResult<void> ObjectProcessor::terms(const Json& ctx) {
  // Each member is defined once; growing as they come would move every entry.
  defined_.reserve(defined_.size() + ctx.size());
  active_.mappings.expect(ctx.size());
  for (const auto& [key, value] : ctx.items()) {
    if (is_context_entry(key)) continue;
    QUORV_TRY_VOID(
        create_term_definition(active_, ctx, key, defined_, options_, override_protected_, &value));
    if (!validate_scoped_ || !value.is_object()) continue;
    const Json* scoped = json::member(value, "@context");
    if (!scoped) continue;
    // The scoped context is processed now, its own scoped contexts and remote
    // references included, so that a broken one fails here, not where used.
    if (scoped->is_string()) {
      std::string url = resolve_against_base(options_.base, scoped->get_ref<const std::string&>());
      if (frame_.seen_remote->count(url)) continue;
    }
    std::string once = validated_once_key(*scoped, frame_.base ? frame_.base : options_.base);
    if (!once.empty() && frame_.validated_scoped->count(once)) continue;
    Context copy = active_;
    Frame nested{frame_.depth + 1, false, frame_.base, frame_.seen_remote, frame_.validated_scoped};
    auto validated = process_value(copy, *scoped, options_, propagate_, true, nested);
    // Past the bound on what processing makes, the failure is the operation's.
    if (!validated && options_.context_work &&
        options_.context_work->created_bytes > kMaxCreatedContextBytes)
      return make_err(std::move(validated).error());
    if (!validated) {
      Json details = Json::object();
      details["code"] = "invalid scoped context";
      details["context"] = *scoped;
      details["term"] = key;
      return make_err(JsonLdError::build(
          "Invalid JSON-LD syntax; invalid scoped context. error: " + validated.error().display(),
          ErrorName::InvalidContext, std::move(details)));
    }
    if (!once.empty()) frame_.validated_scoped->insert(std::move(once));
  }
  return {};
}

JsonLdError overflow_error() {
  Json details = Json::object();
  details["code"] = "context overflow";
  return JsonLdError::build("Maximum nesting of @context processing exceeded",
                            ErrorName::ContextUrlError, std::move(details));
}

// Counts one processed scoped or remote context against the operation's bound.
JsonLdResult<void> count_processed(const ProcessingOptions& options) {
  if (!options.context_work || ++options.context_work->processed <= kMaxProcessedContexts)
    return {};
  Json details = Json::object();
  details["code"] = "context overflow";
  details["limit"] = kMaxProcessedContexts;
  return make_err(JsonLdError::build("Maximum number of processed contexts exceeded",
                                     ErrorName::ContextUrlError, std::move(details)));
}

// The session's result for `key`, else the process's when the source may be
// shared.
std::optional<Context> find_result(const ProcessedKey& key, bool shareable,
                                   const ProcessingOptions& options) {
  if (std::optional<Context> hit = options.processed_contexts->result(key)) return hit;
  if (!shareable || !may_share(options)) return std::nullopt;
  return shared_processed_contexts().result(key);
}

// Whether a result about to be processed may go to the shared cache, and the
// count of foreign sources to compare with once it is done.
struct SharePoint {
  bool candidate = false;
  std::size_t foreign = 0;
};

SharePoint share_point(const Context& state, bool shareable, const ProcessingOptions& options) {
  if (!shareable || !may_share(options)) return {};
  if (!shared_processed_contexts().holds_state(state)) return {};
  return {true, *options.foreign_sources};
}

void keep_result(ProcessedKey key, const Context& result, const SharePoint& share,
                 const ProcessingOptions& options) {
  // Made from embedded documents alone: what any session would make.
  if (share.candidate && *options.foreign_sources == share.foreign)
    shared_processed_contexts().store_result(key, result);
  options.processed_contexts->store_result(std::move(key), result);
}

// One resolved context applied to `active`.
JsonLdResult<void> apply_resolved(Context& active, const ResolvedContext& resolved,
                                  const ProcessingOptions& options, bool propagate,
                                  bool override_protected, const Frame& frame) {
  const Json& document = *resolved.document;
  if (document.is_null()) {
    if (!override_protected && active.has_protected_terms()) {
      Json details = Json::object();
      details["code"] = "invalid context nullification";
      return make_err(JsonLdError::build(
          "Tried to nullify a context with protected terms outside of a term definition.",
          ErrorName::SyntaxError, std::move(details)));
    }
    Context fresh = initial_context(options);
    // A non-propagating context still knows where to return to.
    if (!propagate)
      fresh.previous_context = active.previous_context ? active.previous_context
                                                       : std::make_shared<const Context>(active);
    active = std::move(fresh);
    return {};
  }
  Frame inner = frame;
  inner.remote = frame.remote || resolved.remote;
  if (resolved.base) inner.base = resolved.base;
  // A remote document met again is applied without validating its scoped
  // contexts a second time.
  const bool met_before =
      resolved.remote && resolved.base && frame.seen_remote->count(*resolved.base) > 0;
  const bool validate_scoped = !met_before;

  // Remote documents are cached by identity, together with the state they
  // were applied to.
  std::optional<ProcessedKey> key;
  if (resolved.remote && resolved.owner && options.processed_contexts) {
    unsigned flags = (propagate ? kPropagate : 0) | (override_protected ? kOverride : 0) |
                     (validate_scoped ? kValidate : 0) | (inner.remote ? kRemote : 0);
    key = make_processed_key(resolved.owner, active, options, inner.base, flags);
    if (std::optional<Context> hit = find_result(*key, resolved.embedded, options)) {
      active = std::move(*hit);
      return {};
    }
  }
  const SharePoint share = share_point(active, resolved.embedded, options);

  if (resolved.remote && resolved.base && !met_before) frame.seen_remote->insert(*resolved.base);

  // A remote document holds its context under "@context"; a reference or a
  // list there is processed by a nested call.
  if (resolved.remote) QUORV_TRY_VOID(count_processed(options));
  const Json* ctx = &document;
  if (resolved.remote && ctx->is_object())
    if (const Json* inner_ctx = json::member(*ctx, "@context")) ctx = inner_ctx;
  const std::size_t built_before = built_bytes(options);
  if (ctx->is_array() || (resolved.remote && (ctx->is_string() || ctx->is_null()))) {
    inner.depth = frame.depth + 1;
    QUORV_TRY_VOID(process_value(active, *ctx, options, propagate, override_protected, inner));
  } else if (!ctx->is_object()) {
    return syntax_error("Invalid JSON-LD syntax; @context must be an object.",
                        "invalid local context", *ctx);
  } else {
    ObjectProcessor processor(active, options, propagate, override_protected, inner,
                              validate_scoped);
    QUORV_TRY_VOID(processor.run(*ctx));
  }
  if (key) {
    take_last_result(active, resolved.owner.get(), built_before, *options.processed_contexts,
                     options);
    keep_result(std::move(*key), active, share, options);
  }
  return {};
}

JsonLdResult<void> process_value(Context& active, const Json& value,
                                 const ProcessingOptions& options, bool propagate,
                                 bool override_protected, const Frame& frame) {
  if (value.is_array() && value.empty()) return {};
  if (frame.depth > kMaxContextNesting) return make_err(overflow_error());
  std::optional<std::string> base = frame.base ? frame.base : options.base;
  std::vector<ResolvedContext> resolved = QUORV_TRY(resolve_contexts(value, base, options));
  if (resolved.empty())
    return make_err(JsonLdError::build("resolved contexts is empty, expected resolved.len() > 0",
                                       ErrorName::InvalidContext));
  const Json& first = *resolved.front().document;
  if (first.is_object())
    if (const Json* p = json::member(first, "@propagate"); p && p->is_boolean())
      propagate = p->get<bool>();
  if (!propagate && !active.previous_context)
    active.previous_context = std::make_shared<const Context>(active);
  std::unordered_set<std::string> seen, validated;
  Frame here = frame;
  if (!here.seen_remote) here.seen_remote = &seen;
  if (!here.validated_scoped) here.validated_scoped = &validated;
  for (const ResolvedContext& r : resolved)
    QUORV_TRY_VOID(apply_resolved(active, r, options, propagate, override_protected, here));
  return {};
}

}  // namespace

JsonLdError created_overflow_error() {
  Json details = Json::object();
  details["code"] = "context overflow";
  details["limit"] = kMaxCreatedContextBytes;
  return JsonLdError::build("Maximum size of @context processing exceeded",
                            ErrorName::ContextUrlError, std::move(details));
}

JsonLdResult<void> process_context_value(Context& active, const Json& context_value,
                                         const ProcessingOptions& options,
                                         std::optional<bool> propagate,
                                         std::optional<bool> override_protected) {
  return process_value(active, context_value, options, propagate.value_or(true),
                       override_protected.value_or(false), Frame{});
}

JsonLdResult<void> process_context(Context& active, const Json& local_ctx,
                                   const ProcessingOptions& options, std::optional<bool> propagate,
                                   std::optional<bool> override_protected) {
  if (!local_ctx.is_object()) return {};
  const Json* value = json::member(local_ctx, "@context");
  if (!value) return {};
  return process_context_value(active, *value, options, propagate, override_protected);
}

JsonLdResult<void> process_scoped_context(Context& active, const TermPtr& definition,
                                          const ProcessingOptions& options,
                                          std::optional<bool> propagate,
                                          std::optional<bool> override_protected) {
  if (!definition || !definition->context) return {};
  const Json& value = *definition->context;
  bool p = propagate.value_or(true);
  bool o = override_protected.value_or(false);
  if (!options.processed_contexts) {
    QUORV_TRY_VOID(count_processed(options));
    return process_value(active, value, options, p, o, Frame{});
  }
  unsigned flags = (p ? kPropagate : 0) | (o ? kOverride : 0) | kValidate;
  ProcessedKey key = make_processed_key(definition, active, options, std::nullopt, flags);
  // The definition is named by address: only one from a shared state can
  // meet its key in another session.
  if (std::optional<Context> hit = find_result(key, true, options)) {
    active = std::move(*hit);
    return {};
  }
  const SharePoint share = share_point(active, true, options);
  QUORV_TRY_VOID(count_processed(options));
  QUORV_TRY_VOID(process_value(active, value, options, p, o, Frame{}));
  keep_result(std::move(key), active, share, options);
  return {};
}

}  // namespace quorv::jsonld
