/*
 * Carries out signing, verification, proof derivation and key generation for the suite and
 * key-pair classes on plain records, JSON and bytes. The tasks that take a document open a JSON-LD
 * session over the caller's contexts, call the core, and return either the proof, the derived
 * document or a verification result. The tasks that take messages skip the session and work on
 * byte views. Core errors become text, often with the member's name in front, and no state is kept
 * between calls.
 */
#include "bls_signatures/suite_tasks.hpp"

#include <utility>

#include "crypto/ossl.hpp"
#include "json/member.hpp"
#include "jsonld/session.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"
#include "proofs/bbs_2020/holder_bound.hpp"
#include "proofs/framework/call_options.hpp"
#include "proofs/framework/drivers.hpp"
#include "schemes/bbs_plus/keys.hpp"
#include "util/rfc3339.hpp"

namespace quorv::node::bls_signatures {
namespace {

using json::Json;

// Turns an object of contexts into a map from member name to document, so an object with two
// members gives two entries. Absent contexts, or a value that is not an object, give an empty map
// and no error.
document_loader::DocumentMap caller_documents(const std::optional<Json>& contexts) {
  document_loader::DocumentMap out;
  if (contexts && contexts->is_object()) {
    out.reserve(contexts->size());
    for (auto it = contexts->begin(); it != contexts->end(); ++it) out[it.key()] = *it;
  }
  return out;
}

// Passes a success through and turns a core error into text behind the prefix. The prefix must
// bring its own separator, as in "createProof failed: ", whereas proof_member adds the colon
// itself and takes a bare "createProof".
template <class T>
TaskResult<T> failed_as(std::string_view prefix, sig::SigResult<T> outcome) {
  if (!outcome) return make_err(std::string(prefix) + outcome.error().display());
  return std::move(outcome).value();
}

// The signed document's "proof" member: the new proof beside any old ones.
TaskResult<Json> proof_member(std::string_view prefix, const Json& signed_document) {
  const Json* proof = json::member(signed_document, "proof");
  if (proof == nullptr) return make_err(std::string(prefix) + ": no proof in signed document");
  return *proof;
}

// Keeps absent and empty apart: no text gives no bytes, while an empty text gives a present but
// empty value. "ab" becomes the two bytes 0x61 and 0x62, with no decoding.
std::optional<Bytes> text_bytes(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return Bytes(text->begin(), text->end());
}

// Without the commitment only the key is filled in, which lets commitment_context work from a
// state that has no commitment yet.
sig::BoundBls12381G2KeyPair bound_key(const HolderBoundSuiteState& state, bool with_commitment) {
  sig::BoundBls12381G2KeyPair out;
  out.key = state.key;
  if (with_commitment) {
    // The empty fallbacks would hide a missing value, so create_proof_holder_bound refuses such a
    // state first. The three members after `blinded` are handed on as they are, absent included.
    out.commitment = state.commitment.value_or(Bytes{});
    out.blinded = state.blinded.value_or(std::vector<uint64_t>{});
    out.challenge_hash = state.challenge_hash;
    out.proof_of_hidden_messages = state.proof_of_hidden_messages;
    out.nonce = state.nonce;
  }
  return out;
}

}  // namespace

std::string now_text() { return util::format_rfc3339_seconds(util::now_utc()); }

// The pair is kept up to three times: whole, for verifying, and for signing only when it has a
// private key. An absent signing pair is how sign_2020 knows that it cannot sign.
SignatureSuiteState signature_suite_state(sig::Bls12381G2KeyPair key_pair, SuiteOptions options) {
  SignatureSuiteState state;
  if (key_pair.private_key) state.signing_key_pair = key_pair;
  state.verifying_key_pair = key_pair;
  // An explicit method wins over the key's id; with neither it stays absent. The id is read here,
  // so key_pair may be moved away only at the end.
  state.verification_method =
      options.verification_method ? std::move(options.verification_method) : key_pair.id;
  state.date = options.date ? std::move(*options.date) : now_text();
  state.key_pair = std::move(key_pair);
  return state;
}

TaskResult<Json> create_proof_2020(const SignatureSuiteState& state, const Json& document,
                                   const std::optional<Json>& contexts) {
  jsonld::Session session(caller_documents(contexts));
  // The record is the core's own: the base58 round trip would be the identity.
  sig::BbsBlsSignature2020 suite(state.key_pair, state.verification_method, std::nullopt);
  // The core returns the whole signed document, but the caller is given just its proof member.
  Json signed_document = QUORV_TRY(
      failed_as("createProof failed: ",
                sig::sign(document, suite, sig::ProofPurpose::assertion_method(), session)));
  return proof_member("createProof", signed_document);
}

TaskResult<Json> sign_2020(const SignatureSuiteState& state, const Json& proof,
                           const std::vector<Bytes>& messages) {
  // The signer is checked before the proof, so a state without a private key reports that first,
  // whatever the proof looks like.
  if (!state.signing_key_pair) return make_err(std::string("No signer available (no private key)"));
  if (!proof.is_object()) return make_err(std::string("proof is not a json object"));
  auto views = bbs_signatures::message_views(messages);
  auto signature = sig::key_pair_sign(*state.signing_key_pair, views);
  if (!signature) return make_err(signature.error().text());
  // The signature goes into a copy, replacing any proofValue already there; the caller's proof is
  // unchanged. verify_signature_2020 reads the same member back as base64.
  Json out = proof;
  out["proofValue"] = codec::base64_encode(*signature);
  return out;
}

// A signature that does not match is the value false, not an error. Errors are for a missing or
// undecodable proofValue and for a verification that could not be carried out.
TaskResult<bool> verify_signature_2020(const SignatureSuiteState& state, const Json& proof,
                                       const std::vector<Bytes>& messages) {
  const Json* value = json::member(proof, "proofValue");
  if (value == nullptr || !value->is_string())
    return make_err(std::string("key: proofValue is missing from proof"));
  auto signature = codec::base64_decode(value->get_ref<const std::string&>());
  if (!signature)
    return make_err("failed to decode proof_value from base64 string. error: " + signature.error());
  auto views = bbs_signatures::message_views(messages);
  auto verified = sig::key_pair_verify(state.verifying_key_pair, views, *signature);
  if (!verified)
    return make_err("verifySignature failed: GenericFailure, " + verified.error().text());
  return *verified;
}

TaskResult<Json> verify_proofs(const Json& document, const std::optional<Json>& contexts) {
  jsonld::Session session(caller_documents(contexts));
  sig::ProofResult result = QUORV_TRY(failed_as(
      "verifyProof failed: ",
      sig::verify_derived_proofs(document, sig::ProofPurpose::assertion_method(), session)));
  // The core's verdict is returned as JSON; only a failure to reach one takes the prefixed error
  // road above.
  return sig::verification_result_json(result);
}

// Without options.key the seed, id and controller are absent, so the key is random and the
// verification method stays empty unless the options name one.
TaskResult<SignatureSuiteState> generate_suite_2020(SuiteOptions options) {
  std::optional<Bytes> seed;
  std::optional<std::string> id, controller;
  if (options.key) {
    // The seed is made of the text's own characters; no base58 decoding happens here.
    seed = text_bytes(options.key->private_key_base58);
    id = options.key->id;
    controller = options.key->controller;
  }
  sig::Bls12381G2KeyPair key =
      QUORV_TRY(generate_key_pair(std::move(seed), std::move(id), std::move(controller)));
  // The key's fields were copied out above, so the options can be moved now; only their method and
  // date still matter.
  SignatureSuiteState state = signature_suite_state(std::move(key), std::move(options));
  return state;
}

TaskResult<Json> derive_proof_2020(const Json& document, const Json& reveal,
                                   const std::optional<Json>& contexts,
                                   const std::optional<std::string>& nonce) {
  jsonld::Session session(caller_documents(contexts));
  return failed_as("deriveProof failed: ",
                   sig::derive_signature_proof(document, reveal, text_bytes(nonce), session));
}

TaskResult<Json> derive_proof_holder_bound(const Json& document, const Json& reveal,
                                           Bytes blinding_factor,
                                           std::vector<Bytes> blinded_messages,
                                           const std::optional<Json>& contexts,
                                           const std::optional<std::string>& nonce) {
  jsonld::Session session(caller_documents(contexts));
  return failed_as("deriveProof failed: ",
                   sig::derive_holder_bound_signature_proof(document, reveal, text_bytes(nonce),
                                                            std::move(blinding_factor),
                                                            std::move(blinded_messages), session));
}

TaskResult<Json> create_proof_holder_bound(const HolderBoundSuiteState& state, const Json& document,
                                           const std::optional<Json>& contexts) {
  jsonld::Session session(caller_documents(contexts));
  // Both checks must come before bound_key, which would put empty values in place of missing ones.
  if (!state.commitment) return make_err(std::string("No commitment set on suite"));
  if (!state.blinded) return make_err(std::string("No blinded indices set on suite"));
  sig::BbsBlsHolderBoundSignature2022 suite(bound_key(state, true), state.verification_method,
                                            std::nullopt);
  Json signed_document = QUORV_TRY(failed_as(
      "createProof failed: ",
      sig::sign_holder_bound(document, suite, sig::ProofPurpose::assertion_method(), session)));
  return proof_member("createProof", signed_document);
}

TaskResult<Json> commitment_context(const HolderBoundSuiteState& state, const Json& document,
                                    const std::optional<Json>& contexts) {
  jsonld::Session session(caller_documents(contexts));
  // False leaves the commitment members out: this task prepares for a commitment and must not
  // require one.
  sig::BbsBlsHolderBoundSignature2022 suite(bound_key(state, false), state.verification_method,
                                            std::nullopt);
  return failed_as("createBlindSignCommitmentContext failed: ",
                   sig::create_blind_sign_commitment_context(
                       suite, document, sig::ProofPurpose::assertion_method(), session));
}

TaskResult<Json> verify_holder_bound(const Json& document, const Bytes& blinding_factor,
                                     const std::vector<Bytes>& blinded_messages,
                                     const std::optional<Json>& contexts) {
  jsonld::Session session(caller_documents(contexts));
  sig::ProofResult result =
      QUORV_TRY(failed_as("verifyProof failed: ",
                          sig::verify_holder_bound(document, sig::ProofPurpose::assertion_method(),
                                                   blinding_factor, blinded_messages, session)));
  return sig::verification_result_json(result);
}

TaskResult<Bytes> key_pair_sign(const sig::Bls12381G2KeyPair& key_pair,
                                const std::vector<Bytes>& messages) {
  auto views = bbs_signatures::message_views(messages);
  auto signature = sig::key_pair_sign(key_pair, views);
  // The core's text goes out without a prefix, unlike in the document tasks.
  if (!signature) return make_err(signature.error().text());
  return std::move(signature).value();
}

TaskResult<bool> key_pair_verify(const sig::Bls12381G2KeyPair& key_pair,
                                 const std::vector<Bytes>& messages, const Bytes& signature) {
  auto views = bbs_signatures::message_views(messages);
  auto verified = sig::key_pair_verify(key_pair, views, signature);
  if (!verified) return make_err(verified.error().text());
  return *verified;
}

// Takes the seed by value so that callers can move it in and the wipe below reaches the buffer
// they held. Without a seed the core is given none and the pair is random.
TaskResult<sig::Bls12381G2KeyPair> generate_key_pair(std::optional<Bytes> seed,
                                                     std::optional<std::string> id,
                                                     std::optional<std::string> controller) {
  std::optional<ByteView> view;
  if (seed) view = ByteView(*seed);
  auto keys = bbs_signatures::generate_bls12381_g2_key_pair(view);
  // The view points into the seed, so the wipe has to wait until the keys are made. It comes
  // before the error check so that a failed generation wipes the seed as well.
  if (seed) crypto::cleanse(*seed);
  if (!keys) return make_err(keys.error().message());
  sig::Bls12381G2KeyPair out;
  out.id = std::move(id);
  out.controller = std::move(controller);
  out.private_key = std::move(keys->secret_key);
  out.public_key = std::move(keys->public_key);
  return out;
}

}  // namespace quorv::node::bls_signatures
