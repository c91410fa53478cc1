/*
 * Expands one loaded document by building a starting context, running the expander over the root
 * value and gathering the results into a set. The caller's expand context is applied first and the
 * context that came with the document second, so the later one builds on the terms of the earlier.
 * Each stage that fails fills its own detail field of the error, and the kind tells which one to
 * read.
 */
#include "jsonld/v2/expansion/expand_document.hpp"

#include "jsonld/v2/context/process_context.hpp"
#include "jsonld/v2/expansion/expander.hpp"

namespace quorv::jsonld_v2::expansion {

using context::ActiveContext;
using DK = DocumentExpansionError::Kind;

namespace {

// Builds the new context aside and assigns it last, so a failed load or failed processing leaves
// `active` as it was.
Result<void, DocumentExpansionError> apply(ActiveContext& active,
                                           const core::ContextReference& reference,
                                           const std::optional<std::string>& base_url,
                                           const ExpansionOptions& options,
                                           context::Environment& env) {
  auto loaded = core::load_document_v2(reference, env.loader);
  if (!loaded) {
    DocumentExpansionError e{DK::ContextLoading};
    e.context_loading = std::move(loaded).error();
    return make_err(std::move(e));
  }
  context::ProcessingOptions o;
  o.mode = options.mode;
  auto processed = context::process_context(active, *loaded->context, base_url, env, o);
  if (!processed) {
    DocumentExpansionError e{DK::ContextProcessing};
    e.processing = std::move(processed).error();
    return make_err(std::move(e));
  }
  active = std::move(*processed);
  return {};
}

// A node holding a graph and nothing else, not even an index or an "@id"
// that expanded to null.
bool is_unnamed_graph(const core::IndexedObject& o) {
  if (!o.is_node() || o.index) return false;
  const core::NodeObject& n = o.node();
  return !n.id && !n.null_id && n.graph && !n.types && !n.included && !n.reverse &&
         n.properties.empty();
}

}  // namespace

Result<ExpandedDocument, DocumentExpansionError> expand_document_v2(const DocumentInput& document,
                                                                    const DocumentOptions& options,
                                                                    context::Environment& env) {
  // For the context the caller's base wins over the document's URL; `expansion_base` below prefers
  // the URL.
  std::optional<std::string> base = options.base ? options.base : document.url;
  ActiveContext active(base);
  if (options.expand_context)
    QUORV_TRY_VOID(
        apply(active, *options.expand_context, active.original_base_url, options.expansion, env));
  if (document.context_url) {
    core::ContextReference reference{document.context_url, {}};
    QUORV_TRY_VOID(apply(active, reference, document.context_url, options.expansion, env));
  }
  std::optional<std::string> expansion_base = document.url ? document.url : options.base;
  Expander expander(env, options.expansion);
  static const syntax::Value& null_value = *new syntax::Value();  // never destroyed
  // With neither input set, the null value expands to nothing and the set comes back empty.
  auto root =
      document.document_json
          ? expander.element(active, nullptr, *document.document_json, expansion_base, false)
          : expander.element(active, nullptr, document.document ? *document.document : null_value,
                             expansion_base, false);
  if (!root) {
    DocumentExpansionError e{DK::Expansion};
    e.expansion = std::move(root).error();
    return make_err(std::move(e));
  }
  ExpandedDocument out;
  // An array holding one such map arrives as Many and is not unwrapped; a lone {"@graph": [a, b]}
  // yields a and b themselves.
  if (root->kind == Element::Kind::One && is_unnamed_graph(root->items[0]))
    return std::move(*root->items[0].node().graph);
  // Free-floating values are left out at the top level.
  for (auto& item : root->items)
    if (!item.is_value()) out.insert(std::move(item));
  return out;
}

}  // namespace quorv::jsonld_v2::expansion
