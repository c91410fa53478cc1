/*
 * Signs documents, derives selective-disclosure documents and verifies proofs. Derivation and
 * verification start with split_proofs, so that statements are made from the document without its
 * proofs. Verification then goes by proof type: a base signature is handed to its suite, a derived
 * proof to verify_derived_proof, which rebuilds the list of messages and checks it against the
 * key. A proof that fails lets the next one be tried, but once one has verified, the purpose check
 * on it settles the outcome.
 */
#include "proofs/framework/drivers.hpp"

#include <algorithm>

#include "proofs/bbs_2020/proof_members.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "proofs/bbs_2020/suite_statements.hpp"
#include "proofs/framework/proof_node.hpp"
#include "proofs/framework/verification_method.hpp"
#include "schemes/bbs_plus/proof.hpp"

namespace quorv::jsonld::signatures {

bool type_in_family(std::string_view type, std::string_view name) {
  if (type == name) return true;
  // The length test comes first so that the substr calls stay in range. For "BbsBlsSignature2020",
  // of 19 characters, only a type of 23 can be the "sec:" spelling.
  if (type.size() == name.size() + 4 && type.substr(0, 4) == "sec:" && type.substr(4) == name)
    return true;
  constexpr std::string_view kSec = "https://w3id.org/security#";
  return type.size() == name.size() + kSec.size() && type.substr(0, kSec.size()) == kSec &&
         type.substr(kSec.size()) == name;
}

SigResult<json::Json> sign(json::Json document, const BbsBlsSignature2020& suite,
                           const ProofPurpose& purpose, Session& session) {
  return sign_document(std::move(document), suite, purpose, session);
}

SigResult<json::Json> derive_signature_proof(const json::Json& document,
                                             const json::Json& reveal_document,
                                             std::optional<Bytes> nonce, Session& session) {
  SplitProofs split = split_proofs(document);
  const json::Json* chosen = nullptr;
  for (const auto& p : split.proofs) {
    // The first base signature is used and later ones are ignored. The pointer stays valid because
    // split.proofs is not changed afterwards.
    if (type_in_family(proof_type(p), "BbsBlsSignature2020")) {
      chosen = &p;
      break;
    }
  }
  if (!chosen)
    return make_err(SignatureError::other("No BbsBlsSignature2020 proof found for derivation"));
  json::Json result =
      QUORV_TRY(derive_bbs_proof_2020(BbsBlsSignatureProof2020{}, split.document, *chosen,
                                      reveal_document, std::move(nonce), session));
  json::Json out =
      result.contains("document") ? std::move(result["document"]) : json::Json(nullptr);
  // Only an object can carry the proof as a member; any other revealed value is returned without
  // one. The assignment replaces a "proof" member already there.
  if (out.is_object())
    out["proof"] = result.contains("proof") ? std::move(result["proof"]) : json::Json(nullptr);
  return out;
}

ProofResult verify_derived_proof(const json::Json& proof, const json::Json& document,
                                 const ProofPurpose& purpose, Session& session, bool holder_bound) {
  // The steps run in a lambda so that an early return from any of them ends up in one place, where
  // the error becomes a failed ProofResult.
  auto run = [&]() -> SigResult<json::Json> {
    // The changes are made on a copy because the original proof is still needed below for its
    // nonce, its proof value and the purpose check.
    json::Json copy = proof;
    copy["type"] = holder_bound ? "BbsBlsHolderBoundSignature2022" : "BbsBlsSignature2020";
    // The nonce belongs to the derived proof, not to the signature it came from. Left in, it would
    // add a statement to those of the signed proof.
    json::swap_remove(copy, "nonce");
    auto messages = QUORV_TRY(proof_statements(copy, document, session));
    QUORV_TRY_VOID(check_proof_members(proof, document, messages, session, &copy));
    // A derived document names its blank nodes by the signed document's labels.
    auto d = QUORV_TRY(document_statements(document, session, true));
    std::vector<std::string> t;
    t.reserve(d.size());
    // Labels are restored before the sort because they change the order: a placeholder begins with
    // "<" like other IRIs, while "_:c14n0" begins with "_", which sorts after "<".
    for (const auto& s : d) t.push_back(urn_bnid_to_blank_nodes(s));
    // The signed statements were in canonical order under their labels.
    std::sort(t.begin(), t.end());
    // Proof statements come first and document statements after them. The messages are checked by
    // position, so swapping the two groups or sorting them together would make a good proof fail.
    messages.insert(messages.end(), std::make_move_iterator(t.begin()),
                    std::make_move_iterator(t.end()));
    // A holder-bound proof finds its method by the default lookup rules, other derived proofs by a
    // lookup of their own.
    json::Json method =
        QUORV_TRY(holder_bound ? get_verification_method(proof, default_lookup_rules(), session)
                               : get_derived_proof_verification_method(proof, session));
    Bls12381G2KeyPair key = QUORV_TRY(key_pair_from_verification_method(method));
    Bytes public_key = QUORV_TRY(key_pair_public_key(key));
    auto decode = [&](const char* name, const char* label) -> SigResult<Bytes> {
      const json::Json* v = json::member(proof, name);
      // A member that is absent and one that is not a string are both reported as a missing key.
      if (!v || !v->is_string()) return make_err(SignatureError::missing_key(name));
      auto bytes = codec::base64_decode(v->get_ref<const std::string&>());
      if (!bytes)
        return make_err(
            SignatureError::other(std::string("Failed to decode ") + label + ": " + bytes.error()));
      return std::move(bytes).value();
    };
    Bytes proof_bytes = QUORV_TRY(decode("proofValue", "proofValue"));
    Bytes nonce = QUORV_TRY(decode("nonce", "nonce"));
    auto views = bbs_signatures::message_views(messages);
    auto checked =
        bbs_signatures::bls_verify_proof(public_key, proof_bytes, views, ByteView(nonce));
    if (!checked)
      return make_err(
          SignatureError::other("bls_verify_proof failed: " + checked.error().display()));
    // The purpose is asked only after the proof check has passed, and gets the resolved method,
    // not just its identifier.
    PurposeResult valid = QUORV_TRY(purpose.validate(proof, method, session));
    if (!valid.valid)
      return make_err(SignatureError::other(valid.error.value_or("Purpose validation failed")));
    return method;
  };
  auto outcome = run();
  if (!outcome) return ProofResult::failure(outcome.error().display());
  // The method travels with the result because verify_derived_proofs needs it for its own purpose
  // check.
  return ProofResult{true, std::nullopt, std::move(outcome).value()};
}

SigResult<ProofResult> verify_derived_proofs(const json::Json& document,
                                             const ProofPurpose& purpose, Session& session) {
  SplitProofs split = split_proofs(document);
  if (split.proofs.empty()) return ProofResult::failure("No proof found in document");
  // Unsigned content or proof members, and what JSON-LD refuses, are said as such, not as a
  // proof that does not verify.
  std::optional<std::string> uncovered;
  for (const auto& proof : split.proofs) {
    const std::string_view type = proof_type(proof);
    const bool signature = type_in_family(type, "BbsBlsSignature2020");
    const bool derived = type_in_family(type, "BbsBlsSignatureProof2020");
    const bool holder_bound = type_in_family(type, "BbsBlsHolderBoundSignatureProof2022");
    // Proofs of other types are passed over without an error. If nothing else is left, the final
    // result is "No proof could be verified".
    if (!signature && !derived && !holder_bound) continue;
    // A proof made for another purpose is not this purpose's proof.
    if (!purpose.match(proof)) continue;
    ProofResult result =
        signature ? BbsBlsSignature2020::make_default().verify_proof(proof, split.document, session)
                  : verify_derived_proof(proof, split.document, purpose, session, holder_bound);
    // A failure only moves on to the next proof, but the first telling reason is kept. If one
    // proof fails on uncovered content and the next merely does not verify, the final error is the
    // uncovered content.
    if (!result.verified) {
      if (!uncovered && result.error &&
          (result.error->starts_with(kUncoveredContent) ||
           result.error->starts_with(kUnsignedProofMembers) ||
           result.error->starts_with(kJsonLdError)))
        uncovered = result.error;
      continue;
    }
    // The method is dereferenced without a test, so a path that reports verified must also fill it
    // in.
    PurposeResult valid = QUORV_TRY(purpose.validate(proof, *result.verification_method, session));
    if (valid.valid) return result;
    // The first proof that verifies decides: if the purpose refuses it, later proofs are not
    // tried.
    return ProofResult{false, valid.error, std::move(result.verification_method)};
  }
  return ProofResult::failure(uncovered.value_or("No proof could be verified"));
}

std::optional<Bytes> proof_nonce_bytes(const json::Json& options) {
  const json::Json* nonce = json::member(options, "nonce");
  if (!nonce || !nonce->is_string()) return std::nullopt;
  const std::string& text = nonce->get_ref<const std::string&>();
  // Text that happens to be valid base64 is taken as such: "abcd" gives three bytes, while
  // "hello!" has a character outside the alphabet and gives its own six.
  auto decoded = codec::base64_decode(text);
  if (decoded) return std::move(decoded).value();
  Bytes raw(text.begin(), text.end());
  return raw;
}

}  // namespace quorv::jsonld::signatures
