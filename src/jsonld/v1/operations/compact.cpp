#include "jsonld/v1/operations/compact.hpp"

#include <utility>
#include <vector>

#include "jsonld/v1/compact/compact.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/context_arg.hpp"
#include "jsonld/v1/operations/expand.hpp"

namespace quorv::jsonld {

namespace {

using json::Json;

bool flag(const Json& options, const char* key, bool fallback) {
  if (!options.is_object()) return fallback;
  auto it = options.find(key);
  return it != options.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

const std::string* text(const Json& options, const char* key) {
  if (!options.is_object()) return nullptr;
  auto it = options.find(key);
  return it != options.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

}  // namespace

JsonLdResult<Json> compact(const Json& input, const Json& context, const Json& options,
                           Session& session) {
  const bool skip_expansion = flag(options, "skipExpansion", false);
  const bool compact_arrays = flag(options, "compactArrays", true);
  const bool graph = flag(options, "graph", false);

  // Taken as it stands with "skipExpansion" (not copied: it may be deep).
  Json expanded;
  if (!skip_expansion) expanded = QUORV_TRY(expand(input, options, session));
  const Json& items = skip_expansion ? input : expanded;

  const Json context_value = compact_context_value(context);
  CompactionOptions compaction;
  compaction.compact_arrays = compact_arrays;
  JsonLdOptions& record = compaction.processing;
  const std::string* base = text(options, "base");
  record.base = base ? *base : std::string();
  if (const std::string* mode = text(options, "processingMode")) record.processing_mode = *mode;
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
  std::string graph_key;
  if (shaped.is_array()) {
    graph_key = QUORV_TRY(compact_iri(active, "@graph", nullptr, true, false, compaction));
  }
  return place_output_context(std::move(shaped), output_context, graph_key);
}

Result<Json, std::string> compact_task_first_engine(const Json& input, const Json& context,
                                                    const std::optional<Json>& options,
                                                    Session& session) {
  auto result = compact(input, context, options ? *options : Json::object(), session);
  if (!result) return make_err("compact failed: " + result.error().display());
  return std::move(*result);
}

}  // namespace quorv::jsonld
