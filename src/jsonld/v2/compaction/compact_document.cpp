#include "jsonld/v2/compaction/compact_document.hpp"

#include <memory>

#include "jsonld/v2/compaction/compactor.hpp"
#include "jsonld/v2/compaction/iri_compaction.hpp"
#include "jsonld/v2/context/process_context.hpp"

namespace quorv::jsonld_v2::compaction {

using OK = CompactOperationError::Kind;

namespace {

// Whether `context_to_json` of the value would be null, {} or [].
bool context_json_empty(const syntax::ContextValue& value) {
  if (value.is_list) return value.entries.empty();
  if (value.entries.empty()) return true;
  const syntax::ContextEntry& e = value.entries[0];
  if (e.kind == syntax::ContextEntry::Kind::Null) return true;
  if (e.kind == syntax::ContextEntry::Kind::IriRef) return false;
  const syntax::ContextDefinition& d = *e.definition;
  return !d.base && !d.import && !d.language && !d.direction && !d.propagate && !d.is_protected &&
         !d.type && !d.version && !d.vocab && d.bindings.empty();
}

// A text naming a context made only of IRI references, in the form the
// expansion's context cache uses, so both share processed results.
bool iri_list_content(const syntax::ContextValue& value, std::string& out) {
  if (!value.is_list && value.entries.size() != 1) return false;
  out.assign(1, value.is_list ? 'a' : 's');
  for (const auto& e : value.entries) {
    if (e.kind != syntax::ContextEntry::Kind::IriRef) return false;
    context::append_listed_iri(out, e.iri);
  }
  return true;
}

}  // namespace

Result<void, CompactionError> compacted_to_json(syntax::Value& compacted,
                                                const syntax::ContextValue& context,
                                                const context::ActiveContext& active,
                                                const CompactionOptions& options,
                                                bool write_context) {
  // The "@graph" key is needed only to wrap an array, or to find a lone graph
  // object, which would read back as the default graph: it stays an item of
  // the top-level "@graph".
  const bool lone_member = compacted.is_object() && compacted.members().size() == 1;
  std::string graph_key;
  if (lone_member || (compacted.is_array() && !compacted.items().empty())) {
    auto key = compact_iri(active, context::LdTerm::of(syntax::Keyword::Graph), nullptr, true,
                           false, options);
    if (!key) return make_err(std::move(key).error());
    graph_key = key->value_or("@graph");
  }
  if (lone_member && compacted.members()[0].first == graph_key) {
    syntax::Value::Array lone;
    lone.push_back(std::move(compacted));
    compacted = syntax::Value::array(std::move(lone));
  }
  if (compacted.is_array()) {
    if (compacted.items().empty()) {
      compacted = syntax::Value::object();
    } else {
      syntax::Value::Object members;
      members.emplace_back(graph_key, std::move(compacted));
      compacted = syntax::Value::object(std::move(members));
    }
  }
  if (!compacted.is_object()) {
    compacted = syntax::Value();
    return {};
  }
  // An empty result still carries the context it was compacted with.
  if (context_json_empty(context) || (compacted.members().empty() && !write_context)) return {};
  syntax::Value json = write_context ? syntax::context_to_json(context) : syntax::Value();
  auto& members = compacted.members();
  syntax::Value::Object out;
  out.reserve(members.size() + 1);
  out.emplace_back("@context", std::move(json));
  for (auto& m : members)
    if (m.first != "@context") out.push_back(std::move(m));
  members = std::move(out);
  return {};
}

Result<syntax::Value, CompactOperationError> compact_expanded_document(
    const std::vector<core::IndexedObject>& items, const core::ContextReference& reference,
    const DocumentCompaction& settings, context::Environment& env) {
  auto loaded = core::load_document_v2(reference, env.loader);
  if (!loaded) {
    CompactOperationError e{OK::ContextLoading};
    e.loading = std::move(loaded).error();
    return make_err(std::move(e));
  }
  context::ProcessingOptions o;
  o.mode = settings.options.mode;
  // A loaded context is shared across calls, so its processed form (and the
  // inverse context kept with it) is cached; so is one handed in as a list
  // of IRIs, by its text.
  // The base option is the initial base IRI: a relative "@base" resolves
  // against it (the cache keys of a context with nothing defined hold it).
  const context::ActiveContext initial(settings.base);
  std::string content;
  const bool listed = !reference.iri && env.cache && iri_list_content(*loaded->context, content);
  std::shared_ptr<const context::ActiveContext> active =
      listed ? context::cached_context(initial, content, settings.context_base, env, o) : nullptr;
  if (!active) {
    std::shared_ptr<const syntax::ContextValue> source = reference.iri ? loaded->context : nullptr;
    auto processed = context::process_context_shared(initial, *loaded->context,
                                                     settings.context_base, env, o, source);
    if (!processed) {
      CompactOperationError e{OK::ContextProcessing};
      e.processing = std::move(processed).error();
      return make_err(std::move(e));
    }
    active = std::move(*processed);
    if (listed) {
      // Later calls use the stored copy; this one does too, so the inverse
      // context built now is the one kept.
      context::cache_context(initial, content, settings.context_base, env, o, *active);
      if (auto stored = context::cached_context(initial, content, settings.context_base, env, o))
        active = std::move(stored);
    }
  }

  auto failed = [](CompactionError error) {
    CompactOperationError e{OK::Compaction};
    e.compaction = std::move(error);
    return make_err(std::move(e));
  };
  Compactor compactor(env, settings.options);
  syntax::Value::Array results;
  results.reserve(items.size());
  for (const auto& item : items) {
    auto r = compactor.element(item, active, active, nullptr);
    if (!r) return failed(std::move(r).error());
    if (!r->is_null()) results.push_back(std::move(*r));
  }
  syntax::Value out = results.size() == 1 && settings.options.compact_arrays
                          ? std::move(results[0])
                          : syntax::Value::array(std::move(results));
  auto shaped =
      compacted_to_json(out, *loaded->context, *active, settings.options, settings.write_context);
  if (!shaped) return failed(std::move(shaped).error());
  return out;
}

}  // namespace quorv::jsonld_v2::compaction
