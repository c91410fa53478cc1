#pragma once
// The canonical statements both BBS+ suites sign and derive from: those of the
// document, those of the proof, and a document framed by a reveal document.

#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "proofs/framework/signature_error.hpp"

namespace quorv::jsonld::signatures {

// The proof's canonical form without its value (TypeError for a non-object).
SigResult<std::string> canonize_proof_node(const json::Json& proof, const json::Json& document,
                                           Session& session);
// Every member covered by some statement (else UncoveredContent). With
// `keep_c14n_labels`, blank nodes written "_:c14n<N>" keep those labels.
SigResult<std::vector<std::string>> document_statements(const json::Json& document,
                                                        Session& session,
                                                        bool keep_c14n_labels = false);
SigResult<std::vector<std::string>> proof_statements(const json::Json& proof,
                                                     const json::Json& document, Session& session);
// The proof's statements, then the document's: what the signature covers.
SigResult<std::vector<std::string>> signed_statements(const json::Json& document,
                                                      const json::Json& proof, Session& session);
// The same for a verifier: a proof member no signature covers is refused first
// (UnsignedProofMembers).
SigResult<std::vector<std::string>> verified_statements(const json::Json& document,
                                                        const json::Json& proof, Session& session);

// The reveal frame whose context reads the derived proof (a `signature_type`
// proof with the `carried` members) as the signed document's context does:
// the frame itself, or the frame with `context_url` appended to its "@context"
// where it lacks it. The derived document takes the frame's context, and must
// verify; a frame that reads the proof otherwise either way is refused.
SigResult<json::Json> frame_defining_proof(const json::Json& reveal_document,
                                           const json::Json& document, const json::Json& carried,
                                           std::string_view signature_type,
                                           std::string_view context_url, Session& session);

struct FramedReveal {
  std::vector<std::string> document;      // the signed document's statements
  std::vector<std::string> proof;         // the proof's statements
  std::vector<std::string> placeholders;  // the document's, blank nodes as urn:bnid IRIs
  json::Json framed;                      // the document framed by the reveal document
  std::vector<std::string> revealed;      // the framed document's statements
};

// Frames the document's statements (blank nodes standing as placeholder IRIs,
// so that framing keeps them apart) by the reveal document.
SigResult<FramedReveal> frame_reveal(const json::Json& document, const json::Json& proof,
                                     const json::Json& reveal_document, Session& session);

}  // namespace quorv::jsonld::signatures
