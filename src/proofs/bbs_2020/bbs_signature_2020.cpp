/*
 * Signs and verifies documents with one BBS+ signature over a list of statements. sign and
 * verify_signature take statements the caller has already made and use the suite's own key pair.
 * verify_proof does the whole job itself: it makes the statements, looks up the verification
 * method for the proof and checks the signature with the key found there. The signature depends on
 * the order of the statements, so verification needs the same list in the same order as signing.
 */
#include "proofs/bbs_2020/bbs_signature_2020.hpp"

#include "proofs/bbs_2020/statements.hpp"
#include "proofs/bbs_2020/suite_statements.hpp"
#include "proofs/framework/jsonld_services.hpp"
#include "proofs/framework/proof_node.hpp"
#include "proofs/framework/verification_method.hpp"

namespace quorv::jsonld::signatures {

// The base class is initialised before key_pair_, so key_pair.id is read while the parameter is
// still intact; the move comes afterwards.
BbsBlsSignature2020::BbsBlsSignature2020(Bls12381G2KeyPair key_pair,
                                         std::optional<std::string> verification_method,
                                         std::optional<util::UtcTime> date)
    : BbsSuite(verification_method ? std::move(verification_method) : key_pair.id,
               bbs_proof_template("BbsBlsSignature2020", {kBbsSuiteContext}), date),
      key_pair_(std::move(key_pair)) {}

BbsBlsSignature2020 BbsBlsSignature2020::make_default() { return BbsBlsSignature2020(); }

// "type" must be a single string: a proof without one, or with an array such as
// ["BbsBlsSignature2020"], does not match.
bool BbsBlsSignature2020::match_proof(const json::Json& proof) const {
  const json::Json* t = json::member(proof, "type");
  return t && t->is_string() && *t == type();
}

SigResult<bool> BbsBlsSignature2020::ensure_suite_context(json::Json& document, bool add) const {
  return ensure_context(document, kBbsSuiteContext, add);
}

// Works on a copy and replaces any "@context" the proof has, so that its members are read with the
// same terms as the document.
json::Json proof_without_value(const json::Json& proof, const json::Json& document) {
  json::Json copy = proof;
  const json::Json* ctx = json::member(document, "@context");
  copy["@context"] = ctx ? *ctx : json::Json("https://w3id.org/security/v2");
  // A signature cannot cover its own value: sign adds "proofValue" after the statements are made,
  // so it must be gone again when they are rebuilt for verification.
  for (const char* name : {"proofValue", "jws", "signatureValue"}) json::swap_remove(copy, name);
  return copy;
}

SigResult<std::vector<std::string>> BbsBlsSignature2020::document_statements(
    const json::Json& document, Session& session) const {
  // The qualifier is needed: inside the class the bare name finds this member function, which
  // would hide the free one. The same holds for the two methods below.
  return signatures::document_statements(document, session);
}

SigResult<std::vector<std::string>> BbsBlsSignature2020::proof_statements(
    const json::Json& proof, const json::Json& document, Session& session) const {
  return signatures::proof_statements(proof, document, session);
}

SigResult<json::Json> BbsBlsSignature2020::get_verification_method(const json::Json& proof,
                                                                   Session& session) const {
  return signatures::get_verification_method(proof, lookup_rules_2020(), session);
}

SigResult<json::Json> BbsBlsSignature2020::sign(const std::vector<std::string>& statements,
                                                const json::Json& proof) const {
  json::Json copy = proof;
  // The views refer to the bytes of `statements`, which must stay unchanged until the signature is
  // made.
  auto views = bbs_signatures::message_views(statements);
  Bytes signature = QUORV_TRY(key_pair_sign(key_pair_, views));
  // Setting a named member below needs an object. Signing has already run by now, so a key error
  // is reported ahead of this one.
  if (!copy.is_object())
    return make_err(SignatureError(SignatureError::Kind::BbsBlsSignature2020,
                                   "Sign failed. expect proof to be JSON object."));
  copy["proofValue"] = codec::base64_encode(signature);
  return copy;
}

SigResult<Bytes> proof_value_bytes(const json::Json& proof, std::string_view name) {
  const json::Json* v = json::member(proof, name);
  if (!v || !v->is_string()) return make_err(SignatureError::missing_key(std::string(name)));
  auto bytes = codec::base64_decode(v->get_ref<const std::string&>());
  // Undecodable text gets its own error kind, which lets callers tell it from a missing member.
  if (!bytes) return make_err(SignatureError(SignatureError::Kind::Base64, bytes.error()));
  return std::move(bytes).value();
}

// Callers must look at both layers of the result: an unreadable proof value is an error, while a
// completed check gives its answer as the bool.
SigResult<bool> BbsBlsSignature2020::verify_signature(const std::vector<std::string>& statements,
                                                      const json::Json& proof) const {
  Bytes signature = QUORV_TRY(proof_value_bytes(proof, "proofValue"));
  auto views = bbs_signatures::message_views(statements);
  return key_pair_verify(key_pair_, views, signature);
}

// Does not use key_pair_, which is why a suite from make_default can call it.
ProofResult BbsBlsSignature2020::verify_proof(const json::Json& proof, const json::Json& document,
                                              Session& session) const {
  // The lambda gives QUORV_TRY a result type to return early through, so every failure reaches the
  // single conversion to ProofResult below.
  auto run = [&]() -> SigResult<json::Json> {
    auto statements = QUORV_TRY(verified_statements(document, proof, session));
    json::Json method = QUORV_TRY(get_verification_method(proof, session));
    Bls12381G2KeyPair key = QUORV_TRY(key_pair_from_verification_method(method));
    Bytes signature = QUORV_TRY(proof_value_bytes(proof, "proofValue"));
    auto views = bbs_signatures::message_views(statements);
    bool ok = QUORV_TRY(key_pair_verify(key, views, signature));
    // Turns a negative answer into an error, so it takes the same path as a failed lookup or
    // decoding.
    if (!ok) return make_err(SignatureError(SignatureError::Kind::InvalidSignature));
    return method;
  };
  auto outcome = run();
  if (!outcome) return ProofResult::failure(outcome.error().display());
  return ProofResult{true, std::nullopt, std::move(outcome).value()};
}

}  // namespace quorv::jsonld::signatures
