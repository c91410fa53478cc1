// The linked-data proof actions of the BBS+ 2020 suites: sign, verify, derive.

#include <optional>
#include <string>

#include "facade/actions.hpp"
#include "jsonld/session.hpp"
#include "proofs/bbs_2020/holder_bound.hpp"
#include "proofs/framework/call_options.hpp"
#include "proofs/framework/drivers.hpp"

namespace quorv::facade {
namespace {

namespace sig = jsonld::signatures;

// Hands back a pointer rather than a copy, so the caller has to keep the parsed payload alive for
// as long as it uses the member. The actions below do so by holding the payload in a local until
// they return.
FacadeResult<const json::Json*> require_ld_member(const json::Json& payload,
                                                  std::string_view name) {
  const json::Json* v = json::member(payload, name);
  if (!v) return make_err(FacadeError::error("missing '" + std::string(name) + "' in options"));
  return v;
}

// Works in two stages: the option is first read out of the payload, then turned into a usable key
// pair. A failure in either stage leaves as a plain FacadeError::error, so the host sees both
// under the same error case.
FacadeResult<sig::Bls12381G2KeyPair> read_key_pair(const json::Json& payload) {
  auto options = sig::read_key_pair_option(payload);
  if (!options) return make_err(FacadeError::error(std::move(options).error()));
  auto key = sig::key_pair_from_options(*options, "keyPair.");
  if (!key) return make_err(FacadeError::error(key.error().text()));
  // Moving out of the result hands the key pair on instead of duplicating it.
  return std::move(key).value();
}

}  // namespace

// Each QUORV_TRY ends the call at the first failure, so the order of the lines decides which error
// a host sees. A payload lacking both "document" and a usable key pair is reported for the missing
// document.
FacadeResult<std::string> ld_sign(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_ld_member(payload, "document"));
  sig::Bls12381G2KeyPair key = QUORV_TRY(read_key_pair(payload));
  // The session is built from this payload's contexts and lives on the stack, so calls to this
  // action do not share one.
  jsonld::Session session(sig::read_contexts_option(payload));
  // The key is moved into the suite and must not be used after this line.
  sig::BbsBlsSignature2020 suite(std::move(key), std::nullopt, std::nullopt);
  json::Json signed_doc = QUORV_TRY(failed_as(
      "ld_sign", sig::sign(*document, suite, sig::ProofPurpose::assertion_method(), session)));
  return write_result(signed_doc);
}

// Takes no key pair from the payload, unlike ld_sign. A failure of the operation leaves through
// QUORV_TRY as an error, while a ProofResult is written out whatever it says. A successful return
// is therefore not a positive verdict in itself: the host has to read the JSON.
FacadeResult<std::string> ld_verify(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_ld_member(payload, "document"));
  jsonld::Session session(sig::read_contexts_option(payload));
  sig::ProofResult result = QUORV_TRY(failed_as(
      "ld_verify",
      sig::verify_derived_proofs(*document, sig::ProofPurpose::assertion_method(), session)));
  return write_result(sig::verification_result_json(result));
}

// Needs two documents, the signed one and the one selecting what to reveal. If both are missing,
// the error names "document", because it is looked up first.
FacadeResult<std::string> ld_derive_proof(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_ld_member(payload, "document"));
  const json::Json* reveal = QUORV_TRY(require_ld_member(payload, "revealDocument"));
  // The nonce is optional here: an empty value does not end the call but is passed on for the
  // derivation to handle.
  std::optional<Bytes> nonce = sig::proof_nonce_bytes(payload);
  jsonld::Session session(sig::read_contexts_option(payload));
  json::Json derived =
      QUORV_TRY(failed_as("ld_derive_proof", sig::derive_signature_proof(
                                                 *document, *reveal, std::move(nonce), session)));
  return write_result(derived);
}

namespace {

// Checks that the member is an array before decoding it. The decoded messages own their bytes, so
// the result does not depend on the payload staying alive.
FacadeResult<std::vector<Bytes>> blinded_messages(const json::Json& payload) {
  const json::Json* list = QUORV_TRY(require_array(payload, "blindedMessages"));
  auto messages = sig::decode_blinded_messages(*list);
  if (!messages) return make_err(FacadeError::error(std::move(messages).error()));
  return std::move(messages).value();
}

}  // namespace

FacadeResult<std::string> create_blind_sign_commitment_context(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_ld_member(payload, "document"));
  sig::Bls12381G2KeyPair key = QUORV_TRY(read_key_pair(payload));
  // An absent method is passed to the suite as an empty optional. The other suites built here get
  // std::nullopt in that position.
  std::optional<std::string> method = optional_payload_str(payload, "verificationMethod");
  jsonld::Session session(sig::read_contexts_option(payload));
  // The five empty fields are the ones ld_holder_bound_sign fills, in order, with commitment,
  // indexes, challenge, proof and nonce. This action reads none of them from the payload, so only
  // the key is set.
  sig::BbsBlsHolderBoundSignature2022 suite(
      sig::BoundBls12381G2KeyPair{std::move(key), {}, {}, {}, {}, {}}, method, std::nullopt);
  json::Json context =
      QUORV_TRY(failed_as("create_blind_sign_commitment_context",
                          sig::create_blind_sign_commitment_context(
                              suite, *document, sig::ProofPurpose::assertion_method(), session)));
  return write_result(context);
}

// Every input is required and is read before the session and suite are built, so an incomplete
// request fails before any signing work starts.
FacadeResult<std::string> ld_holder_bound_sign(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_ld_member(payload, "document"));
  sig::Bls12381G2KeyPair key = QUORV_TRY(read_key_pair(payload));
  Bytes commitment = QUORV_TRY(require_base64(payload, "commitment"));
  // "blinded" holds indexes, not message contents. The contents appear under "blindedMessages" in
  // the verify and derive actions.
  std::vector<uint64_t> indexes = QUORV_TRY(require_index_list(payload, "blinded"));
  // The issuer checks the holder's proof of knowledge of the commitment's
  // opening, made for the nonce the issuer handed out.
  Bytes challenge = QUORV_TRY(require_base64(payload, "challengeHash"));
  Bytes proof = QUORV_TRY(require_base64(payload, "proofOfHiddenMessages"));
  // Required here, whereas the derive actions accept a request without a nonce.
  Bytes nonce = QUORV_TRY(require_base64(payload, "nonce"));
  jsonld::Session session(sig::read_contexts_option(payload));
  // The fields are filled by position. Challenge, proof and nonce are neighbours of the same type,
  // so swapping two of them would still compile and only show up at run time.
  sig::BbsBlsHolderBoundSignature2022 suite(
      sig::BoundBls12381G2KeyPair{std::move(key), std::move(commitment), std::move(indexes),
                                  std::move(challenge), std::move(proof), std::move(nonce)},
      std::nullopt, std::nullopt);
  json::Json signed_doc = QUORV_TRY(failed_as(
      "ld_holder_bound_sign",
      sig::sign_holder_bound(*document, suite, sig::ProofPurpose::assertion_method(), session)));
  return write_result(signed_doc);
}

// Verification needs the holder's blinding factor and blinded messages besides the document. As in
// ld_verify, the verdict is inside the returned JSON, not in whether the call succeeds.
FacadeResult<std::string> ld_holder_bound_verify(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_ld_member(payload, "document"));
  Bytes factor = QUORV_TRY(require_base64(payload, "blindingFactor"));
  std::vector<Bytes> messages = QUORV_TRY(blinded_messages(payload));
  jsonld::Session session(sig::read_contexts_option(payload));
  sig::ProofResult result =
      QUORV_TRY(failed_as("ld_holder_bound_verify",
                          sig::verify_holder_bound(*document, sig::ProofPurpose::assertion_method(),
                                                   factor, messages, session)));
  return write_result(sig::verification_result_json(result));
}

// Combines the inputs of ld_derive_proof with the holder's blinding factor and messages. The nonce
// stays optional, while the other inputs are required.
FacadeResult<std::string> ld_holder_bound_derive_proof(std::string_view text) {
  json::Json payload = QUORV_TRY(parse_payload(text));
  const json::Json* document = QUORV_TRY(require_ld_member(payload, "document"));
  const json::Json* reveal = QUORV_TRY(require_ld_member(payload, "revealDocument"));
  Bytes factor = QUORV_TRY(require_base64(payload, "blindingFactor"));
  std::vector<Bytes> messages = QUORV_TRY(blinded_messages(payload));
  std::optional<Bytes> nonce = sig::proof_nonce_bytes(payload);
  jsonld::Session session(sig::read_contexts_option(payload));
  // Nonce, factor and messages are moved because this is their last use. The two documents are
  // still read through pointers into the payload, which must outlive the call.
  json::Json derived = QUORV_TRY(failed_as(
      "ld_holder_bound_derive_proof",
      sig::derive_holder_bound_signature_proof(*document, *reveal, std::move(nonce),
                                               std::move(factor), std::move(messages), session)));
  return write_result(derived);
}

}  // namespace quorv::facade
