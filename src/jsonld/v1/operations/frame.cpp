#include "jsonld/v1/operations/frame.hpp"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "jsonld/engine_switch.hpp"
#include "jsonld/v1/compact/compact.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "jsonld/v1/context_arg.hpp"
#include "jsonld/v1/frame/framing.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/framing/frame_native.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

const Json* option(const Json& options, const char* key) {
  if (!options.is_object()) return nullptr;
  auto it = options.find(key);
  return it == options.end() ? nullptr : &*it;
}

bool bool_option(const Json& options, const char* key, bool fallback) {
  const Json* v = option(options, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::optional<std::string> string_option(const Json& options, const char* key) {
  const Json* v = option(options, key);
  if (v && v->is_string()) return v->get<std::string>();
  return std::nullopt;
}

// False when a key of the frame expands to "@graph": frame the default graph only.
bool frames_merged_graph(const Json& frame, const Context& key_context) {
  if (!frame.is_object()) return true;
  for (auto it = frame.begin(); it != frame.end(); ++it) {
    Json expanded = expand_iri(key_context, Json(it.key()), false, true);
    if (expanded.is_string() && expanded.get_ref<const std::string&>() == "@graph") return false;
  }
  return true;
}

}  // namespace

JsonLdResult<Json> frame_v1(const Json& input, const Json& frame, const Json& options,
                            Session& session) {
  const Json context_value = frame_context(frame);
  JsonLdOptions context_options;
  context_options.base = string_option(options, "base").value_or(std::string());
  context_options.processing_mode = string_option(options, "processingMode");
  session.fill(context_options);

  Context key_context = initial_context(context_options);
  QUORV_TRY_VOID(process_context(key_context, make_local_context(context_value), context_options));
  const bool is11 = key_context.processing_mode != "json-ld-1.0";

  FrameOptions frame_options;
  frame_options.is11 = is11;
  frame_options.omit_graph = bool_option(options, "omitGraph", is11);
  frame_options.prune_blank_node_identifiers =
      bool_option(options, "pruneBlankNodeIdentifiers", is11);

  Json expanded_input = QUORV_TRY(expand(input, options, session));
  // The frame expands under the caller's options (its relative ids resolve
  // against the same base as the input's), never under the input's expandContext.
  Json frame_expansion = options.is_object() ? options : Json::object();
  frame_expansion.erase("expandContext");
  frame_expansion["isFrame"] = true;
  frame_expansion["keepFreeFloatingNodes"] = true;
  Json expanded_frame = QUORV_TRY(expand(frame, frame_expansion, session));

  frame_options.merged = frames_merged_graph(frame, key_context);
  frame_options.embed = string_option(options, "embed").value_or("@once");
  frame_options.explicit_inclusion = bool_option(options, "explicit", false);
  frame_options.require_all = bool_option(options, "requireAll", false);
  frame_options.omit_default = bool_option(options, "omitDefault", false);

  Json framed =
      QUORV_TRY(frame_merged_or_default(std::move(expanded_input), expanded_frame, frame_options));

  // One processed context serves the graph key and every framed node.
  CompactionOptions compaction;
  compaction.processing = context_options;
  compaction.processing.is_frame = true;
  compaction.processing.compact_arrays = true;
  compaction.is_frame = true;
  compaction.compact_arrays = true;
  Context active = initial_context(compaction.processing);
  QUORV_TRY_VOID(process_context(active, make_local_context(context_value), compaction.processing));

  std::vector<Json> results = QUORV_TRY(compact_items(active, framed, compaction));

  const Json output_context = unwrap_context_arg(context_value);
  Json shaped;
  if (!frame_options.omit_graph || results.size() > 1) {
    shaped = Json::array();
    for (Json& r : results) shaped.push_back(std::move(r));
  } else if (results.empty()) {
    shaped = Json::object();
  } else {
    shaped = std::move(results.front());
  }
  std::string graph_key;
  if (shaped.is_array())
    graph_key = QUORV_TRY(compact_iri(active, "@graph", Json(), true, false, compaction));
  return cleanup_null(place_output_context(std::move(shaped), output_context, graph_key));
}

JsonLdResult<Json> frame(const Json& input, const Json& frame, const Json& options,
                         Session& session) {
  if (!jsonld_v2::jsonld_v2_enabled()) return frame_v1(input, frame, options, session);
  try {
    auto framed = jsonld_v2::frame_native(input, frame, options, session);
    if (!framed)
      return make_err(JsonLdError::create("frame_native", framed.error().message)
                          .with_code(framed.error().code));
    return std::move(*framed);
  } catch (const std::exception& fault) {
    // The native job's unrecoverable fault ends here, not at the door.
    return make_err(JsonLdError::create("frame_native join", fault.what()));
  }
}

}  // namespace quorv::jsonld
