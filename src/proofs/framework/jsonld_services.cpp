/*
 * Runs JSON-LD operations for the proof code and turns their failures into SignatureError, so that
 * callers handle one error type. Canonicalization and framing go through on_selected_engine,
 * expansion is fixed to the first engine, and the conversions from RDF name no engine. Loading
 * goes straight to the session's document loader.
 */
#include "proofs/framework/jsonld_services.hpp"

#include <exception>
#include <utility>

#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"

namespace quorv::jsonld::signatures {

namespace {

// Only the inner error is carried over; the engine recorded beside it is dropped.
template <class T>
SigResult<T> signature_outcome(OperationResult<T> outcome) {
  if (!outcome) return make_err(SignatureError(std::move(outcome).error().error));
  return std::move(outcome).value();
}

// On the engine the switch selects, read once; a fault inside the second
// engine ends here as its text, "<text>: <tag> join", not at the door.
template <class Run>
auto on_selected_engine(const char* join_tag, Run&& run) -> decltype(run(Engine::First)) {
  const Engine engine = resolve_engine(Engine::Auto);
  // The first engine runs outside the try block, so an exception it throws reaches the caller
  // unchanged.
  if (engine == Engine::First) return run(engine);
  try {
    return run(engine);
  } catch (const std::exception& fault) {
    // The fault takes the form of an ordinary operation error, so signature_outcome handles it
    // like any other failure.
    return make_err(OperationError{engine, JsonLdError::create(join_tag, fault.what()), {}});
  }
}

}  // namespace

SigResult<std::string> canonize_document(json::Json document, Session& session) {
  JsonLdOptions options;
  options.canonicalizer["algorithm"] = "RDFC-1.0";
  options.canonicalizer["format"] = "application/n-quads";
  options.format = "application/n-quads";
  // The lambda moves the document away, which works because on_selected_engine calls it once on
  // either path. A retry on another engine would need a copy.
  return signature_outcome(on_selected_engine("canonize_v2 join", [&](Engine engine) {
    return operations::canonize(std::move(document), options, session, engine);
  }));
}

SigResult<json::Json> expand_document(const json::Json& document, Session& session) {
  return signature_outcome(operations::expand(document, {}, session, Engine::First));
}

SigResult<json::Json> from_nquads(std::string nquads, Session& session) {
  // The text is wrapped as a JSON string, whereas from_quads passes its JSON value on directly to
  // the same operation.
  return signature_outcome(operations::from_rdf(json::Json(std::move(nquads)), {}, session));
}

SigResult<json::Json> from_quads(json::Json quads, Session& session) {
  return signature_outcome(operations::from_rdf(std::move(quads), {}, session));
}

SigResult<json::Json> frame_document(json::Json input, const json::Json& frame,
                                     const json::Json& options, Session& session) {
  const JsonLdOptions read = read_jsonld_options(options);
  return signature_outcome(on_selected_engine("frame_native join", [&](Engine engine) {
    return operations::frame(input, frame, read, session, engine);
  }));
}

SigResult<json::Json> load_json_document(std::string_view url, Session& session) {
  auto remote = session.loader().load_document(url);
  if (!remote) return make_err(SignatureError::other(remote.error().display()));
  auto it = remote->find("document");
  if (it == remote->end()) return json::Json(nullptr);
  return std::move(*it);
}

}  // namespace quorv::jsonld::signatures
