/*
 * Signs, verifies and derives proofs whose first messages are known only to the holder. The signer
 * first publishes a statement count and a nonce, then signs the holder's commitment together with
 * the document's statements. The stored proofValue is therefore blind, and verifying or deriving
 * needs the blinding factor and the hidden messages. All paths rely on one message order: hidden
 * messages, then the proof's statements, then the document's. Changing that order in one place
 * breaks the others.
 */
#include "proofs/bbs_2020/holder_bound.hpp"

#include <map>

#include "crypto/ossl.hpp"
#include "proofs/bbs_2020/bbs_signature_proof_2020.hpp"
#include "proofs/bbs_2020/holder_bound_messages.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "proofs/bbs_2020/suite_statements.hpp"
#include "proofs/framework/drivers.hpp"
#include "proofs/framework/jsonld_services.hpp"
#include "proofs/framework/proof_node.hpp"
#include "proofs/framework/verification_method.hpp"
#include "schemes/bbs_plus/blind.hpp"

namespace quorv::jsonld::signatures {
namespace {

namespace msg = holder_bound_messages;

// Written into the template as the proof type, and also the family by which proofs are picked for
// verification and derivation.
constexpr std::string_view kHolderBound = "BbsBlsHolderBoundSignature2022";

// Turns the stored blind value into the signature that key_pair_verify can check. A proofValue
// that can't be read and a failed unblinding both come back as errors.
SigResult<Bytes> unblinded(const json::Json& proof, const Bytes& blinding_factor) {
  Bytes blind = QUORV_TRY(proof_value_bytes(proof, "proofValue"));
  auto signature = bbs_signatures::bls_unblind_signature(blind, blinding_factor);
  if (!signature)
    return make_err(
        SignatureError::other("bls_unblind_signature failed: " + signature.error().display()));
  return std::move(signature).value();
}

}  // namespace

// An explicit verification method wins over the key's id. The base class is built before the
// members, so it reads the id while `key` is still whole; key_ takes a copy and has to be
// initialized before bound_ moves from `key`, an order set by the member declarations in the
// class.
BbsBlsHolderBoundSignature2022::BbsBlsHolderBoundSignature2022(
    BoundBls12381G2KeyPair key, std::optional<std::string> verification_method,
    std::optional<util::UtcTime> date)
    : BbsSuite(verification_method ? std::move(verification_method) : key.key.id,
               bbs_proof_template(kHolderBound, {kBbsSuiteContext, kBoundContext}), date),
      key_(key.key),
      bound_(std::move(key)) {}

// Makes a suite without a bound key, for checking and deriving. Either argument may be left out:
// looking up a verification method needs neither, while verify_proof refuses to run unless both
// are set.
BbsBlsHolderBoundSignature2022 BbsBlsHolderBoundSignature2022::make_default(
    std::optional<Bytes> blinding_factor, std::optional<std::vector<Bytes>> blinded_messages) {
  BbsBlsHolderBoundSignature2022 suite;
  suite.blinding_factor_ = std::move(blinding_factor);
  suite.blinded_messages_ = std::move(blinded_messages);
  return suite;
}

bool BbsBlsHolderBoundSignature2022::match_proof(const json::Json& proof) const {
  return type_in_family(proof_type(proof), kHolderBound);
}

SigResult<json::Json> BbsBlsHolderBoundSignature2022::get_verification_method(
    const json::Json& proof, Session& session) const {
  // The namespace qualifier is needed: the bare name would find this member function instead of
  // the free one.
  return signatures::get_verification_method(proof, default_lookup_rules(), session);
}

SigResult<Bytes> BbsBlsHolderBoundSignature2022::blind_sign(
    const std::vector<std::string>& messages) const {
  // Without a bound key this is an ordinary signature over the statements alone, and key_pair_sign
  // reports a missing private key.
  if (!bound_) {
    auto views = bbs_signatures::message_views(messages);
    return key_pair_sign(key_, views);
  }
  const BoundBls12381G2KeyPair& b = *bound_;
  auto fail = [](std::string text) { return make_err(SignatureError::key_pair(std::move(text))); };
  if (!b.key.public_key) return fail("No public key to sign with.");
  if (!b.key.private_key) return fail("No private key to sign with.");
  if (b.commitment.empty()) return fail("No blind commitment to sign with.");
  // Besides rejecting a pointless request, this guarantees the element that blinded.back() reads
  // further down.
  if (b.blinded.empty()) return fail("No blinded messages to sign.");
  // The holder's messages are 0 .. k-1; any other list yields a signature that
  // the holder can never verify, or lets known messages overlap blinded ones.
  for (size_t i = 0; i < b.blinded.size(); ++i)
    if (b.blinded[i] != i)
      return fail("Blinded message indexes must be 0 to " + std::to_string(b.blinded.size() - 1) +
                  " in order.");
  if (!b.challenge_hash || !b.proof_of_hidden_messages || !b.nonce)
    return fail("No blind commitment proof to verify.");
  // Known messages are numbered straight after the hidden ones. With hidden indexes 0 and 1 and
  // three statements, `first` is 2, the statements become 2, 3 and 4, and `count` is 5.
  const uint64_t first = b.blinded.back() + 1;
  std::map<uint64_t, Bytes> known;
  for (size_t i = 0; i < messages.size(); ++i)
    known.emplace(first + i, Bytes(messages[i].begin(), messages[i].end()));
  const uint64_t count = b.blinded.size() + messages.size();
  bbs_signatures::CommitmentProof proof{*b.challenge_hash, *b.proof_of_hidden_messages, b.blinded,
                                        *b.nonce};
  // A working copy, since the bound key is const here. It is wiped right after the call, ahead of
  // the error branch, so both outcomes clear it.
  Bytes secret = *b.key.private_key;
  auto signature =
      bbs_signatures::bls_blind_sign(*b.key.public_key, secret, b.commitment, known, count, &proof);
  crypto::cleanse(secret);
  if (!signature) {
    // A commitment made for another statement count is the usual cause: name both.
    constexpr uint64_t kCountWindow = 64;
    // This search only improves the error text; the signing has already failed. Requiring more
    // committed messages than hidden ones keeps the unsigned subtraction from wrapping. With 2
    // hidden messages, a commitment for 7 and a document of 3 statements, the text says 5 against
    // 3.
    if (auto committed = bbs_signatures::commitment_message_count(*b.key.public_key, b.commitment,
                                                                  proof, count, kCountWindow);
        committed && *committed > b.blinded.size())
      return fail("commitment is for " + std::to_string(*committed - b.blinded.size()) +
                  " messages, the document signs " + std::to_string(messages.size()));
    return fail("bls_blind_sign failed: " + signature.error().display());
  }
  return std::move(signature).value();
}

SigResult<json::Json> BbsBlsHolderBoundSignature2022::sign(
    const std::vector<std::string>& statements, const json::Json& proof) const {
  json::Json copy = proof;
  Bytes signature = QUORV_TRY(blind_sign(statements));
  if (!copy.is_object())
    return make_err(SignatureError::other("Sign failed. expect proof to be JSON object."));
  // With a bound key this value is still blind, so it does not verify until the holder's factor
  // has been applied.
  copy["proofValue"] = codec::base64_encode(signature);
  return copy;
}

// Every path ends in an error, because the statements alone are not enough for this suite. Missing
// inputs and an unusable proofValue are reported first; if those are in order, the caller is sent
// to verify_proof.
SigResult<bool> BbsBlsHolderBoundSignature2022::verify_signature(const std::vector<std::string>&,
                                                                 const json::Json& proof) const {
  if (!blinding_factor_)
    return make_err(SignatureError::other(std::string(msg::kNoFactorToVerify)));
  if (!blinded_messages_)
    return make_err(SignatureError::other(std::string(msg::kNoMessagesToVerify)));
  QUORV_TRY_VOID(unblinded(proof, *blinding_factor_));
  return make_err(SignatureError::other("Use verify_proof for holder-bound signatures"));
}

SigResult<bool> BbsBlsHolderBoundSignature2022::ensure_suite_context(json::Json& document,
                                                                     bool add) const {
  // Without `add` the document is only inspected, and both contexts must already be present. With
  // it, the general BBS context is ensured before the holder-bound one.
  if (!add) {
    if (context_contains(document, kBbsSuiteContext) && context_contains(document, kBoundContext))
      return true;
    return make_err(SignatureError(SignatureError::Kind::SuiteContextMissing));
  }
  QUORV_TRY_VOID(ensure_context(document, kBbsSuiteContext, true));
  return ensure_context(document, kBoundContext, true);
}

ProofResult BbsBlsHolderBoundSignature2022::verify_proof(const json::Json& proof,
                                                         const json::Json& document,
                                                         Session& session) const {
  // The lambda lets each step leave early with an error. Below it, every such error is turned into
  // a failed ProofResult carrying its text, so callers see one kind of outcome.
  auto run = [&]() -> SigResult<json::Json> {
    if (!blinding_factor_)
      return make_err(SignatureError::other(std::string(msg::kNoFactorToVerify)));
    if (!blinded_messages_)
      return make_err(SignatureError::other(std::string(msg::kNoMessagesToVerify)));
    auto statements = QUORV_TRY(verified_statements(document, proof, session));
    json::Json method = QUORV_TRY(get_verification_method(proof, session));
    Bls12381G2KeyPair key = QUORV_TRY(key_pair_from_verification_method(method));
    Bytes signature = QUORV_TRY(unblinded(proof, *blinding_factor_));
    // The list holds views, not copies, into blinded_messages_ and `statements`, so both must stay
    // unchanged until key_pair_verify returns. Hidden messages go first because blind_sign gave
    // them the lowest indexes.
    std::vector<ByteView> messages = bbs_signatures::message_views(*blinded_messages_);
    for (const auto& s : statements) messages.push_back(as_bytes(s));
    bool ok = QUORV_TRY(key_pair_verify(key, messages, signature, blinded_messages_->size()));
    if (!ok) return make_err(SignatureError(SignatureError::Kind::InvalidSignature));
    return method;
  };
  auto outcome = run();
  if (!outcome) return ProofResult::failure(outcome.error().display());
  // The method travels with the success because verify_holder_bound dereferences it for the
  // purpose check.
  return ProofResult{true, std::nullopt, std::move(outcome).value()};
}

SigResult<json::Json> create_blind_sign_commitment_context(
    const BbsBlsHolderBoundSignature2022& suite, const json::Json& document,
    const ProofPurpose& purpose, Session& session) {
  // The proof's own statements are part of the count, so the members that signing fills in are set
  // before anything is counted. A suite or purpose that differs from the one used for signing can
  // change the number.
  json::Json proof = suite.proof_template();
  proof["type"] = suite.type();
  proof["created"] = QUORV_TRY(normalize_created(suite.date()));
  proof["verificationMethod"] = suite.verification_method();
  proof = purpose.update(proof);
  // Counted on the document as signing will see it: suite contexts added, no proof.
  json::Json signed_form = document;
  QUORV_TRY_VOID(suite.ensure_suite_context(signed_form, true));
  json::swap_remove(signed_form, "proof");
  auto statements = QUORV_TRY(suite.create_verify_data(signed_form, proof, session));
  Bytes nonce = QUORV_TRY(random_nonce());
  json::Json out = json::Json::object();
  // The count leaves out the holder's hidden messages. For 2 hidden messages and a count of 3,
  // blind_sign works with 5 messages in total, and the commitment has to be made for that total.
  out["knownMessageCount"] = static_cast<uint64_t>(statements.size());
  out["nonce"] = codec::base64_encode(nonce);
  return out;
}

// The document, suite and purpose should be those from which the commitment context was made. If
// the statement count has changed since, blind_sign fails.
SigResult<json::Json> sign_holder_bound(json::Json document,
                                        const BbsBlsHolderBoundSignature2022& suite,
                                        const ProofPurpose& purpose, Session& session) {
  return sign_document(std::move(document), suite, purpose, session);
}

SigResult<ProofResult> verify_holder_bound(const json::Json& document, const ProofPurpose& purpose,
                                           const Bytes& blinding_factor,
                                           const std::vector<Bytes>& blinded_messages,
                                           Session& session) {
  SplitProofs split = split_proofs(document);
  if (split.proofs.empty()) return ProofResult::failure("No proof found in document");
  // Holds the error of the latest proof that failed. If two candidates fail, the second one's text
  // is returned; if no proof has the right type and purpose, it stays empty and the general
  // message is used.
  std::optional<std::string> remembered;
  for (const auto& proof : split.proofs) {
    if (!type_in_family(proof_type(proof), kHolderBound)) continue;
    // A proof made for another purpose is not this purpose's proof.
    if (!purpose.match(proof)) continue;
    auto suite = BbsBlsHolderBoundSignature2022::make_default(blinding_factor, blinded_messages);
    ProofResult result = suite.verify_proof(proof, split.document, session);
    // One failing proof does not end the search, since a later one may still verify.
    if (!result.verified) {
      remembered = result.error;
      continue;
    }
    // The first proof whose signature verifies settles the result. If the purpose then rejects it,
    // the answer is a failure that still carries the method, and later proofs are not tried. An
    // error raised by the validation itself leaves as an error, not as a ProofResult.
    PurposeResult valid = QUORV_TRY(purpose.validate(proof, *result.verification_method, session));
    if (valid.valid) return result;
    return ProofResult{false, valid.error, std::move(result.verification_method)};
  }
  return ProofResult::failure(remembered.value_or("No holder-bound proof could be verified"));
}

// Takes the suite by value, so the secrets wiped below are this function's own copies. `document`
// is expected without its proof, which is passed separately.
SigResult<HolderBoundDerivation> derive_holder_bound_proof(
    HolderBoundProofSuite suite, const json::Json& document, const json::Json& proof,
    const json::Json& reveal_document, std::optional<Bytes> nonce, Session& session) {
  if (!suite.blinding_factor)
    return make_err(SignatureError::other(std::string(msg::kNoFactorToDerive)));
  if (!suite.blinded_messages)
    return make_err(SignatureError::other(std::string(msg::kNoMessagesToDerive)));
  if (!type_in_family(proof_type(proof), kHolderBound))
    return make_err(SignatureError::other(msg::incompatible_proof_type(proof_type(proof))));
  Bytes& blinding_factor = *suite.blinding_factor;
  std::vector<Bytes>& blinded_messages = *suite.blinded_messages;

  Bytes blind = QUORV_TRY([&]() -> SigResult<Bytes> {
    const json::Json* v = json::member(proof, "proofValue");
    if (!v || !v->is_string()) return make_err(SignatureError::missing_key("proofValue"));
    auto bytes = codec::base64_decode(v->get_ref<const std::string&>());
    if (!bytes)
      return make_err(SignatureError::other("Failed to decode proofValue: " + bytes.error()));
    return std::move(bytes).value();
  }());
  auto signature = bbs_signatures::bls_unblind_signature(blind, blinding_factor);
  // The factor has no further use once the signature is unblinded, so it is wiped before the
  // result is checked and a failure clears it too.
  crypto::cleanse(blinding_factor);
  if (!signature)
    return make_err(
        SignatureError::other("bls_unblind_signature failed: " + signature.error().display()));

  // These members are used twice: to define the frame and to fill the derived proof node.
  const json::Json carried = QUORV_TRY(carried_proof_members(proof));
  const json::Json frame = QUORV_TRY(frame_defining_proof(reveal_document, document, carried,
                                                          kHolderBound, kBoundContext, session));
  FramedReveal reveal = QUORV_TRY(frame_reveal(document, proof, frame, session));
  const auto& d = reveal.document;
  const auto& p = reveal.proof;
  const size_t k = blinded_messages.size();
  // With k = 2 and 4 proof statements, the list starts with 0 to 5, followed by the revealed
  // document statements, numbered from 6. Erasing the first two entries leaves 2 to 5 and the
  // document's, so the hidden messages are never disclosed. The remaining indexes are not shifted,
  // because they refer to the full message list.
  auto revealed = reveal_indexes(k + p.size(), reveal.placeholders, reveal.revealed, nullptr);
  if (!revealed) return make_err(SignatureError::other(std::string(msg::kRevealNotFound)));
  // reveal_indexes numbers the first k + p messages; only the proof's are shown.
  revealed->erase(revealed->begin(), revealed->begin() + k);
  // A nonce supplied by the caller is used unchanged; a random one is drawn only when none was
  // given.
  if (!nonce) nonce = QUORV_TRY(random_nonce());

  // The proof covers every signed message, revealed or not, so the full list is rebuilt in signing
  // order. The indexes in `revealed` point into exactly this list.
  std::vector<ByteView> messages = bbs_signatures::message_views(blinded_messages);
  for (const auto& s : p) messages.push_back(as_bytes(s));
  for (const auto& s : d) messages.push_back(as_bytes(s));
  json::Json method = QUORV_TRY(
      BbsBlsHolderBoundSignature2022::make_default().get_verification_method(proof, session));
  Bls12381G2KeyPair key = QUORV_TRY(key_pair_from_verification_method(method));
  Bytes public_key = QUORV_TRY(key_pair_public_key(key));
  auto proof_bytes = bbs_signatures::bls_create_proof(public_key, *signature, messages, *revealed,
                                                      ByteView(*nonce));
  // `messages` holds views of these buffers, so they can be wiped only after bls_create_proof has
  // read them.
  for (auto& m : blinded_messages) crypto::cleanse(m);
  if (!proof_bytes)
    return make_err(
        SignatureError::other("bls_create_proof failed: " + proof_bytes.error().display()));
  return HolderBoundDerivation{
      std::move(reveal.framed),
      derived_proof_node("BbsBlsHolderBoundSignatureProof2022", carried, *proof_bytes, *nonce)};
}

SigResult<json::Json> derive_holder_bound_signature_proof(
    const json::Json& document, const json::Json& reveal_document, std::optional<Bytes> nonce,
    Bytes blinding_factor, std::vector<Bytes> blinded_messages, Session& session) {
  SplitProofs split = split_proofs(document);
  // Points into split.proofs, so `split` has to outlive the derivation. The first holder-bound
  // proof is taken and any later ones are ignored.
  const json::Json* chosen = nullptr;
  for (const auto& p : split.proofs)
    if (type_in_family(proof_type(p), kHolderBound)) {
      chosen = &p;
      break;
    }
  if (!chosen) return make_err(SignatureError::other(std::string(msg::kNoProofToDerive)));
  HolderBoundDerivation derived = QUORV_TRY(derive_holder_bound_proof(
      {std::move(blinding_factor), std::move(blinded_messages)}, split.document, *chosen,
      reveal_document, std::move(nonce), session));
  // The derivation returns document and proof apart; they are joined here, with the derived proof
  // set as the framed document's "proof" member.
  json::Json out = std::move(derived.document);
  if (out.is_object()) out["proof"] = std::move(derived.proof);
  return out;
}

}  // namespace quorv::jsonld::signatures
