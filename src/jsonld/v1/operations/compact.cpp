#include "jsonld/v1/operations/compact.hpp"

#include <utility>
#include <vector>

#include "jsonld/v1/compact/compact.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/context_arg.hpp"
#include "jsonld/v1/operations/base_option.hpp"
#include "jsonld/v1/operations/expand.hpp"

namespace quorv::jsonld {

using json::Json;

JsonLdResult<Json> compact(const Json& input, const Json& context, const Json& options,
                           const Session& session) {
  return compact(input, context, read_jsonld_options(options), session);
}

JsonLdResult<Json> compact(const Json& input, const Json& context, const JsonLdOptions& options,
                           const Session& session) {
  QUORV_TRY_VOID(check_base_option(options));
  const bool skip_expansion = options.skip_expansion;
  const bool compact_arrays = options.compact_arrays.value_or(true);
  const bool graph = options.graph;

  // Taken as it stands with "skipExpansion" (not copied: it may be deep).
  Json expanded;
  if (!skip_expansion) expanded = QUORV_TRY(expand_to_write(input, options, session));
  const Json& items = skip_expansion ? input : expanded;

  const Json context_value = compact_context_value(context);
  CompactionOptions compaction;
  compaction.compact_arrays = compact_arrays;
  ProcessingOptions& record = compaction.processing;
  record.base = options.base.value_or(std::string());
  record.processing_mode = options.processing_mode;
  record.compact_arrays = compact_arrays;
  session.fill(record);

  // Nothing writes into a processed context, so one serves the "@graph" key
  // and every item.
  Context active = initial_context(record);
  QUORV_TRY_VOID(process_context(active, make_local_context(context_value), record));

  std::vector<Json> results = QUORV_TRY(compact_items(active, items, compaction));

  const Json output_context = unwrap_context_arg(context_value);
  Json shaped;
  if (!graph && compact_arrays) {
    if (results.empty()) {
      shaped = Json::object();
    } else if (results.size() == 1) {
      shaped = std::move(results[0]);
      if (!shaped.is_array() && !shaped.is_object()) return shaped;
    } else {
      shaped = Json(std::move(results));
    }
  } else {
    shaped = Json::array();
    for (Json& r : results) shaped.push_back(std::move(r));
  }
  // The "@graph" key is needed only to wrap an array, or to find a lone graph
  // object, which would read back as the default graph: it stays an item of
  // the top-level "@graph".
  std::string graph_key;
  if (shaped.is_array() || shaped.size() == 1)
    graph_key = QUORV_TRY(compact_iri(active, "@graph", nullptr, true, false, compaction));
  if (shaped.is_object() && shaped.size() == 1 && shaped.contains(graph_key)) {
    Json wrapped = Json::array();
    wrapped.push_back(std::move(shaped));
    shaped = std::move(wrapped);
  }
  return place_output_context(std::move(shaped), output_context, graph_key);
}

Result<Json, std::string> compact_task_first_engine(const Json& input, const Json& context,
                                                    const std::optional<Json>& options,
                                                    const Session& session) {
  auto result = compact(input, context, options ? *options : Json::object(), session);
  if (!result) return make_err("compact failed: " + result.error().display());
  return std::move(*result);
}

}  // namespace quorv::jsonld
