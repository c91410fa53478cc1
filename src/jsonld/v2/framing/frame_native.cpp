#include "jsonld/v2/framing/frame_native.hpp"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "json/member.hpp"
#include "jsonld/v1/frame/frame_check.hpp"
#include "jsonld/v1/frame/framing_errors.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/framing/embedding.hpp"
#include "jsonld/v2/framing/engine_steps.hpp"
#include "jsonld/v2/framing/graph_names.hpp"
#include "jsonld/v2/framing/messages.hpp"
#include "jsonld/v2/framing/post_process.hpp"
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/preparation.hpp"

namespace quorv::jsonld_v2 {

using json::Json;

namespace fn = framing;

Result<Json, DriverError> frame_native(const Json& input, const Json& frame, const Json& options,
                                       const jsonld::Session& session) {
  return frame_native(input, frame, jsonld::read_jsonld_options(options), session);
}

Result<Json, DriverError> frame_native(const Json& input, const Json& frame,
                                       const jsonld::JsonLdOptions& options,
                                       const jsonld::Session& session) {
  // The session's loader keeps its processed contexts for later calls.
  auto shared_loader = session_loader(session);
  if (!*shared_loader) return make_err(shared_loader->error());
  const EngineLoader& loader = **shared_loader;
  // Never destroyed: threads may still use it while the process exits.
  static const Preparation& how = *new Preparation([] {
    Preparation p;
    p.check_vocab = true;
    p.depth_first = true;
    p.too_deep = fn::kInputTooDeep;
    p.expand_failed = fn::kExpandFailed;
    return p;
  }());
  Prepared prepared = QUORV_TRY(prepare(input, options, loader, how));
  const expansion::ExpandedDocument* expanded = &prepared.expanded;
  fn::NodeTables tables = QUORV_TRY(fn::build_node_tables(*expanded));

  jsonld::JsonLdOptions frame_expansion;
  frame_expansion.is_frame = true;
  frame_expansion.keep_free_floating_nodes = true;
  auto expanded_frame = jsonld::expand(frame, frame_expansion, session);
  if (!expanded_frame)
    return make_err(DriverError{fn::kFrameExpandFailed + expanded_frame.error().display(),
                                expanded_frame.error().error_code()});
  if (!expanded_frame->is_array()) return make_err(DriverError{fn::kFrameNotArray});
  // A frame is one object: a scalar, null or an array expands to none or to
  // several, which would frame as if nothing had been asked.
  if (expanded_frame->size() != 1 || !expanded_frame->front().is_object()) {
    const jsonld::JsonLdError refused = jsonld::frame_shape_error(*expanded_frame);
    return make_err(DriverError{refused.display(), refused.error_code()});
  }
  const Json& frame_object = expanded_frame->front();
  QUORV_TRY_VOID(fn::check_embed_values(frame_object));
  if (std::optional<jsonld::FrameIriProblem> problem = jsonld::find_frame_iri_problem(frame_object))
    return make_err(DriverError{fn::kInvalidFrame + problem->keyword + " must be an IRI, not " +
                                    json::to_string(problem->value),
                                jsonld::ErrorCode::InvalidFrame});

  fn::FramingLimits limits;
  limits.max_embeds = fn::embed_budget(tables.default_graph, tables.named_graphs);
  std::vector<fn::FramedSubject> subjects = QUORV_TRY(
      fn::frame_subjects(tables.default_graph, tables.named_graphs, frame_object, limits));

  const Json* given_context = json::member(frame, "@context");
  const Json frame_context = given_context ? *given_context : Json::object();
  std::vector<core::IndexedObject> framed;
  framed.reserve(subjects.size());
  for (fn::FramedSubject& s : subjects) framed.push_back(std::move(s.node));
  const bool named_graph_values = fn::drop_unshared_graph_names(framed);
  Json output = QUORV_TRY(fn::compact_framed(framed, frame_context, options, session));
  fn::OutputReading reading(frame_context, options, session);
  if (named_graph_values) {
    // Rare: a graph keeps its name under a term that would read it as the
    // member of another graph. Written beside its node instead, once more.
    const std::unordered_set<std::string> hidden =
        fn::graph_names_under_graph_terms(output, reading);
    if (!hidden.empty()) {
      fn::move_named_graphs_aside(framed, hidden);
      output = QUORV_TRY(fn::compact_framed(framed, frame_context, options, session));
    }
  }
  // The output names the frame's context as the frame wrote it, not the
  // loaded document; an empty result keeps it too, or a derivation framed
  // from nothing would lose the context its proof is read with.
  const bool has_context =
      !frame_context.is_null() && !(frame_context.is_object() && frame_context.empty());
  if (output.is_object() && (output.contains("@context") || (output.empty() && has_context)))
    output["@context"] = frame_context;

  // Defaults are written as a reader takes the keys: a default for "id" or
  // "type" would not even expand again, and null under a JSON literal term
  // is a literal.
  fn::apply_frame_defaults(output, frame, fn::set_container_terms(frame), reading);
  return fn::shape_output(std::move(output), subjects.size(), frame_context, options);
}

}  // namespace quorv::jsonld_v2
