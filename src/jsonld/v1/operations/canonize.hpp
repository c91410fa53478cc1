#pragma once
// The canonize operation: a JSON-LD document (converted to RDF first) or
// N-Quads text in, the canonical N-Quads text of RDFC-1.0 out.

#include <memory>
#include <string>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld {

// The first engine. inputFormat "application/n-quads": the input is N-Quads
// text, canonicalized as it is; any other text is refused at once
// (CanonizeError). Otherwise the input is converted with toRdf (without
// format) and the dataset canonicalized with the caller's canonicalizer
// options, which are checked only then.
JsonLdResult<std::string> canonize_v1(json::Json input, const JsonLdOptions& options,
                                      const Session& session);
// The same with the options still in JSON (read once here).
JsonLdResult<std::string> canonize_v1(json::Json input, json::Json options, const Session& session);

}  // namespace quorv::jsonld
