/*
 * Flattens a JSON-LD document into one array of nodes, and compacts that array when a context is
 * given. The overloads narrow down to one that does the work: it prepares and expands the input,
 * builds the node map with fresh blank node identifiers, then either compacts the nodes or writes
 * them out as JSON. Both paths end in the same sort by "@id". Failures come back as a DriverError
 * whose text opens with "flatten: ".
 */
#include "jsonld/v2/flatten.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/compaction/compact_document.hpp"
#include "jsonld/v2/core/flatten.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/preparation.hpp"

namespace quorv::jsonld_v2 {

namespace {

// The view points into the node's own string, so it is valid only while that node stays unchanged.
// A missing or non-string "@id" gives an empty view, which sorts before any other text.
std::string_view id_key(const json::Json& node) {
  if (!node.is_object()) return {};
  auto it = node.find("@id");
  if (it == node.end() || !it->is_string()) return {};
  return it->get_ref<const std::string&>();
}

}  // namespace

void sort_nodes_by_id(json::Json& array) {
  // Anything but an array is left untouched, for instance a compacted result that is a single
  // object.
  if (!array.is_array() || array.size() < 2) return;
  std::vector<json::Json> items;
  items.reserve(array.size());
  for (auto& item : array) items.push_back(std::move(item));
  // Byte order, not numeric order: "_:b10" comes before "_:b2". Stability keeps nodes with equal
  // or missing identifiers in their earlier order.
  std::stable_sort(items.begin(), items.end(),
                   [](const json::Json& a, const json::Json& b) { return id_key(a) < id_key(b); });
  json::Json out = json::Json::array();
  for (auto& item : items) out.push_back(std::move(item));
  array = std::move(out);
}

Result<json::Json, DriverError> flatten_v2(const json::Json& input,
                                           const std::optional<json::Json>& context,
                                           const json::Json& options, const EngineLoader& loader) {
  return flatten_v2(input, context, jsonld::read_jsonld_options(options), loader);
}

Result<json::Json, DriverError> flatten_v2(const json::Json& input,
                                           const std::optional<json::Json>& context,
                                           const jsonld::JsonLdOptions& options,
                                           const EngineLoader& loader) {
  // Filled by the hook below while prepare() runs, and empty when no context was given. The hook
  // captures it by reference, so it must be declared outside the if.
  std::optional<core::ContextReference> reference;
  Preparation how;
  how.check_inclusion = false;
  // Matches the expand_failed prefix followed by the text DocumentExpansionError gives for the
  // recursion limit; change these texts together.
  how.too_deep = "flatten: Expansion failed: Expansion failed: Recursion limit exceeded";
  how.expand_failed = "flatten: Expansion failed: ";
  if (context)
    how.after_options = [&](const ProcessorOptions&) -> Result<void, DriverError> {
      // A bad context argument returns its error from the hook, into prepare().
      reference = QUORV_TRY(context_argument(*context));
      return {};
    };
  Prepared prepared = QUORV_TRY(prepare(input, options, loader, how));
  const ProcessorOptions& processor_options = prepared.options;
  const std::string& document_url = prepared.document_url;
  expansion::ExpandedDocument* expanded = &prepared.expanded;
  core::BlankIdGenerator generator("b", 0);
  auto nodes = core::flatten_node_map(*expanded, generator, processor_options.ordered);
  *expanded = expansion::ExpandedDocument{};
  // The expanded document has already been emptied, before the node map and its own copies grow
  // further, so nothing from here on may read it.
  if (!nodes)
    return make_err(DriverError{"flatten: Conflicting indexes: " + nodes.error().display(),
                                jsonld::ErrorCode::ConflictingIndexes});
  if (reference) {
    // A base from the options takes precedence over the document's URL.
    const compaction::DocumentCompaction settings = compaction_settings(
        processor_options,
        processor_options.base ? processor_options.base : std::optional<std::string>(document_url));
    // The environment borrows the loader's map and cache, so the loader must outlive the
    // compaction, and its map must be set.
    context::Environment env{*loader.map, loader.cache.get(), nullptr};
    auto compacted = compaction::compact_expanded_document(*nodes, *reference, settings, env);
    if (!compacted)
      return make_err(DriverError{"flatten: Compaction failed: " + compacted.error().display(),
                                  compacted.error().code()});
    json::Json out = syntax::to_json(*compacted);
    sort_nodes_by_id(out);
    return out;
  }
  json::Json out = json::Json::array();
  for (const auto& node : *nodes) out.push_back(syntax::to_json(core::to_json(node)));
  sort_nodes_by_id(out);
  return out;
}

Result<json::Json, DriverError> flatten_v2(const json::Json& input,
                                           const std::optional<json::Json>& context,
                                           const json::Json& options,
                                           const CallerContexts& contexts) {
  // The loader lives on this frame for a single call, which is enough because the result is
  // returned by value.
  EngineLoader loader = QUORV_TRY(build_document_loader(contexts));
  return flatten_v2(input, context, options, loader);
}

}  // namespace quorv::jsonld_v2
