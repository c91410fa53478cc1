/*
 * Expands a document, flattens it and, when a context is given, compacts the nodes under the
 * compacted "@graph" key. The compaction half processes the context once and uses the result for
 * the nodes and for the key. Any failing step ends the call with its error.
 */
#include "jsonld/v1/operations/flatten.hpp"

#include <string>
#include <utility>
#include <vector>

#include "jsonld/v1/compact/compact.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/context_arg.hpp"
#include "jsonld/v1/flatten/flatten.hpp"
#include "jsonld/v1/operations/base_option.hpp"
#include "jsonld/v1/operations/expand.hpp"

namespace quorv::jsonld {

using json::Json;

JsonLdResult<Json> flatten(const Json& input, const std::optional<Json>& context,
                           const Json& options, const Session& session) {
  return flatten(input, context, read_jsonld_options(options), session);
}

JsonLdResult<Json> flatten(const Json& input, const std::optional<Json>& context,
                           const JsonLdOptions& options, const Session& session) {
  QUORV_TRY_VOID(check_base_option(options));
  Json expanded = QUORV_TRY(expand_to_write(input, options, session));
  Json flattened = QUORV_TRY(flatten_expanded(std::move(expanded)));
  // This tests presence, not value: a context that is JSON null goes on to the compaction below
  // and yields an object, not the bare array.
  if (!context) return flattened;

  // "@graph" always holds the nodes; "compactArrays" shapes what is inside.
  const bool compact_arrays = options.compact_arrays.value_or(true);
  CompactionOptions compaction;
  // A reference into compaction, so the fields set here reach both the context processing and
  // compact_items; a copy would leave compaction with default settings.
  ProcessingOptions& processing = compaction.processing;
  processing.base = options.base.value_or(std::string());
  processing.processing_mode = options.processing_mode;
  processing.compact_arrays = compact_arrays;
  compaction.compact_arrays = compact_arrays;
  session.fill(processing);

  // A context document's "@context" is what gets processed, as compact does;
  // once per call, for the graph key and every node.
  const Json context_value = compact_context_value(*context);
  Context active = initial_context(processing);
  QUORV_TRY_VOID(process_context(active, make_local_context(context_value), processing));

  std::vector<Json> nodes = QUORV_TRY(compact_items(active, flattened, compaction));
  // Built as an array whatever the count, so one node gives [node] and none gives [], unlike
  // compact, which may return a lone item bare.
  Json compacted = Json::array();
  for (Json& c : nodes) compacted.push_back(std::move(c));
  const std::string graph_key =
      QUORV_TRY(compact_iri(active, "@graph", Json(), true, false, compaction));
  return place_output_context(std::move(compacted), unwrap_context_arg(*context), graph_key);
}

}  // namespace quorv::jsonld
