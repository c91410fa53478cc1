/*
 * Signs, verifies and derives BBS proofs for JSON-LD documents, and makes, checks and unblinds
 * blind-signature commitments, all on plain JSON and bytes. Each function returns a value or a
 * failure text. The document functions build a new session for each call from the options'
 * contexts, so cached documents are not carried from one call to the next. The commitment
 * functions form a sequence: a commitment is created, its proof is checked, and a signature issued
 * on it is unblinded with the blinding factor from the first step.
 */
#include "ld_signatures/bodies.hpp"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "json/member.hpp"
#include "jsonld/session.hpp"
#include "proofs/bbs_2020/holder_bound.hpp"
#include "proofs/framework/call_options.hpp"
#include "proofs/framework/drivers.hpp"
#include "schemes/bbs_plus/blind.hpp"

namespace quorv::node::ld_signatures {
namespace {

namespace sig = jsonld::signatures;
using json::Json;

// Only presence is tested, not the member's type. The pointer leads into `options`, which
// therefore has to outlive it.
BodyResult<const Json*> require(const Json& options, std::string_view name) {
  const Json* member = json::member(options, name);
  if (member == nullptr) return make_err("missing '" + std::string(name) + "' in options");
  return member;
}

// Works for any error type that has display(). An empty prefix, as for the key pair in ld_sign,
// leaves the error's text as it is.
template <class T, class E>
BodyResult<T> failed_as(std::string_view prefix, Result<T, E> outcome) {
  if (!outcome) return make_err(std::string(prefix) + outcome.error().display());
  return std::move(outcome).value();
}

// The core takes blinded indices as 64-bit numbers, while the check carries them as 32-bit ones.
std::vector<uint64_t> widened(const std::vector<std::uint32_t>& indices) {
  return {indices.begin(), indices.end()};
}

}  // namespace

BodyResult<Json> ld_sign(const Json& options) {
  // The order of these steps decides which of several problems is reported: a missing document is
  // named before a bad key.
  const Json* document = QUORV_TRY(require(options, "document"));
  sig::KeyPairOptions key = QUORV_TRY(sig::read_key_pair_option(options));
  jsonld::Session session(sig::read_contexts_option(options));
  sig::Bls12381G2KeyPair pair = QUORV_TRY(failed_as("", sig::key_pair_from_options(key)));
  sig::BbsBlsSignature2020 suite(std::move(pair), std::nullopt, std::nullopt);
  return failed_as("ld_sign failed: ",
                   sig::sign(*document, suite, sig::ProofPurpose::assertion_method(), session));
}

// A failure text means that the verification ended in an error. Any result it did reach goes out
// as JSON, so the caller has to read that JSON and must not take a returned value as a pass.
BodyResult<Json> ld_verify(const Json& options) {
  const Json* document = QUORV_TRY(require(options, "document"));
  jsonld::Session session(sig::read_contexts_option(options));
  sig::ProofResult result = QUORV_TRY(failed_as(
      "ld_verify failed: ",
      sig::verify_derived_proofs(*document, sig::ProofPurpose::assertion_method(), session)));
  return sig::verification_result_json(result);
}

// Makes the same core call as derive_proof, but finds both documents inside the options and so has
// to check that they are present.
BodyResult<Json> ld_derive_proof(const Json& options) {
  const Json* document = QUORV_TRY(require(options, "document"));
  const Json* reveal = QUORV_TRY(require(options, "revealDocument"));
  jsonld::Session session(sig::read_contexts_option(options));
  return failed_as(
      "ld_derive_proof failed: ",
      sig::derive_signature_proof(*document, *reveal, sig::proof_nonce_bytes(options), session));
}

BodyResult<Json> derive_proof(const Json& document, const Json& reveal, const Json& options) {
  jsonld::Session session(sig::read_contexts_option(options));
  return failed_as(
      "deriveProof failed: ",
      sig::derive_signature_proof(document, reveal, sig::proof_nonce_bytes(options), session));
}

// Decodes the blinding factor and the blinded messages before it builds the session, so a
// malformed option is refused before the contexts are read.
BodyResult<Json> derive_proof_holder_bound(const Json& document, const Json& reveal,
                                           const Json& options) {
  const Json* factor_text = json::member(options, "blindingFactor");
  // An absent member and one of the wrong type get the same text, here and for blindedMessages.
  if (factor_text == nullptr || !factor_text->is_string())
    return make_err(std::string("missing 'blindingFactor' in options"));
  auto factor = codec::base64_decode(factor_text->get_ref<const std::string&>());
  if (!factor) return make_err("failed to decode blindingFactor: " + factor.error());
  const Json* list = json::member(options, "blindedMessages");
  if (list == nullptr || !list->is_array())
    return make_err(std::string("missing 'blindedMessages' in options"));
  std::vector<Bytes> messages = QUORV_TRY(sig::decode_blinded_messages(*list));
  std::optional<Bytes> nonce = sig::proof_nonce_bytes(options);
  jsonld::Session session(sig::read_contexts_option(options));
  return failed_as("deriveProofHolderBound failed: ",
                   sig::derive_holder_bound_signature_proof(document, reveal, std::move(nonce),
                                                            std::move(factor).value(),
                                                            std::move(messages), session));
}

BodyResult<Json> create_commitment(const CommitmentRequest& request) {
  constexpr std::string_view kPrefix = "createCommitment failed: error: ";
  // Each index commits to its own message: a message without an index, or an
  // index without a message or given twice, would be counted and never committed.
  if (request.messages.size() != request.blinded.size())
    return make_err(std::string(kPrefix) +
                    "bls_blind_signature_commitment: " + std::to_string(request.messages.size()) +
                    " messages for " + std::to_string(request.blinded.size()) + " blinded indices");
  // Pairs messages[i] with blinded[i] and sorts by index: indices 4, 1 with messages a, b become 1
  // to b and 4 to a. For a repeated index emplace inserts nothing and returns false, so 2, 2 is
  // refused and the first message is not overwritten.
  std::map<uint64_t, Bytes> hidden;
  for (std::size_t i = 0; i < request.blinded.size(); ++i) {
    if (!hidden.emplace(request.blinded[i], request.messages[i]).second)
      return make_err(std::string(kPrefix) + "bls_blind_signature_commitment: blinded index " +
                      std::to_string(request.blinded[i]) + " is given twice");
  }
  // The total covers hidden and known messages: 2 blinded and 3 known make 5. verify_commitment
  // forms its total in the same way, and the two have to agree for a proof to check.
  uint64_t total = uint64_t{request.blinded.size()} + request.known_message_count;
  auto made = QUORV_TRY(failed_as("createCommitment failed: ",
                                  bbs_signatures::bls_blind_signature_commitment(
                                      request.public_key, hidden, request.nonce, total)));
  // The commitment, challenge hash and proof are what verify_commitment takes. The blinding factor
  // is not among them: it is the holder's secret, to be kept for unblind_signature.
  Json out = Json::object();
  out["commitment"] = codec::base64_encode(made.commitment);
  out["challengeHash"] = codec::base64_encode(made.challenge_hash);
  out["blindingFactor"] = codec::base64_encode(made.blinding_factor);
  out["proofOfHiddenMessages"] = codec::base64_encode(made.proof_of_hidden_messages);
  return out;
}

// The answer has two levels: a failure carries a text, while a returned false means that the proof
// did not check. Callers have to test the value as well as the result.
BodyResult<bool> verify_commitment(const CommitmentCheck& check) {
  std::vector<uint64_t> blinded = widened(check.blinded);
  uint64_t total = uint64_t{check.blinded.size()} + check.known_message_count;
  return failed_as("verifyCommitment failed: ",
                   bbs_signatures::bls_verify_blind_signature_proof(
                       check.public_key, check.commitment, check.challenge_hash,
                       check.proof_of_hidden_messages, blinded, check.nonce, total));
}

// The factor has to be the one made together with the commitment that was signed; another would
// not yield a valid signature.
BodyResult<Bytes> unblind_signature(const Bytes& blind_signature, const Bytes& blinding_factor) {
  return failed_as("unblindSignature failed: ",
                   bbs_signatures::bls_unblind_signature(blind_signature, blinding_factor));
}

}  // namespace quorv::node::ld_signatures
