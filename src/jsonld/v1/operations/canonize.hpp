#pragma once
// The canonize operation: a JSON-LD document (converted to RDF first) or
// N-Quads text in, the canonical N-Quads text of RDFC-1.0 out.

#include <memory>
#include <string>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld {

// The first engine. "inputFormat" "application/n-quads": the input is N-Quads
// text, canonicalized as it is; any other text is refused at once
// (CanonizeError). Otherwise the input is converted with toRdf
// (without "format" and "canonizeOptions") and the dataset canonicalized with
// the caller's options, which are checked only then.
JsonLdResult<std::string> canonize_v1(json::Json input, json::Json options, Session& session);

// The engine-choosing entry: the second engine unless the switch is off or
// the input is N-Quads; its failures read "<its text>: canonize_v2".
JsonLdResult<std::string> canonize(json::Json input, json::Json options, Session& session);

}  // namespace quorv::jsonld
