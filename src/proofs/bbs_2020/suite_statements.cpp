#include "proofs/bbs_2020/suite_statements.hpp"

#include "proofs/bbs_2020/bbs_signature_2020.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "proofs/framework/jsonld_services.hpp"

namespace quorv::jsonld::signatures {

SigResult<std::string> canonize_proof_node(const json::Json& proof, const json::Json& document,
                                           Session& session) {
  if (!proof.is_object()) return make_err(SignatureError(SignatureError::Kind::TypeError));
  return canonize_document(proof_without_value(proof, document), session);
}

SigResult<std::vector<std::string>> document_statements(const json::Json& document,
                                                        Session& session) {
  std::string text = QUORV_TRY(canonize_document(document, session));
  return canonical_statements(text);
}

SigResult<std::vector<std::string>> proof_statements(const json::Json& proof,
                                                     const json::Json& document, Session& session) {
  std::string text = QUORV_TRY(canonize_proof_node(proof, document, session));
  return canonical_statements(text);
}

SigResult<std::vector<std::string>> signed_statements(const json::Json& document,
                                                      const json::Json& proof, Session& session) {
  auto statements = QUORV_TRY(proof_statements(proof, document, session));
  auto doc = QUORV_TRY(document_statements(document, session));
  statements.insert(statements.end(), std::make_move_iterator(doc.begin()),
                    std::make_move_iterator(doc.end()));
  return statements;
}

SigResult<FramedReveal> frame_reveal(const json::Json& document, const json::Json& proof,
                                     const json::Json& reveal_document, Session& session) {
  FramedReveal out;
  out.document = QUORV_TRY(document_statements(document, session));
  out.proof = QUORV_TRY(proof_statements(proof, document, session));
  out.placeholders.reserve(out.document.size());
  std::string joined;
  for (const auto& s : out.document) {
    out.placeholders.push_back(blank_nodes_to_urn_bnid(s));
    if (!joined.empty()) joined += '\n';
    joined += out.placeholders.back();
  }
  json::Json expanded = QUORV_TRY(from_nquads(std::move(joined), session));
  out.framed = QUORV_TRY(
      frame_document(std::move(expanded), reveal_document, json::Json::object(), session));
  out.revealed = QUORV_TRY(document_statements(out.framed, session));
  return out;
}

}  // namespace quorv::jsonld::signatures
