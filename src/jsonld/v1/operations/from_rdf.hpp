#pragma once
// The fromRdf operation of the first engine: N-Quads text or a JSON quad
// list in, an expanded JSON-LD document out.

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld {

// A string input is N-Quads, an array the JSON form of quads; any other input
// gives an empty array. Options: rdfDirection, processingMode, useRdfType,
// useNativeTypes. Nothing is loaded; the session is taken as by every
// operation.
JsonLdResult<json::Json> from_rdf(json::Json input, const JsonLdOptions& options,
                                  const Session& session);
// The same with the options still in JSON (read once here).
JsonLdResult<json::Json> from_rdf(json::Json input, const json::Json& options,
                                  const Session& session);

}  // namespace quorv::jsonld
