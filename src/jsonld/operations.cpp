/*
 * Routes each JSON-LD operation to one of two engines and gives both the same result type. The
 * outcome passes through from_first or from_second, which turn the engine's own error into an
 * OperationError. Second-engine calls other than framing go through on_second, which first obtains
 * the session's loader. Some work goes to the first engine whatever is configured: observed
 * expansion, datasets, reading RDF, and the formats that to_rdf and canonize keep from the second.
 */
#include "jsonld/operations.hpp"

#include <utility>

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
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/to_rdf.hpp"

namespace quorv::jsonld {

// An explicit choice wins. Auto reads the environment at each call, so two calls in one process
// can run on different engines if it changes in between.
Engine resolve_engine(Engine requested) {
  if (requested != Engine::Auto) return requested;
  return jsonld_v2::jsonld_v2_enabled() ? Engine::Second : Engine::First;
}

namespace operations {
namespace {

using json::Json;
namespace v1 = quorv::jsonld;
namespace v2 = quorv::jsonld_v2;

// `text` is left empty for the first engine, whose error is passed on whole; second_error fills it
// with the engine's message.
template <class T>
OperationResult<T> from_first(JsonLdResult<T> outcome) {
  if (!outcome) return make_err(OperationError{Engine::First, std::move(outcome).error(), {}});
  return std::move(outcome).value();
}

OperationError second_error(const char* tag, v2::DriverError failure) {
  OperationError error;
  error.engine = Engine::Second;
  // The error is built from the message before the next line moves it away; swapping the two would
  // leave the error without its message.
  error.error = JsonLdError::create(tag, failure.message).with_code(failure.code);
  error.text = std::move(failure.message);
  return error;
}

template <class T>
OperationResult<T> from_second(const char* tag, Result<T, v2::DriverError> outcome) {
  if (!outcome) return make_err(second_error(tag, std::move(outcome).error()));
  return std::move(outcome).value();
}

// Runs `run` over the session's second-engine loader (built once per
// session); a loader that could not be built fails the call.
template <class Run>
auto on_second(const char* tag, const Session& session, Run&& run) -> OperationResult<
    typename decltype(run(std::declval<const v2::EngineLoader&>()))::value_type> {
  // The loader's result outlives this call, so its error is copied, not moved: a later call on the
  // same session may need it again.
  auto loader = v2::session_loader(session);
  if (!*loader) return make_err(second_error(tag, loader->error()));
  return from_second(tag, run(**loader));
}

}  // namespace

OperationResult<Json> expand(const Json& input, const JsonLdOptions& options,
                             const Session& session, Engine engine) {
  if (resolve_engine(engine) == Engine::First)
    return from_first(v1::expand(input, options, session));
  return on_second("expand_v2", session, [&](const v2::EngineLoader& loader) {
    return v2::expand_v2(input, options, loader);
  });
}

// Takes no engine, since the observer is handed to the first engine's expansion, whatever the
// environment says.
OperationResult<Json> expand_observed(const Json& input, const JsonLdOptions& options,
                                      const Session& session, ExpansionObserver& observer) {
  return from_first(v1::expand(input, options, session, &observer));
}

OperationResult<Json> compact(const Json& input, const Json& context, const JsonLdOptions& options,
                              const Session& session, Engine engine) {
  if (resolve_engine(engine) == Engine::First)
    return from_first(v1::compact(input, context, options, session));
  return on_second("compact_v2", session, [&](const v2::EngineLoader& loader) {
    return v2::compact_v2(input, context, options, loader);
  });
}

OperationResult<Json> flatten(const Json& input, const std::optional<Json>& context,
                              const JsonLdOptions& options, const Session& session, Engine engine) {
  if (resolve_engine(engine) == Engine::First)
    return from_first(v1::flatten(input, context, options, session));
  return on_second("flatten_v2", session, [&](const v2::EngineLoader& loader) {
    return v2::flatten_v2(input, context, options, loader);
  });
}

OperationResult<Json> frame(const Json& input, const Json& frame, const JsonLdOptions& options,
                            const Session& session, Engine engine) {
  if (resolve_engine(engine) == Engine::First)
    return from_first(v1::frame_v1(input, frame, options, session));
  // Framing takes the session itself and not a loader, so it skips on_second and its check for a
  // loader that failed to build.
  return from_second("frame_native", v2::frame_native(input, frame, options, session));
}

OperationResult<Json> to_rdf(const Json& input, const JsonLdOptions& options,
                             const Session& session, Engine engine) {
  // The second engine is used for N-Quads text alone; any other format goes to the first engine
  // even when Second was asked for.
  if (resolve_engine(engine) == Engine::First || options.format != "application/n-quads")
    return from_first(v1::to_rdf(input, options, session));
  return on_second("to_rdf_v2", session, [&](const v2::EngineLoader& loader) {
    auto text = v2::to_rdf_v2(input, options, loader);
    // The engine gives a string but the operation returns Json, so both outcomes are rebuilt as a
    // Json result, the type on_second reads to find its own.
    if (!text) return Result<Json, v2::DriverError>(make_err(std::move(text).error()));
    return Result<Json, v2::DriverError>(Json(std::move(*text)));
  });
}

OperationResult<rdf::Dataset> expanded_to_dataset(const Json& expanded,
                                                  const JsonLdOptions& options) {
  return from_first(v1::expanded_to_dataset(expanded, options));
}

OperationResult<Json> from_rdf(Json input, const JsonLdOptions& options, const Session& session) {
  return from_first(v1::from_rdf(std::move(input), options, session));
}

OperationResult<std::string> canonize(Json input, const JsonLdOptions& options,
                                      const Session& session, Engine engine) {
  // Defaults are filled in by one more call to this function. with_canonize_defaults must return
  // options that need none, or this would call itself without end.
  if (needs_canonize_defaults(options)) {
    return canonize(std::move(input), with_canonize_defaults(options), session, engine);
  }
  // N-Quads input stays with the first engine even when Second was requested.
  if (resolve_engine(engine) == Engine::First || options.input_format == "application/n-quads")
    return from_first(v1::canonize_v1(std::move(input), options, session));
  return on_second("canonize_v2", session, [&](const v2::EngineLoader& loader) {
    return v2::canonize_v2(input, options, loader);
  });
}

}  // namespace operations
}  // namespace quorv::jsonld
