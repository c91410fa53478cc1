#include "jsonld/tasks.hpp"

#include <utility>

#include "json/member.hpp"
#include "jsonld/engine_switch.hpp"
#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v1/operations/compact.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v1/operations/flatten.hpp"
#include "jsonld/v1/operations/frame.hpp"
#include "jsonld/v1/operations/from_rdf.hpp"
#include "jsonld/v1/operations/to_rdf.hpp"
#include "jsonld/v2/canonize.hpp"
#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/flatten.hpp"
#include "jsonld/v2/framing/frame_native.hpp"
#include "jsonld/v2/to_rdf.hpp"

namespace quorv::node::jsonld {
namespace {

using json::Json;
namespace v1 = quorv::jsonld;
namespace v2 = quorv::jsonld_v2;

Json or_empty(const Options& options) { return options ? *options : Json::object(); }

template <class T, class E>
TaskResult<T> failed_as(std::string_view prefix, Result<T, E> outcome) {
  if (!outcome) return make_err(std::string(prefix) + outcome.error().display());
  return std::move(outcome).value();
}

bool member_is(const Json& options, const char* key, std::string_view text) {
  const Json* member = json::member(options, key);
  return member && member->is_string() && member->get_ref<const std::string&>() == text;
}

// The second engine's loader of the object's caller contexts, built once.
TaskResult<v2::EngineLoader> second_engine_loader(JsonLdState& state, std::string_view prefix) {
  auto loader = v2::session_loader(state.session);
  if (!loader->ok()) return make_err(std::string(prefix) + loader->error().message);
  return loader->value();
}

}  // namespace

TaskResult<Json> expand(JsonLdState& state, const Json& input, const Options& options) {
  Json opts = or_empty(options);
  if (v2::jsonld_v2_enabled()) {
    v2::EngineLoader loader = QUORV_TRY(second_engine_loader(state, "expand (v2) failed: "));
    return failed_as("expand (v2) failed: ", v2::expand_v2(input, opts, loader));
  }
  return failed_as("expand failed: ", v1::expand(input, opts, state.session));
}

TaskResult<Json> compact(JsonLdState& state, const Json& input, const Json& context,
                         const Options& options) {
  Json opts = or_empty(options);
  if (v2::jsonld_v2_enabled()) {
    v2::EngineLoader loader = QUORV_TRY(second_engine_loader(state, "compact (v2) failed: "));
    return failed_as("compact (v2) failed: ", v2::compact_v2(input, context, opts, loader));
  }
  return failed_as("compact failed: ", v1::compact(input, context, opts, state.session));
}

TaskResult<Json> flatten(JsonLdState& state, const Json& input, const Options& context,
                         const Options& options) {
  Json opts = or_empty(options);
  if (v2::jsonld_v2_enabled()) {
    v2::EngineLoader loader = QUORV_TRY(second_engine_loader(state, "flatten (v2) failed: "));
    return failed_as("flatten (v2) failed: ", v2::flatten_v2(input, context, opts, loader));
  }
  return failed_as("flatten failed: ", v1::flatten(input, context, opts, state.session));
}

TaskResult<Json> to_rdf(JsonLdState& state, const Json& input, const Options& options) {
  Json opts = or_empty(options);
  const bool second = v2::jsonld_v2_enabled();
  if (second && member_is(opts, "format", "application/n-quads")) {
    v2::EngineLoader loader = QUORV_TRY(second_engine_loader(state, "toRDF (v2) failed: "));
    std::string text =
        QUORV_TRY(failed_as("toRDF (v2) failed: ", v2::to_rdf_v2(input, opts, loader)));
    return Json(std::move(text));
  }
  return failed_as("toRDF failed: ", v1::to_rdf(input, opts, state.session));
}

TaskResult<Json> canonize(JsonLdState& state, const Json& input, const Options& options) {
  Json opts = or_empty(options);
  // Options of another JSON kind cannot take the defaults: the JSON layer
  // throws here, and the call rejects as a fault.
  if (!opts.contains("algorithm")) opts["algorithm"] = "RDFC-1.0";
  if (!opts.contains("format")) opts["format"] = "application/n-quads";
  const bool nquads_input = member_is(opts, "inputFormat", "application/n-quads");
  const bool second = v2::jsonld_v2_enabled();
  if (nquads_input || !second) {
    std::string text =
        QUORV_TRY(failed_as("canonize failed: ", v1::canonize_v1(input, opts, state.session)));
    return Json(std::move(text));
  }
  v2::EngineLoader loader = QUORV_TRY(second_engine_loader(state, "canonize (v2) failed: "));
  std::string text =
      QUORV_TRY(failed_as("canonize (v2) failed: ", v2::canonize_v2(input, opts, loader)));
  return Json(std::move(text));
}

TaskResult<Json> from_rdf(JsonLdState& state, const Json& input, const Options& options) {
  return failed_as("fromRDF failed: ", v1::from_rdf(input, or_empty(options), state.session));
}

bool frame_on_second_engine() { return v2::jsonld_v2_enabled(); }

TaskResult<Json> frame_first_engine(JsonLdState& state, const Json& input, const Json& frame,
                                    const Options& options) {
  return failed_as("frame failed: ", v1::frame_v1(input, frame, or_empty(options), state.session));
}

TaskResult<Json> frame_second_engine(JsonLdState& state, const Json& input, const Json& frame,
                                     const Options& options) {
  return failed_as("frame (native) failed: ",
                   v2::frame_native(input, frame, or_empty(options), state.session));
}

}  // namespace quorv::node::jsonld
