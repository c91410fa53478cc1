/*
 * Runs the JSON-LD operations against an object's session and reduces each outcome to a JSON value
 * or a finished failure text. The operations share one path: options are read with defaults, the
 * front is called with the session, and a helper words a failure according to the engine that
 * produced it. Framing differs in that its caller asks for the engine first and passes it back in,
 * which lets the caller choose a thread pool in between.
 */
#include "jsonld/tasks.hpp"

#include <utility>

#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"

namespace quorv::node::jsonld {
namespace {

using json::Json;
namespace front = quorv::jsonld::operations;
using quorv::jsonld::Engine;
using quorv::jsonld::JsonLdOptions;
using quorv::jsonld::OperationResult;

// Absent options are read as an empty object, so the defaults come from read_jsonld_options in
// both cases.
JsonLdOptions read(const Options& options) {
  return quorv::jsonld::read_jsonld_options(options ? *options : Json::object());
}

// "<name> failed: " before the first engine's display, "<name> (v2) failed: "
// (or the second engine's own prefix) before its text.
template <class T>
TaskResult<T> failed_as(const char* first, const char* second, OperationResult<T> outcome) {
  if (outcome) return std::move(outcome).value();
  const auto& error = outcome.error();
  // The engines report differently: the second supplies ready text, while the first supplies an
  // error object that display() renders.
  if (error.engine == Engine::Second) return make_err(second + error.text);
  return make_err(first + error.error.display());
}

// Wraps the text as a JSON string value without parsing it; a failure keeps its text.
TaskResult<Json> as_json(TaskResult<std::string> text) {
  if (!text) return make_err(std::move(text).error());
  return Json(std::move(*text));
}

}  // namespace

TaskResult<Json> expand(JsonLdState& state, const Json& input, const Options& options) {
  return failed_as("expand failed: ", "expand (v2) failed: ",
                   front::expand(input, read(options), state.session));
}

TaskResult<Json> compact(JsonLdState& state, const Json& input, const Json& context,
                         const Options& options) {
  return failed_as("compact failed: ", "compact (v2) failed: ",
                   front::compact(input, context, read(options), state.session));
}

// The context has the type Options only because that is the alias for an optional Json. When
// absent it reaches the front still empty, whereas absent options become an empty object.
TaskResult<Json> flatten(JsonLdState& state, const Json& input, const Options& context,
                         const Options& options) {
  return failed_as("flatten failed: ", "flatten (v2) failed: ",
                   front::flatten(input, context, read(options), state.session));
}

TaskResult<Json> to_rdf(JsonLdState& state, const Json& input, const Options& options) {
  return failed_as(
      "toRDF failed: ", "toRDF (v2) failed: ", front::to_rdf(input, read(options), state.session));
}

TaskResult<Json> canonize(JsonLdState& state, const Json& input, const Options& options) {
  // The front fills in the algorithm and format when they are absent.
  return as_json(failed_as("canonize failed: ", "canonize (v2) failed: ",
                           front::canonize(input, read(options), state.session)));
}

TaskResult<Json> from_rdf(JsonLdState& state, const Json& input, const Options& options) {
  // Both engines get the same prefix here, so the prefix does not tell which of them failed.
  return failed_as(
      "fromRDF failed: ", "fromRDF failed: ", front::from_rdf(input, read(options), state.session));
}

// Call this once for each framing call and pass the result to frame; a second call could give a
// different answer if the switch has changed.
Engine frame_engine() { return quorv::jsonld::resolve_engine(Engine::Auto); }

TaskResult<Json> frame(JsonLdState& state, const Json& input, const Json& frame,
                       const Options& options, Engine engine) {
  // The second prefix says "(native)", while an exception caught in the class's framing job is
  // worded "frame (v2) join: ", so the text tells a returned failure from a thrown one.
  return failed_as("frame failed: ", "frame (native) failed: ",
                   front::frame(input, frame, read(options), state.session, engine));
}

}  // namespace quorv::node::jsonld
