/*
 * Turns a JSON-LD document, or the one a string input names, into an expanded array. The public
 * entries all end in expand_with and differ only in the observer and in keep_unnamed_ids. There
 * the base is checked first, then the document is loaded, because its URL may become the base the
 * contexts are processed with. The first step that fails ends the call with its error.
 */
#include "jsonld/v1/operations/expand.hpp"

#include <optional>
#include <string>
#include <vector>

#include "jsonld/input_document.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/expand/expand.hpp"
#include "jsonld/v1/operations/base_option.hpp"

namespace quorv::jsonld {

namespace {

using json::Json;

JsonLdResult<Json> expand_with(const Json& input, const JsonLdOptions& options,
                               const Session& session, ExpansionObserver* observer,
                               bool keep_unnamed_ids) {
  QUORV_TRY_VOID(check_base_option(options));
  const bool keep_free_floating = options.keep_free_floating_nodes;
  const std::optional<Json>& expand_context = options.expand_context;

  // Local contexts to apply, in order; each is an object holding "@context".
  std::vector<Json> contexts;
  // Both spellings end up in the same form: {"@context": X} is taken as it is, while a bare X, be
  // it a term map, a string or an array, is wrapped as {"@context": X}.
  if (expand_context) {
    if (expand_context->is_object() && expand_context->contains("@context")) {
      contexts.push_back(*expand_context);
    } else {
      Json wrapped = Json::object();
      wrapped["@context"] = *expand_context;
      contexts.push_back(std::move(wrapped));
    }
  }

  const Json* document = &input;
  // Declared at function level because document may point into it until expansion is done.
  InputDocument loaded;  // the document a string input names
  std::optional<std::string> default_base;
  if (input.is_string()) {
    loaded = QUORV_TRY(load_input_document(input.get_ref<const std::string&>(), session));
    document = loaded.document.get();
    default_base = loaded.document_url;
  }

  ProcessingOptions processing;
  // A base option that is present wins even when it is empty: "" gives an empty base, not the
  // loaded document's URL. The URL counts only when the option is absent.
  processing.base = options.base ? *options.base : default_base.value_or(std::string());
  processing.processing_mode = options.processing_mode;
  processing.is_frame = options.is_frame;
  session.fill(processing);
  processing.observer = observer;
  processing.keep_unnamed_ids = keep_unnamed_ids;

  Context active = initial_context(processing);
  for (const Json& local : contexts) QUORV_TRY_VOID(process_context(active, local, processing));

  Json expanded = QUORV_TRY(expand_element(active, std::nullopt, *document, processing, false,
                                           false, keep_free_floating));

  // Only an object whose sole key is "@graph" is unwrapped: {"@graph": [a, b]} becomes [a, b], but
  // with an "@id" beside it the object stays whole.
  if (expanded.is_object() && expanded.size() == 1) {
    auto graph = expanded.find("@graph");
    if (graph != expanded.end()) {
      // Moved out first, since the value lives inside the object that the next assignment
      // replaces.
      Json inner = std::move(*graph);
      expanded = std::move(inner);
    }
  }
  // Null, when nothing survived expansion, becomes [], and a single object becomes a one-item
  // array, so callers can rely on an array.
  if (expanded.is_null()) return Json::array();
  if (expanded.is_array()) return expanded;
  Json result = Json::array();
  result.push_back(std::move(expanded));
  return result;
}

}  // namespace

JsonLdResult<Json> expand(const Json& input, const Json& options, const Session& session,
                          ExpansionObserver* observer) {
  return expand(input, read_jsonld_options(options), session, observer);
}

JsonLdResult<Json> expand(const Json& input, const JsonLdOptions& options, const Session& session,
                          ExpansionObserver* observer) {
  return expand_with(input, options, session, observer, false);
}

JsonLdResult<Json> expand_to_write(const Json& input, const JsonLdOptions& options,
                                   const Session& session) {
  return expand_with(input, options, session, nullptr, true);
}

}  // namespace quorv::jsonld
