#pragma once
// The one entry to JSON-LD: expand, compact, flatten, frame, toRdf, fromRdf
// and canonize over either engine. A door reads the caller's options into a
// JsonLdOptions once and calls here with its Session; the engine is the one
// it asks for, or (Engine::Auto) the one the switch selects, read once per
// call.
//
// On every operation a string input is the URL of the document to process
// (the first engine loads it through the session, the second finds it among
// the embedded and caller documents); one that does not load fails the call.
// Only canonize with inputFormat "application/n-quads" and fromRdf read a
// string as N-Quads text.

#include <optional>
#include <string>

#include "errors/error.hpp"
#include "errors/error_code.hpp"
#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "rdf/term.hpp"
#include "util/result.hpp"

namespace quorv::jsonld {

class ExpansionObserver;

enum class Engine { Auto, First, Second };

// Auto becomes the engine the switch selects now; First and Second stay.
Engine resolve_engine(Engine requested);

// A failed operation, in the words of the engine that ran it.
struct OperationError {
  Engine engine = Engine::First;  // First or Second
  // The first engine's error; for the second, its text under the operation's
  // tag (displayed "<text>: canonize_v2", "<text>: frame_native", ...).
  JsonLdError error;
  // The second engine's own text (empty for the first).
  std::string text;

  ErrorCode error_code() const { return error.error_code(); }
  std::string display() const { return error.display(); }
  // The first engine's display, or the second engine's text.
  std::string message() const { return engine == Engine::Second ? text : error.display(); }
};

template <class T>
using OperationResult = Result<T, OperationError>;

}  // namespace quorv::jsonld

namespace quorv::jsonld::operations {

// The result is always an array.
OperationResult<json::Json> expand(const json::Json& input, const JsonLdOptions& options,
                                   const Session& session, Engine engine = Engine::Auto);

// The first engine's expansion watched by `observer` (what a signer must know
// about the input); the second engine has no observer.
OperationResult<json::Json> expand_observed(const json::Json& input, const JsonLdOptions& options,
                                            const Session& session, ExpansionObserver& observer);

OperationResult<json::Json> compact(const json::Json& input, const json::Json& context,
                                    const JsonLdOptions& options, const Session& session,
                                    Engine engine = Engine::Auto);

// `context` absent: the flattened node array; present (null included): compacted.
OperationResult<json::Json> flatten(const json::Json& input,
                                    const std::optional<json::Json>& context,
                                    const JsonLdOptions& options, const Session& session,
                                    Engine engine = Engine::Auto);

OperationResult<json::Json> frame(const json::Json& input, const json::Json& frame,
                                  const JsonLdOptions& options, const Session& session,
                                  Engine engine = Engine::Auto);

// The second engine writes only N-Quads text: without format
// "application/n-quads" the first engine gives the JSON quads, whichever was
// asked for.
OperationResult<json::Json> to_rdf(const json::Json& input, const JsonLdOptions& options,
                                   const Session& session, Engine engine = Engine::Auto);

// The first engine's statements of an expanded document, as a dataset (what
// a proof suite selects from before canonicalizing).
OperationResult<rdf::Dataset> expanded_to_dataset(const json::Json& expanded,
                                                  const JsonLdOptions& options);

// The first engine's: the second has no fromRdf.
OperationResult<json::Json> from_rdf(json::Json input, const JsonLdOptions& options,
                                     const Session& session);

// N-Quads input (inputFormat "application/n-quads") is canonicalized by the
// first engine, whichever was asked for.
OperationResult<std::string> canonize(json::Json input, const JsonLdOptions& options,
                                      const Session& session, Engine engine = Engine::Auto);

}  // namespace quorv::jsonld::operations
