/*
 * Creates proofs and attaches them to documents, leaving the cryptography to the suite.
 * sign_document makes sure the suite context is present, has create_proof sign a copy without
 * "proof", then attaches the result to the full document. The first failing step ends the work and
 * its error is returned.
 */
#include "proofs/framework/proof_suite.hpp"

#include "proofs/framework/proof_node.hpp"

namespace quorv::jsonld::signatures {

SigResult<json::Json> create_proof(const ProofSuite& suite, const ProofPurpose& purpose,
                                   const json::Json& document, Session& session) {
  json::Json proof = suite.proof_template();
  if (!proof.is_object()) proof = json::Json::object();
  proof["type"] = suite.type();
  proof["created"] = QUORV_TRY(normalize_created(suite.date()));
  proof["verificationMethod"] = suite.verification_method();
  proof = QUORV_TRY(suite.update_proof(std::move(proof)));
  // The term is set after update_proof, so a suite cannot replace it, and before the verify data
  // is made, so the statements are built from the final options.
  proof = purpose.update(proof);
  auto statements = QUORV_TRY(suite.create_verify_data(document, proof, session));
  return suite.sign(statements, proof);
}

SigResult<json::Json> sign_document(json::Json document, const ProofSuite& suite,
                                    const ProofPurpose& purpose, Session& session) {
  QUORV_TRY_VOID(suite.ensure_suite_context(document, true));
  // Copied after the context step, so the signed content and the returned document carry the same
  // "@context".
  json::Json copy = document;
  json::swap_remove(copy, "proof");
  json::Json proof = QUORV_TRY(create_proof(suite, purpose, copy, session));
  attach_proof(document, std::move(proof));
  return document;
}

bool context_contains(const json::Json& document, std::string_view url) {
  const json::Json* ctx = json::member(document, "@context");
  if (!ctx) return false;
  if (ctx->is_string()) return *ctx == url;
  if (!ctx->is_array()) return false;
  for (const auto& e : *ctx)
    if (e.is_string() && e == url) return true;
  return false;
}

SigResult<bool> ensure_context(json::Json& document, std::string_view url, bool add) {
  if (context_contains(document, url)) return true;
  if (!add) return make_err(SignatureError(SignatureError::Kind::SuiteContextMissing));
  if (!document.is_object()) return make_err(SignatureError(SignatureError::Kind::TypeError));
  auto it = document.find("@context");
  json::Json list = json::Json::array();
  if (it != document.end() && it->is_array()) {
    list = std::move(*it);
  } else {
    // A single context becomes the first list entry, so "A" turns into ["A", url]; a missing one
    // leaves null in that place, giving [null, url].
    list.push_back(it == document.end() ? json::Json(nullptr) : std::move(*it));
  }
  list.push_back(url);
  if (it != document.end())
    *it = std::move(list);
  else
    document["@context"] = std::move(list);
  return true;
}

}  // namespace quorv::jsonld::signatures
