/*
 * Selects and shapes the nodes of a document after a frame, then compacts them with the frame's
 * own context. That context is processed twice: first to learn the processing mode and read the
 * frame's keys, later with the frame settings for compaction. Input and frame are expanded
 * separately, under different options, before they are matched. The mode found in the first pass
 * decides the defaults for omitGraph and pruning.
 */
#include "jsonld/v1/operations/frame.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jsonld/v1/compact/compact.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/context_arg.hpp"
#include "jsonld/v1/frame/framing.hpp"
#include "jsonld/v1/operations/base_option.hpp"
#include "jsonld/v1/operations/expand.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

// False when a key of the frame expands to "@graph": frame the default graph only.
bool frames_merged_graph(const Json& frame, const Context& key_context) {
  // A frame that is no object, such as an array, has no keys to test and counts as merged.
  if (!frame.is_object()) return true;
  for (auto it = frame.begin(); it != frame.end(); ++it) {
    // Keys are expanded before the comparison so that aliases count: with "g" defined as "@graph",
    // a frame key "g" gives false just as "@graph" does.
    Json expanded = expand_iri(key_context, Json(it.key()), false, true);
    if (expanded.is_string() && expanded.get_ref<const std::string&>() == "@graph") return false;
  }
  return true;
}

}  // namespace

JsonLdResult<Json> frame_v1(const Json& input, const Json& frame, const Json& options,
                            const Session& session) {
  return frame_v1(input, frame, read_jsonld_options(options), session);
}

JsonLdResult<Json> frame_v1(const Json& input, const Json& frame, const JsonLdOptions& options,
                            const Session& session) {
  QUORV_TRY_VOID(check_base_option(options));
  const Json context_value = frame_context(frame);
  ProcessingOptions context_options;
  context_options.base = options.base.value_or(std::string());
  context_options.processing_mode = options.processing_mode;
  session.fill(context_options);

  Context key_context = initial_context(context_options);
  QUORV_TRY_VOID(process_context(key_context, make_local_context(context_value), context_options));
  // Read from the processed context, not from the options, so it must come after process_context.
  const bool is11 = key_context.processing_mode != "json-ld-1.0";

  FrameOptions frame_options;
  frame_options.is11 = is11;
  // An explicit option wins. Otherwise both this and pruning follow the mode: true by default
  // under 1.1, false under "json-ld-1.0".
  frame_options.omit_graph = options.omit_graph.value_or(is11);
  frame_options.prune_blank_node_identifiers = options.prune_blank_node_identifiers.value_or(is11);

  Json expanded_input = QUORV_TRY(expand_to_write(input, options, session));
  // The frame expands under the caller's options (its relative ids resolve
  // against the same base as the input's), never under the input's expandContext.
  JsonLdOptions frame_expansion = options;
  // Changed on a copy, so the caller's options stay as they were for the steps below.
  frame_expansion.expand_context.reset();
  frame_expansion.is_frame = true;
  frame_expansion.keep_free_floating_nodes = true;
  Json expanded_frame = QUORV_TRY(expand(frame, frame_expansion, session));

  // Tests the frame as written, because expansion replaces an object holding only "@graph" with
  // its content, and the key would no longer be found in expanded_frame.
  frame_options.merged = frames_merged_graph(frame, key_context);
  frame_options.embed = options.embed.value_or("@once");
  frame_options.explicit_inclusion = options.explicit_inclusion;
  frame_options.require_all = options.require_all;
  frame_options.omit_default = options.omit_default;

  // expanded_input is given away here and must not be read afterwards.
  Json framed =
      QUORV_TRY(frame_merged_or_default(std::move(expanded_input), expanded_frame, frame_options));

  // One processed context serves the graph key and every framed node.
  const bool compact_arrays = options.compact_arrays.value_or(true);
  CompactionOptions compaction;
  compaction.processing = context_options;
  compaction.processing.is_frame = true;
  compaction.processing.compact_arrays = compact_arrays;
  compaction.is_frame = true;
  compaction.compact_arrays = compact_arrays;
  // key_context is not reused: it was built from options without is_frame and compact_arrays,
  // which this one carries.
  Context active = initial_context(compaction.processing);
  QUORV_TRY_VOID(process_context(active, make_local_context(context_value), compaction.processing));

  std::vector<Json> results = QUORV_TRY(compact_items(active, framed, compaction));

  const Json output_context = unwrap_context_arg(context_value);
  Json shaped;
  // Without compactArrays one result stays in "@graph" too, as compact keeps it.
  if (!frame_options.omit_graph || results.size() > 1 || (!compact_arrays && results.size() == 1)) {
    shaped = Json::array();
    for (Json& r : results) shaped.push_back(std::move(r));
  } else if (results.empty()) {
    shaped = Json::object();
  } else {
    shaped = std::move(results.front());
  }
  std::string graph_key;
  // Only an array needs the key, so for a single object it stays empty and no IRI is compacted.
  if (shaped.is_array())
    graph_key = QUORV_TRY(compact_iri(active, "@graph", Json(), true, false, compaction));
  return cleanup_null(place_output_context(std::move(shaped), output_context, graph_key));
}

}  // namespace quorv::jsonld
