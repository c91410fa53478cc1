#pragma once
// The work of the JsonLd methods, on a worker thread: defaults, the call to
// the JSON-LD front (which reads the switch once per call), the failure
// text. No Node-API here.

#include <memory>
#include <optional>
#include <string>

#include "json/json.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/session.hpp"
#include "util/result.hpp"

namespace quorv::node::jsonld {

// One JsonLd object's state: the session built from the constructor's
// "contexts", shared by every call on the object.
struct JsonLdState {
  explicit JsonLdState(document_loader::DocumentMap contexts) : session(std::move(contexts)) {}
  quorv::jsonld::Session session;
};

template <class T>
using TaskResult = Result<T, std::string>;
using Options = std::optional<json::Json>;

TaskResult<json::Json> expand(JsonLdState& state, const json::Json& input, const Options& options);
TaskResult<json::Json> compact(JsonLdState& state, const json::Json& input,
                               const json::Json& context, const Options& options);
TaskResult<json::Json> flatten(JsonLdState& state, const json::Json& input, const Options& context,
                               const Options& options);
TaskResult<json::Json> to_rdf(JsonLdState& state, const json::Json& input, const Options& options);
// Options, when given, are an object.
TaskResult<json::Json> canonize(JsonLdState& state, const json::Json& input,
                                const Options& options);
TaskResult<json::Json> from_rdf(JsonLdState& state, const json::Json& input,
                                const Options& options);

// Framing: the engine is chosen first (the switch read once), so that the
// second engine's job can run on the framing pool.
quorv::jsonld::Engine frame_engine();
TaskResult<json::Json> frame(JsonLdState& state, const json::Json& input, const json::Json& frame,
                             const Options& options, quorv::jsonld::Engine engine);

}  // namespace quorv::node::jsonld
