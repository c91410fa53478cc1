/*
 * Derives a selective-disclosure proof from a signed document. derive_bbs_proof_2020 decodes the
 * signature, collects the proof members to carry over, frames the document, finds the position of
 * each revealed statement among the signed messages and creates a proof for those positions. The
 * message list holds the proof's statements first and the document's after them, and the revealed
 * indexes are counted in that same order. The result pairs the framed document with a new proof
 * node.
 */
#include "proofs/bbs_2020/bbs_signature_proof_2020.hpp"

#include <unordered_map>

#include "crypto/random.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "proofs/bbs_2020/suite_statements.hpp"
#include "proofs/framework/jsonld_services.hpp"
#include "proofs/framework/proof_node.hpp"
#include "proofs/framework/verification_method.hpp"
#include "schemes/bbs_plus/proof.hpp"

namespace quorv::jsonld::signatures {

// Uses the lookup rules for derived proofs, where BbsBlsSignature2020 passes lookup_rules_2020 to
// the same function.
SigResult<json::Json> get_derived_proof_verification_method(const json::Json& proof,
                                                            Session& session) {
  return get_verification_method(proof, derived_lookup_rules(), session);
}

// With offset 2, placeholders [a, b, c] and reveal [c, a] the result is [0, 1, 4, 2]: the offset's
// own indexes, then 2+2 and 2+0. The order follows `reveal` and is not sorted. A statement that is
// not found gives nullopt and, if `missing` is not null, is copied there.
std::optional<std::vector<uint64_t>> reveal_indexes(size_t offset,
                                                    const std::vector<std::string>& placeholders,
                                                    const std::vector<std::string>& reveal,
                                                    std::string* missing) {
  // The keys are views into `placeholders`, so no strings are copied. emplace does not overwrite,
  // which makes the first index win for repeated statements.
  std::unordered_map<std::string_view, size_t> first;
  first.reserve(placeholders.size());
  for (size_t k = 0; k < placeholders.size(); ++k) first.emplace(placeholders[k], k);
  std::vector<uint64_t> out;
  out.reserve(offset + reveal.size());
  for (size_t i = 0; i < offset; ++i) out.push_back(i);
  for (const auto& r : reveal) {
    auto it = first.find(r);
    if (it == first.end()) {
      if (missing) *missing = r;
      return std::nullopt;
    }
    out.push_back(offset + it->second);
  }
  return out;
}

SigResult<Bytes> random_nonce() {
  Bytes nonce(50);
  // When the random source fails, the caller gets an error and never the zero-filled buffer.
  if (!crypto::random_bytes(nonce)) return make_err(SignatureError::other("system RNG failed"));
  return nonce;
}

SigResult<json::Json> derive_bbs_proof_2020(const BbsBlsSignatureProof2020& suite,
                                            const json::Json& document, const json::Json& proof,
                                            const json::Json& reveal_document,
                                            std::optional<Bytes> nonce, Session& session) {
  const json::Json* value = json::member(proof, suite.proof_value_key);
  if (!value || !value->is_string())
    return make_err(SignatureError::missing_key(suite.proof_value_key));
  auto signature = codec::base64_decode(value->get_ref<const std::string&>());
  if (!signature)
    return make_err(SignatureError::other("Failed to decode signature: " + signature.error()));

  // Collected before the framing because the frame has to define these members; it also means a
  // signed "nonce" is refused early.
  const json::Json carried = QUORV_TRY(carried_proof_members(proof));
  // The derived document takes the frame's context, which must define the proof.
  const json::Json frame = QUORV_TRY(frame_defining_proof(
      reveal_document, document, carried, "BbsBlsSignature2020", kBbsSuiteContext, session));
  FramedReveal reveal = QUORV_TRY(frame_reveal(document, proof, frame, session));
  const auto& d = reveal.document;
  const auto& p = reveal.proof;
  std::string missing;
  // Statement k of the document is message p.size() + k. An index found in `placeholders` is used
  // as an index into `d`, so the two must stay in the same order.
  auto revealed = reveal_indexes(p.size(), reveal.placeholders, reveal.revealed, &missing);
  if (!revealed)
    return make_err(
        SignatureError::other("Statement in reveal document not found in original: " + missing));
  // Only an absent nonce is replaced. One that is given but empty counts as given.
  if (!nonce) nonce = QUORV_TRY(random_nonce());

  // The messages are views into reveal.proof and reveal.document, so neither may be moved or
  // changed before the proof is created. Only reveal.framed is moved out later.
  std::vector<ByteView> messages = bbs_signatures::message_views(p);
  for (const auto& s : d) messages.push_back(as_bytes(s));
  // The public key comes from the verification method of the signed proof; the suite holds just
  // names.
  json::Json method = QUORV_TRY(get_derived_proof_verification_method(proof, session));
  Bls12381G2KeyPair key = QUORV_TRY(key_pair_from_verification_method(method));
  Bytes public_key = QUORV_TRY(key_pair_public_key(key));
  auto proof_bytes = bbs_signatures::bls_create_proof(public_key, *signature, messages, *revealed,
                                                      ByteView(*nonce));
  if (!proof_bytes)
    return make_err(
        SignatureError::other("bls_create_proof failed: " + proof_bytes.error().display()));

  json::Json out = json::Json::object();
  out["document"] = std::move(reveal.framed);
  // The nonce is published next to the proof because a verifier needs the same bytes to check it.
  out["proof"] = derived_proof_node(suite.type, carried, *proof_bytes, *nonce);
  return out;
}

SigResult<json::Json> carried_proof_members(const json::Json& signature_proof) {
  json::Json carried = json::Json::object();
  // These three names are always set, which fixes their place at the front and leaves null for an
  // absent one.
  for (const char* name : {"verificationMethod", "proofPurpose", "created"}) {
    const json::Json* v = json::member(signature_proof, name);
    carried[name] = v ? *v : json::Json(nullptr);
  }
  // The loop below reads keys, which only an object has; any other value ends here with the three
  // names alone.
  if (!signature_proof.is_object()) return carried;
  for (auto it = signature_proof.begin(); it != signature_proof.end(); ++it) {
    const std::string& name = it.key();
    if (name == "nonce")
      return make_err(SignatureError::other(
          "signed proof holds \"nonce\", the member a derived proof keeps for its own nonce"));
    // The contains test skips the three members already set above, so they are not written twice.
    if (name == "type" || name == "@context" || name == "proofValue" || name == "jws" ||
        name == "signatureValue" || carried.contains(name))
      continue;
    carried[name] = it.value();
  }
  return carried;
}

// Carried members are written last and would replace "type", "proofValue" or "nonce" if they had
// those names. carried_proof_members prevents this by skipping the first two and refusing the
// third, so another source for `carried` must do the same.
json::Json derived_proof_node(std::string_view type, const json::Json& carried,
                              const Bytes& proof_bytes, const Bytes& nonce) {
  json::Json node = json::Json::object();
  node["type"] = type;
  node["proofValue"] = codec::base64_encode(proof_bytes);
  node["nonce"] = codec::base64_encode(nonce);
  for (auto it = carried.begin(); it != carried.end(); ++it) node[it.key()] = it.value();
  return node;
}

}  // namespace quorv::jsonld::signatures
