// The holder-bound exchange through the core: commitment context, commitment,
// blind signing with its proof check, holder verification, derivation and
// derived verification; and what forgeries the issuer refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bbs_signatures/blind.hpp"
#include "bbs_signatures/keys.hpp"
#include "framing.hpp"
#include "jsonld/signatures/bbs/holder_bound.hpp"
#include "jsonld/signatures/drivers.hpp"
#include "jsonld/signatures/proof_node.hpp"

using namespace quorv;
using namespace quorv::jsonld::signatures;
using json::Json;

namespace {

// Plays both sides of a blind-signature exchange over one credential, with a fixed issuer key. The
// holder side asks for a commitment context, commits to its hidden messages with the nonce from
// it, and keeps the blinding factor; the issuer side signs with the commitment and its proof
// attached. The tests then verify or derive with the holder's secrets, or alter one input and
// expect a given refusal. What passes between the steps travels in a Holder, so a commitment has
// to be made before a document can be issued.
constexpr const char* kKeyId = "did:example:issuer#key-1";
constexpr const char* kController = "did:example:issuer";

// Gives a null Json when the file is missing or does not parse, which the tests read as a reason
// to skip, not to fail.
Json credential() {
  std::ifstream in(std::string(QUORV_SHARED_DIR) + "/bench-inputs/credential.jsonld");
  std::stringstream s;
  s << in.rdbuf();
  auto v = json::parse(s.str());
  return v ? *v : Json();
}

// The issuer's side: its key pair and the documents through which a verifier finds the key. The
// seed is 32 bytes of value 11, so the keys do not differ from run to run.
struct World {
  bbs_signatures::BlsKeyPair keys =
      bbs_signatures::generate_bls12381_g2_key_pair(ByteView(Bytes(32, 11))).value();
  // The two documents point at each other: the key names its controller, and the controller lists
  // the key under assertionMethod, the purpose the proofs here are made for. They are handed to
  // the session, so resolving the key id needs no network.
  document_loader::DocumentMap documents() const {
    document_loader::DocumentMap m;
    m[kKeyId] = {{"@context", "https://w3id.org/security/v2"},
                 {"id", kKeyId},
                 {"type", "Bls12381G2Key2020"},
                 {"controller", kController},
                 {"publicKeyBase58", codec::base58_encode(*keys.public_key)}};
    m[kController] = {{"@context", "https://www.w3.org/ns/did/v1"},
                      {"id", kController},
                      {"assertionMethod", Json::array({kKeyId})}};
    return m;
  }
  Bls12381G2KeyPair key_pair() const {
    return key_pair_from_options(KeyPairOptions{kKeyId, kController,
                                                codec::base58_encode(*keys.secret_key),
                                                codec::base58_encode(*keys.public_key)});
  }
};

// Built once on first use and then shared by the tests; callers get it const, so no test can
// change the keys another one relies on.
const World& world() {
  static const World w;
  return w;
}

// What the holder keeps from commitment to verification: the hidden messages in index order, the
// commitment with its proof and blinding factor, and the nonce the proof was made with.
struct Holder {
  std::vector<Bytes> blinded;
  bbs_signatures::BlindCommitment commitment;
  Bytes nonce;
};

// Issuer context, then the holder's commitment to k messages.
Holder commit(const Json& doc, size_t k, jsonld::Session& session) {
  // No commitment or proof is filled in yet: this suite only produces the contexts and adds the
  // suite's JSON-LD contexts.
  BbsBlsHolderBoundSignature2022 issuing(
      BoundBls12381G2KeyPair{world().key_pair(), {}, {}, {}, {}, {}}, std::nullopt, std::nullopt);
  Json ctx =
      create_blind_sign_commitment_context(issuing, doc, ProofPurpose::assertion_method(), session)
          .value();
  Holder h;
  // This nonce enters the commitment proof below and is handed back by issue(); the issuer's check
  // fails if the two differ.
  h.nonce = codec::base64_decode(ctx["nonce"].get<std::string>()).value();
  std::map<uint64_t, Bytes> hidden;
  for (size_t i = 0; i < k; ++i) {
    // Message i is the bytes {'a' + i, 1, 2}, so for k = 2 they start with 'a' and 'b'. They are
    // all different, which is what lets a swapped order be noticed, and position i in the list
    // equals the index in the map.
    h.blinded.push_back(Bytes{uint8_t('a' + i), 1, 2});
    hidden[i] = h.blinded.back();
  }
  // The signing adds the suite contexts, which the context did not count: the
  // holder commits over the count the signed document will have.
  Json with_contexts = doc;
  issuing.ensure_suite_context(with_contexts, true).value();
  // Only the count is taken from this second context; the nonce stays the one from the first.
  uint64_t known = create_blind_sign_commitment_context(issuing, with_contexts,
                                                        ProofPurpose::assertion_method(), session)
                       .value()["knownMessageCount"];
  // The total covers hidden and known messages together: the k hidden ones plus those of the
  // document.
  h.commitment = bbs_signatures::bls_blind_signature_commitment(*world().keys.public_key, hidden,
                                                                h.nonce, k + known)
                     .value();
  return h;
}

// Signs the document with the holder's commitment. With with_proof false the challenge, proof and
// nonce stay empty, so the issuer gets a commitment it cannot check. Errors are returned and not
// unwrapped, since the refusal tests read their text.
SigResult<Json> issue(const Json& doc, const Holder& h, std::vector<uint64_t> blinded,
                      jsonld::Session& session, bool with_proof = true) {
  BoundBls12381G2KeyPair bound{
      world().key_pair(), h.commitment.commitment, std::move(blinded), {}, {}, {}};
  if (with_proof) {
    bound.challenge_hash = h.commitment.challenge_hash;
    bound.proof_of_hidden_messages = h.commitment.proof_of_hidden_messages;
    bound.nonce = h.nonce;
  }
  BbsBlsHolderBoundSignature2022 suite(std::move(bound), std::nullopt, std::nullopt);
  return sign_holder_bound(doc, suite, ProofPurpose::assertion_method(), session);
}

// The indexes 0 to k - 1, the one form the issuer accepts: first(2) is {0, 1}.
std::vector<uint64_t> first(size_t k) {
  std::vector<uint64_t> out;
  for (size_t i = 0; i < k; ++i) out.push_back(i);
  return out;
}

}  // namespace

TEST(HolderBound, ExchangeRoundTrips) {
  Json doc = credential();
  if (doc.is_null()) GTEST_SKIP() << "bench inputs not found";
  REQUIRE_FRAMING();
  jsonld::Session session(world().documents());
  for (size_t k : {1u, 2u, 5u}) {
    Holder h = commit(doc, k, session);
    Json signed_doc = issue(doc, h, first(k), session).value();
    auto verified = verify_holder_bound(signed_doc, ProofPurpose::assertion_method(),
                                        h.commitment.blinding_factor, h.blinded, session)
                        .value();
    EXPECT_TRUE(verified.verified) << k << " " << verified.error.value_or("");
    auto reordered = h.blinded;
    std::reverse(reordered.begin(), reordered.end());
    // With one message the reversed list equals the original and would verify, so the check starts
    // at two.
    if (k > 1)
      EXPECT_FALSE(verify_holder_bound(signed_doc, ProofPurpose::assertion_method(),
                                       h.commitment.blinding_factor, reordered, session)
                       ->verified);
    Bytes wrong = h.commitment.blinding_factor;
    // Flips one bit of the last of the 32 bytes; the nearest wrong factor must fail like any
    // other.
    wrong[31] ^= 1;
    EXPECT_EQ(
        verify_holder_bound(signed_doc, ProofPurpose::assertion_method(), wrong, h.blinded, session)
            ->error,
        "Invalid signature");
    // Three degrees of disclosure: @explicit with no property named, @explicit with only
    // givenName, and an empty frame that takes the whole subject.
    for (Json subject :
         {Json{{"@explicit", true}}, Json{{"@explicit", true}, {"givenName", Json::object()}},
          Json::object()}) {
      // Takes the contexts from the signed document, not the input, because signing adds the
      // suite's own.
      Json frame = {{"@context", signed_doc["@context"]},
                    {"type", doc["type"]},
                    {"credentialSubject", subject}};
      Json derived =
          derive_holder_bound_signature_proof(signed_doc, frame, std::nullopt,
                                              h.commitment.blinding_factor, h.blinded, session)
              .value();
      EXPECT_EQ(derived["proof"]["type"], "BbsBlsHolderBoundSignatureProof2022");
      auto r = verify_derived_proofs(derived, ProofPurpose::assertion_method(), session).value();
      EXPECT_TRUE(r.verified) << k << " " << r.error.value_or("");
      Json tampered = derived;
      tampered["proof"]["nonce"] = "AQID";
      // Reading verified through the arrow needs a result: a proof that does not hold is reported
      // as verified = false, not returned as an error.
      EXPECT_FALSE(
          verify_derived_proofs(tampered, ProofPurpose::assertion_method(), session)->verified);
    }
  }
}

TEST(HolderBound, HolderVerifiesWithItsInputsOnly) {
  Json doc = credential();
  if (doc.is_null()) GTEST_SKIP() << "bench inputs not found";
  jsonld::Session session(world().documents());
  Holder h = commit(doc, 2, session);
  Json signed_doc = issue(doc, h, {0, 1}, session).value();
  // Unwraps the result in each case, so a rejected signature has to arrive as a report with an
  // error text.
  auto verify = [&](const Bytes& factor, const std::vector<Bytes>& blinded, const Json& d) {
    return verify_holder_bound(d, ProofPurpose::assertion_method(), factor, blinded, session)
        .value();
  };
  auto ok = verify(h.commitment.blinding_factor, h.blinded, signed_doc);
  EXPECT_TRUE(ok.verified) << ok.error.value_or("");
  Bytes wrong = h.commitment.blinding_factor;
  wrong[31] ^= 1;
  EXPECT_EQ(verify(wrong, h.blinded, signed_doc).error, "Invalid signature");
  EXPECT_EQ(verify(h.commitment.blinding_factor, {h.blinded[1], h.blinded[0]}, signed_doc).error,
            "Invalid signature");
  Json changed = signed_doc;
  changed["credentialSubject"]["givenName"] = "JANE";
  EXPECT_EQ(verify(h.commitment.blinding_factor, h.blinded, changed).error, "Invalid signature");
  Json other_purpose = signed_doc;
  // The purpose no longer matches, so the proof is passed over when proofs are selected and the
  // text differs from that of a signature that was tried and failed.
  other_purpose["proof"]["proofPurpose"] = "authentication";
  EXPECT_EQ(verify(h.commitment.blinding_factor, h.blinded, other_purpose).error,
            "No holder-bound proof could be verified");
}

TEST(HolderBound, IssuerRefusesForgedCommitments) {
  Json doc = credential();
  if (doc.is_null()) GTEST_SKIP() << "bench inputs not found";
  jsonld::Session session(world().documents());
  Holder h = commit(doc, 2, session);
  const std::string prefix = "Bls12381G2KeyPair error: ";
  // One text for the three forgeries whose proof is present but does not fit: a shifted
  // commitment, another nonce and a foreign challenge.
  const std::string not_verified =
      prefix +
      "bls_blind_sign failed: error: bls_blind_sign: blind commitment proof does not verify";

  // C + δ·h[j] for a known index j: the proof no longer opens it.
  {
    auto w = bbs_signatures::read_public_key(world().keys.public_key->data());
    auto key = bbs_signatures::expand_public_key(*w, 40).value();
    auto c = bbs_signatures::read_g1(h.commitment.commitment.data());
    // Here δ is 1 and j is 5, outside the committed indexes 0 and 1: the point is still valid on
    // the curve, but the holder would have slipped in a message the proof does not cover.
    auto shifted =
        bbs_signatures::G1Point::from(bbs_signatures::arith::add(c->jacobian(), key.h[5]));
    // The copy keeps the original challenge, proof and nonce, so the commitment point is the only
    // thing that differs.
    Holder forged = h;
    auto bytes = bbs_signatures::g1_compressed(shifted);
    forged.commitment.commitment.assign(bytes.begin(), bytes.end());
    EXPECT_EQ(issue(doc, forged, {0, 1}, session).error().display(), not_verified);
  }
  Holder other_nonce = h;
  other_nonce.nonce = Bytes{9};
  EXPECT_EQ(issue(doc, other_nonce, {0, 1}, session).error().display(), not_verified);
  EXPECT_EQ(issue(doc, h, {0, 1}, session, false).error().display(),
            prefix + "No blind commitment proof to verify.");
  // A repeated index, a list not starting at 0, a gap, and the wrong order. The match at position
  // 0 makes this a prefix test, leaving the rest of the message open.
  for (std::vector<uint64_t> bad : {std::vector<uint64_t>{0, 0}, {1}, {0, 2}, {1, 0}})
    EXPECT_EQ(issue(doc, h, bad, session)
                  .error()
                  .display()
                  .rfind(prefix + "Blinded message indexes must be 0 to ", 0),
              0u);
  // A second, honest commitment to one message; its challenge belongs to another exchange and must
  // not pass with the proof of the first.
  Holder one = commit(doc, 1, session);
  Holder mixed = h;
  mixed.commitment.challenge_hash = one.commitment.challenge_hash;
  EXPECT_EQ(issue(doc, mixed, {0, 1}, session).error().display(), not_verified);
}

TEST(HolderBound, VerificationTexts) {
  // No documents are given: these refusals come before any key has to be resolved.
  jsonld::Session session;
  auto verify = [&](const char* doc) {
    return verify_holder_bound(Json::parse(doc), ProofPurpose::assertion_method(), Bytes(32), {},
                               session)
        .value()
        .error;
  };
  EXPECT_EQ(verify(R"({"a":1})"), "No proof found in document");
  EXPECT_EQ(verify(R"({"proof":{"type":"BbsBlsSignature2020","proofPurpose":"assertionMethod"}})"),
            "No holder-bound proof could be verified");
  // A suite made without holder secrets can still be asked to verify, and answers with an error in
  // its report.
  auto suite = BbsBlsHolderBoundSignature2022::make_default();
  EXPECT_EQ(suite.verify_proof(Json::object(), Json::object(), session).error,
            "Other error: No blinding factor to verify with.");
  auto holder = BbsBlsHolderBoundSignature2022::make_default(Bytes(32), std::vector<Bytes>{});
  // 100 bytes is below the 112 of a compressed signature, so unblinding stops at the length check,
  // before the content matters.
  Json proof = {{"proofValue", codec::base64_encode(Bytes(100))}};
  EXPECT_EQ(
      holder.verify_signature({}, proof).error().display(),
      "Other error: bls_unblind_signature failed: error: bls_unblind_signature: blind_signature "
      "size 100 < SIGNATURE_COMPRESSED_SIZE (112)");
  // The type may carry the "sec:" prefix, but its case counts: a lower-case first letter is a
  // different type.
  EXPECT_TRUE(holder.match_proof(Json{{"type", "sec:BbsBlsHolderBoundSignature2022"}}));
  EXPECT_FALSE(holder.match_proof(Json{{"type", "bbsBlsHolderBoundSignature2022"}}));
}
