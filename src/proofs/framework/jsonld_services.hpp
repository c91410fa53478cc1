#pragma once
// The JSON-LD operations the proof framework runs, all through the caller's session.

#include <string>
#include <string_view>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "proofs/framework/signature_error.hpp"

namespace quorv::jsonld::signatures {

// Canonical N-Quads under RDFC-1.0 ({"algorithm": "RDFC-1.0", "format": "application/n-quads"}).
SigResult<std::string> canonize_document(json::Json document, Session& session);
// The first engine's expansion, with default options.
SigResult<json::Json> expand_document(const json::Json& document, Session& session);
// N-Quads text to expanded JSON-LD, with default options.
SigResult<json::Json> from_nquads(std::string nquads, Session& session);
// Quads in their JSON form (rdf/json_form.hpp) to expanded JSON-LD, with default options.
SigResult<json::Json> from_quads(json::Json quads, Session& session);
SigResult<json::Json> frame_document(json::Json input, const json::Json& frame,
                                     const json::Json& options, Session& session);
// The loaded document's "document" member (null when absent), or
// Other "failed to load. error: {}".
SigResult<json::Json> load_json_document(std::string_view url, Session& session);

}  // namespace quorv::jsonld::signatures
