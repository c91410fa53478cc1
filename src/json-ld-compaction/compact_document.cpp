/*
 * Compacts expanded JSON-LD items into one document. The context is loaded and processed first,
 * then one Compactor takes the items in order, and compacted_to_json finally gives the result its
 * outer shape and puts the context in front. The first failure ends the run, and the error's kind
 * tells which stage it came from, with that stage's own error inside.
 */
#include "json-ld-compaction/compact_document.hpp"

#include <memory>

#include "json-ld-compaction/compactor.hpp"
#include "json-ld-compaction/iri_compaction.hpp"
#include "json-ld-context-processing/process_context.hpp"

namespace quorv::jsonld_v2::compaction {

using OK = CompactOperationError::Kind;

namespace {

// True for null, {} and []; a scalar such as false or "" does not count as empty.
bool empty_json(const syntax::Value& v) {
  if (v.is_null()) return true;
  if (v.is_object()) return v.members().empty();
  if (v.is_array()) return v.items().empty();
  return false;
}

}  // namespace

// Rewrites `compacted` in place. An empty array becomes {}, and a filled one becomes the single
// member of a new object, so two results end up as {"@context": ..., "@graph": [...]}.
Result<void, CompactionError> compacted_to_json(syntax::Value& compacted,
                                                const syntax::ContextValue& context,
                                                const context::ActiveContext& active,
                                                const CompactionOptions& options) {
  if (compacted.is_array()) {
    if (compacted.items().empty()) {
      compacted = syntax::Value::object();
    } else {
      // The context may define an alias for @graph, so the key is compacted like other terms; the
      // plain keyword is used when no term comes back.
      auto key = compact_iri(active, context::LdTerm::of(syntax::Keyword::Graph), nullptr, true,
                             false, options);
      if (!key) return make_err(std::move(key).error());
      syntax::Value::Object members;
      members.emplace_back(key->value_or("@graph"), std::move(compacted));
      compacted = syntax::Value::object(std::move(members));
    }
  }
  if (!compacted.is_object()) {
    // A scalar cannot carry a context, so it is replaced by null and still reported as success.
    compacted = syntax::Value();
    return {};
  }
  syntax::Value json = syntax::context_to_json(context);
  // Nothing is added to an empty object, nor for an empty context.
  if (compacted.members().empty() || empty_json(json)) return {};
  auto& members = compacted.members();
  syntax::Value::Object out;
  out.reserve(members.size() + 1);
  out.emplace_back("@context", std::move(json));
  // The supplied context replaces an "@context" member already present, which keeps the key unique
  // and first.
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
  auto processed = context::process_context(context::ActiveContext(), *loaded->context,
                                            settings.context_base, env, o);
  if (!processed) {
    CompactOperationError e{OK::ContextProcessing};
    e.processing = std::move(processed).error();
    return make_err(std::move(e));
  }
  // A base set by the context itself wins over the caller's.
  if (!processed->base_iri && settings.base) {
    processed->base_iri = settings.base;
    // Contexts cached on top of this one must not meet another call's base.
    processed->serial = context::ActiveContext::next_serial();
  }
  auto active = std::make_shared<const context::ActiveContext>(std::move(*processed));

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
    // Nulls are dropped before the count below: of two items with one null, the other is returned
    // without an array when compact_arrays is set.
    if (!r->is_null()) results.push_back(std::move(*r));
  }
  syntax::Value out = results.size() == 1 && settings.options.compact_arrays
                          ? std::move(results[0])
                          : syntax::Value::array(std::move(results));
  auto shaped = compacted_to_json(out, *loaded->context, *active, settings.options);
  if (!shaped) return failed(std::move(shaped).error());
  return out;
}

}  // namespace quorv::jsonld_v2::compaction
