/*
 * Expands JSON-LD input on the second engine and returns plain JSON. The expand_v2 overload that
 * takes caller contexts builds a loader and passes it on to the other, which checks the raw input,
 * converts it to a syntax tree, runs processor_expand_v2 and turns the result back into JSON. In
 * json-ld-1.0 mode two more checks apply, one to the input before expansion and one to the output
 * after it.
 */
#include "jsonld_v2/expand.hpp"

#include "json-ld-syntax/value.hpp"

namespace quorv::jsonld_v2 {

// `env` points into the loader's cache and dereferences its map, so the loader must hold a map and
// outlive the call. Only the expand context, base, mode and ordering are taken from the options;
// compaction settings have no effect here.
Result<expansion::ExpandedDocument, expansion::DocumentExpansionError> processor_expand_v2(
    const expansion::DocumentInput& document, const EngineLoader& loader,
    const ProcessorOptions& options) {
  context::Environment env{*loader.map, loader.cache.get(), nullptr};
  expansion::DocumentOptions o;
  o.expand_context = options.expand_context;
  o.base = options.base;
  o.expansion.mode = options.mode;
  o.expansion.ordered = options.ordered;
  return expansion::expand_document_v2(document, o, env);
}

json::Json expanded_document_to_json(const expansion::ExpandedDocument& document) {
  json::Json out = json::Json::array();
  for (const auto& item : document.items()) out.push_back(syntax::to_json(core::to_json(item)));
  return out;
}

// True when a "@list" array directly holds another list object, at any depth.
// {"@list":[{"@list":[1]}]} counts; {"@list":[{"p":[{"@list":[1]}]}]} does not, as the inner list
// is the value of a node's property.
bool has_list_of_lists(const json::Json& value) {
  if (value.is_object()) {
    auto list = value.find("@list");
    if (list != value.end() && list->is_array()) {
      for (const auto& item : *list)
        if (item.is_object() && item.contains("@list")) return true;
    }
    for (const auto& [k, v] : value.items())
      if (has_list_of_lists(v)) return true;
    return false;
  }
  if (value.is_array()) {
    for (const auto& item : value)
      if (has_list_of_lists(item)) return true;
  }
  return false;
}

Result<void, DriverError> check_list_of_lists(const json::Json& value) {
  if (has_list_of_lists(value)) return make_err(DriverError{"list of lists"});
  return {};
}

Result<json::Json, DriverError> expand_v2(const json::Json& input, const json::Json& options,
                                          const CallerContexts& contexts) {
  EngineLoader loader = QUORV_TRY(build_document_loader(contexts));
  return expand_v2(input, options, loader);
}

Result<json::Json, DriverError> expand_v2(const json::Json& input, const json::Json& options,
                                          const EngineLoader& loader) {
  std::string document_url = base_iri_option(options);
  if (input.is_object()) {
    auto it = input.find("@context");
    if (it != input.end()) QUORV_TRY_VOID(check_recursive_context_inclusion(*it, document_url));
  }
  bool json_ld_10 = false;
  if (options.is_object()) {
    auto it = options.find("processingMode");
    json_ld_10 = it != options.end() && it->is_string() && *it == "json-ld-1.0";
  }
  // Runs ahead of the tree conversion and the option parsing, so its error is the one reported
  // when those would fail too.
  if (json_ld_10) QUORV_TRY_VOID(check_vocab_mapping(input));
  auto tree = to_syntax_tree(input);
  if (!tree) return make_err(DriverError{"expand: Expansion failed: Recursion limit exceeded"});
  ProcessorOptions processor_options = QUORV_TRY(options_from_json(options));
  expansion::DocumentInput document;
  // The made-up document URL serves the checks above only; it never becomes a base.
  if (processor_options.base) document.url = processor_options.base;
  // The input keeps a pointer to the tree, so `tree` has to stay alive until the expansion has
  // returned.
  document.document = &*tree;
  auto expanded = processor_expand_v2(document, loader, processor_options);
  if (!expanded) return make_err(DriverError{"expand: " + expanded.error().display()});
  json::Json out = expanded_document_to_json(*expanded);
  // Has to look at the output: a list declared through a term's "@container" becomes an explicit
  // "@list" only by expansion.
  if (json_ld_10) QUORV_TRY_VOID(check_list_of_lists(out));
  return out;
}

}  // namespace quorv::jsonld_v2
