// The holder-bound exchange through the core: commitment context, commitment,
// blind signing with its proof check, holder verification, derivation and
// derived verification; and what forgeries the issuer refuses.

#include <gtest/gtest.h>

#include "issuer.hpp"
#include "proofs/bbs_2020/holder_bound.hpp"
#include "proofs/framework/drivers.hpp"
#include "proofs/framework/proof_node.hpp"
#include "schemes/bbs_plus/blind.hpp"
#include "schemes/bbs_plus/proof.hpp"
#include "tamperings.hpp"
#include "variable_time_scalars.hpp"

using namespace quorv;
using namespace quorv::jsonld::signatures;
using json::Json;

namespace {

using fixtures::credential;
using fixtures::Issuer;
using fixtures::kController;
using fixtures::kKeyId;

// Built on first use and then shared by all the tests. It is const, so a test that needs different
// documents changes its own copy of documents().
const Issuer& world() {
  static const Issuer w(11);
  return w;
}

// Everything the holder knows. Of this, issue() passes on the commitment, its proof and the nonce;
// the blinded messages and the blinding factor inside the commitment stay with the holder and come
// back only for verification and derivation.
struct Holder {
  std::vector<Bytes> blinded;
  bbs_signatures::BlindCommitment commitment;
  Bytes nonce;
  uint64_t message_count = 0;  // k blinded + the known ones
};

// Issuer context, then the holder's commitment to k messages.
Holder commit(const Json& doc, size_t k, jsonld::Session& session) {
  // The commitment fields are empty because this suite only prepares the context and counts
  // messages; it signs nothing.
  BbsBlsHolderBoundSignature2022 issuing(
      BoundBls12381G2KeyPair{world().key_pair(), {}, {}, {}, {}, {}}, std::nullopt, std::nullopt);
  Json ctx =
      create_blind_sign_commitment_context(issuing, doc, ProofPurpose::assertion_method(), session)
          .value();
  Holder h;
  h.nonce = codec::base64_decode(ctx["nonce"].get<std::string>()).value();
  // Blinded messages take indexes 0 to k-1, and the issuer's known messages follow from index k.
  std::map<uint64_t, Bytes> hidden;
  for (size_t i = 0; i < k; ++i) {
    // The first byte differs for each index ('a', 'b', 'c' and so on), so swapping two messages is
    // a real change.
    h.blinded.push_back(Bytes{uint8_t('a' + i), 1, 2});
    hidden[i] = h.blinded.back();
  }
  // The signing adds the suite contexts, which the context did not count: the
  // holder commits over the count the signed document will have.
  Json with_contexts = doc;
  issuing.ensure_suite_context(with_contexts, true).value();
  // Called a second time only for its count. The commitment still uses the nonce of the first
  // context.
  uint64_t known = create_blind_sign_commitment_context(issuing, with_contexts,
                                                        ProofPurpose::assertion_method(), session)
                       .value()["knownMessageCount"];
  // With 2 blinded and 20 known messages, for instance, the count is 22. Commitment, signature and
  // derived proof must all agree on this total.
  h.message_count = k + known;
  h.commitment = bbs_signatures::bls_blind_signature_commitment(*world().keys.public_key, hidden,
                                                                h.nonce, k + known)
                     .value();
  return h;
}

// The indexes are a separate argument so that tests can claim wrong ones for a sound commitment.
// Without with_proof the issuer gets a commitment but no evidence that the holder can open it.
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

// The valid index list for k messages: first(3) is {0, 1, 2}.
std::vector<uint64_t> first(size_t k) {
  std::vector<uint64_t> out;
  for (size_t i = 0; i < k; ++i) out.push_back(i);
  return out;
}

}  // namespace

TEST(HolderBound, ExchangeRoundTrips) {
  Json doc = credential();
  jsonld::Session session(world().documents());
  // Covers a single blinded message, the smallest case where order matters, and a larger group.
  for (size_t k : {1u, 2u, 5u}) {
    Holder h = commit(doc, k, session);
    Json signed_doc = issue(doc, h, first(k), session).value();
    auto verified = verify_holder_bound(signed_doc, ProofPurpose::assertion_method(),
                                        h.commitment.blinding_factor, h.blinded, session)
                        .value();
    EXPECT_TRUE(verified.verified) << k << " " << verified.error.value_or("");
    auto reordered = h.blinded;
    std::reverse(reordered.begin(), reordered.end());
    // Reversing a single message changes nothing, so the order check needs at least two.
    if (k > 1) {
      EXPECT_FALSE(verify_holder_bound(signed_doc, ProofPurpose::assertion_method(),
                                       h.commitment.blinding_factor, reordered, session)
                       ->verified);
    }
    Bytes wrong = h.commitment.blinding_factor;
    // One flipped bit keeps the factor's length, so the refusal comes from the signature check and
    // not from a size check.
    wrong[31] ^= 1;
    EXPECT_EQ(
        verify_holder_bound(signed_doc, ProofPurpose::assertion_method(), wrong, h.blinded, session)
            ->error,
        "Invalid signature");
    // Three frames: an explicit one that names no property, an explicit one that asks for the type
    // and given name, and an empty one, which by the framing defaults takes every property of the
    // subject.
    for (Json subject : {Json{{"@explicit", true}},
                         Json{{"@explicit", true},
                              {"type", doc["credentialSubject"]["type"]},
                              {"givenName", Json::object()}},
                         Json::object()}) {
      Json frame = {{"@context", signed_doc["@context"]},
                    {"type", doc["type"]},
                    {"credentialSubject", subject}};
      Json derived =
          derive_holder_bound_signature_proof(signed_doc, frame, std::nullopt,
                                              h.commitment.blinding_factor, h.blinded, session)
              .value();
      EXPECT_EQ(derived["proof"]["type"], "BbsBlsHolderBoundSignatureProof2022");
      // Every message counted, none of the blinded ones (0..k-1) revealed.
      Bytes proof = codec::base64_decode(derived["proof"]["proofValue"].get<std::string>()).value();
      ASSERT_GT(proof.size(), 2u);
      // The proof starts with the message count as two bytes, high byte first: 0 and 22 give 22. A
      // bitmap of the revealed messages follows, count / 8 + 1 bytes long, which is 3 bytes for 22
      // messages.
      const uint64_t count = uint64_t(proof[0]) << 8 | proof[1];
      EXPECT_EQ(count, h.message_count);
      auto shown = bbs_signatures::bitvector_to_revealed(ByteView(proof).subspan(2, count / 8 + 1));
      EXPECT_FALSE(shown.empty());
      // Looks at the first revealed index only, which relies on the indexes being in ascending
      // order. The blinded messages sit at 0 to k-1, so a first index of k or more means none of
      // them is shown.
      EXPECT_GE(*shown.begin(), k);
      auto r = verify_derived_proofs(derived, ProofPurpose::assertion_method(), session).value();
      EXPECT_TRUE(r.verified) << k << " " << r.error.value_or("");
      Json tampered = derived;
      // The proof is bound to the nonce it was made with, so replacing that one member must make
      // verification fail.
      tampered["proof"]["nonce"] = "AQID";
      EXPECT_FALSE(
          verify_derived_proofs(tampered, ProofPurpose::assertion_method(), session)->verified);
    }
  }
}

// The holder's blinded messages are its secrets: they never steer variable-time
// code when it verifies its credential or derives from it.
TEST(HolderBound, BlindedMessagesNeverReachVariableTimeMultiplication) {
  Json doc = credential();
  jsonld::Session session(world().documents());
  Holder h = commit(doc, 3, session);
  Json signed_doc = issue(doc, h, first(3), session).value();
  std::vector<bbs_signatures::Scalar> secrets;
  // The watch compares scalars, so each message is hashed to the scalar form in which it enters
  // the curve arithmetic.
  for (const Bytes& m : h.blinded) secrets.push_back(bbs_signatures::hash_to_scalar(m));
  {
    // Created after issuing and confined to this block, so it counts verification alone and is
    // gone before the derivation gets a watch of its own.
    test::VariableTimeScalars watch;
    auto r = verify_holder_bound(signed_doc, ProofPurpose::assertion_method(),
                                 h.commitment.blinding_factor, h.blinded, session)
                 .value();
    // Success is checked first: a count of zero would mean nothing if verification had stopped
    // early.
    EXPECT_TRUE(r.verified) << r.error.value_or("");
    EXPECT_EQ(watch.count_of(secrets), 0u) << "verification";
  }
  test::VariableTimeScalars watch;
  Json frame = {{"@context", signed_doc["@context"]}, {"type", doc["type"]}};
  // As above, derivation has to succeed for the zero count after it to say anything.
  ASSERT_TRUE(derive_holder_bound_signature_proof(
      signed_doc, frame, std::nullopt, h.commitment.blinding_factor, h.blinded, session));
  EXPECT_EQ(watch.count_of(secrets), 0u) << "derivation";
}

TEST(HolderBound, TamperedDerivedCredentialsAreRefused) {
  Json doc = credential();
  jsonld::Session session(world().documents());
  Holder h = commit(doc, 2, session);
  Json signed_doc = issue(doc, h, first(2), session).value();
  Json frame = {{"@context", signed_doc["@context"]},
                {"type", doc["type"]},
                {"credentialSubject",
                 {{"@explicit", true},
                  {"type", doc["credentialSubject"]["type"]},
                  {"givenName", Json::object()}}}};
  // The nonce is given here, where the other derivations in these tests pass none and leave it to
  // the call.
  Json derived =
      derive_holder_bound_signature_proof(signed_doc, frame, Bytes{1, 2, 3},
                                          h.commitment.blinding_factor, h.blinded, session)
          .value();
  // Opens a new session for each call and takes the documents as an argument, so the last two
  // checks can supply an altered key or controller document.
  auto verified = [&](const Json& d, document_loader::DocumentMap docs = world().documents()) {
    jsonld::Session s(std::move(docs));
    return verify_derived_proofs(d, ProofPurpose::assertion_method(), s).value().verified;
  };
  // The untouched credential has to verify first; otherwise every refusal below could have some
  // unrelated cause.
  ASSERT_TRUE(verified(derived));
  EXPECT_EQ(derived["credentialSubject"]["givenName"], "MARA");
  EXPECT_FALSE(derived["credentialSubject"].contains("familyName"));
  // Changes a fresh copy each time, so each case differs from the valid credential in one respect
  // only.
  auto with = [&](auto change) {
    Json d = derived;
    change(d);
    return d;
  };
  // The first three cases alter what was revealed, the others alter the proof's own members. The
  // latter are refused too because the proof's options are covered as well as the credential.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"value changed", with([](Json& d) { d["credentialSubject"]["givenName"] = "JANE"; })},
      {"member added", with([](Json& d) { d["credentialSubject"]["familyName"] = "OKONJO"; })},
      {"member removed", with([](Json& d) { d["credentialSubject"].erase("givenName"); })},
      {"nonce absent", with([](Json& d) { d["proof"].erase("nonce"); })},
      {"nonce empty", with([](Json& d) { d["proof"]["nonce"] = ""; })},
      {"nonce other", with([](Json& d) { d["proof"]["nonce"] = "BAUG"; })},
      {"purpose changed", with([](Json& d) { d["proof"]["proofPurpose"] = "authentication"; })},
      {"created changed", with([](Json& d) { d["proof"]["created"] = "2001-01-01T00:00:00Z"; })},
      {"method changed",
       with([](Json& d) { d["proof"]["verificationMethod"] = "did:example:issuer#key-2"; })},
  };
  for (const auto& [name, d] : cases) EXPECT_FALSE(verified(d)) << name;
  fixtures::expect_tamperings_answered(derived, [](const Json& d) {
    jsonld::Session s(world().documents());
    return verify_derived_proofs(d, ProofPurpose::assertion_method(), s).value();
  });
  Bytes proof = codec::base64_decode(derived["proof"]["proofValue"].get<std::string>()).value();
  // Samples one byte in seven, from offset 0 on. Offset 0 is the high byte of the message count,
  // where flipping 0x10 shifts the count by 4096.
  for (size_t i = 0; i < proof.size(); i += 7) {
    Bytes flipped = proof;
    flipped[i] ^= 0x10;
    EXPECT_FALSE(verified(with([&](Json& d) {
      d["proof"]["proofValue"] = codec::base64_encode(flipped);
    }))) << "flip "
         << i;
  }
  Bytes longer = proof;
  // Bytes after a complete proof must not be ignored, or one proof would have many accepted
  // encodings.
  longer.insert(longer.end(), {0, 0, 0});
  EXPECT_FALSE(verified(with([&](Json& d) {
    d["proof"]["proofValue"] = codec::base64_encode(longer);
  }))) << "3 bytes more";
  // Cuts to nothing, to a few bytes, to half, and to one byte short of complete; each must be
  // refused without reading past the end.
  for (size_t n : {size_t{0}, size_t{10}, proof.size() / 2, proof.size() - 1}) {
    Bytes cut(proof.begin(), proof.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(verified(with([&](Json& d) {
      d["proof"]["proofValue"] = codec::base64_encode(cut);
    }))) << "cut "
         << n;
  }
  auto revoked = world().documents();
  // The proof itself is unchanged here; only the state of the key that verifies it differs.
  revoked[kKeyId]["revoked"] = "2020-01-01T00:00:00Z";
  EXPECT_FALSE(verified(derived, revoked));
  auto unlisted = world().documents();
  // The controller now lists a different key for assertions, so the signing key is no longer
  // authorised for the proof's purpose, however valid the signature.
  unlisted[kController]["assertionMethod"] = Json::array({"did:example:issuer#key-2"});
  EXPECT_FALSE(verified(derived, unlisted));
}

TEST(HolderBound, HolderVerifiesWithItsInputsOnly) {
  Json doc = credential();
  jsonld::Session session(world().documents());
  Holder h = commit(doc, 2, session);
  Json signed_doc = issue(doc, h, {0, 1}, session).value();
  // Takes all three inputs, so each check below can replace one and keep the other two correct.
  auto verify = [&](const Bytes& factor, const std::vector<Bytes>& blinded, const Json& d) {
    return verify_holder_bound(d, ProofPurpose::assertion_method(), factor, blinded, session)
        .value();
  };
  auto ok = verify(h.commitment.blinding_factor, h.blinded, signed_doc);
  EXPECT_TRUE(ok.verified) << ok.error.value_or("");
  Bytes wrong = h.commitment.blinding_factor;
  wrong[31] ^= 1;
  EXPECT_EQ(verify(wrong, h.blinded, signed_doc).error, "Invalid signature");
  // Same messages, swapped: the position of a message decides its index, so the right set in the
  // wrong order fails.
  EXPECT_EQ(verify(h.commitment.blinding_factor, {h.blinded[1], h.blinded[0]}, signed_doc).error,
            "Invalid signature");
  Json changed = signed_doc;
  changed["credentialSubject"]["givenName"] = "JANE";
  EXPECT_EQ(verify(h.commitment.blinding_factor, h.blinded, changed).error, "Invalid signature");
  // The blind signature's bytes and nothing after them.
  Json longer = signed_doc;
  Bytes blind = codec::base64_decode(longer["proof"]["proofValue"].get<std::string>()).value();
  // Three bytes on top of the 112 of a blind signature make the 115 that the error reports. The
  // size is refused while unblinding, before any signature check, hence a text other than "Invalid
  // signature".
  blind.insert(blind.end(), {0, 0, 0});
  longer["proof"]["proofValue"] = codec::base64_encode(blind);
  EXPECT_EQ(verify(h.commitment.blinding_factor, h.blinded, longer).error,
            "Other error: bls_unblind_signature failed: error: bls_unblind_signature: "
            "blind_signature size 115 > SIGNATURE_COMPRESSED_SIZE (112)");
  fixtures::expect_tamperings_answered(signed_doc, [&](const Json& d) {
    return verify(h.commitment.blinding_factor, h.blinded, d);
  });
  Json other_purpose = signed_doc;
  // A proof with another purpose is not picked for verification at all, so the error says that
  // none could be verified instead of calling the signature invalid.
  other_purpose["proof"]["proofPurpose"] = "authentication";
  EXPECT_EQ(verify(h.commitment.blinding_factor, h.blinded, other_purpose).error,
            "No holder-bound proof could be verified");
}

TEST(HolderBound, IssuerRefusesForgedCommitments) {
  Json doc = credential();
  jsonld::Session session(world().documents());
  Holder h = commit(doc, 2, session);
  const std::string prefix = "Bls12381G2KeyPair error: ";
  const std::string not_verified =
      prefix +
      "bls_blind_sign failed: error: bls_blind_sign: blind commitment proof does not verify";

  // C + δ·h[j] for a known index j: the proof no longer opens it.
  {
    // The forger needs nothing but the issuer's public key to do this.
    auto w = bbs_signatures::read_public_key(world().keys.public_key->data());
    auto key = bbs_signatures::expand_public_key(*w, 40).value();
    auto c = bbs_signatures::read_g1(h.commitment.commitment.data());
    // Here δ is 1 and j is 5, past the blinded indexes 0 and 1. Signing such a point would let the
    // holder shift a message that the issuer believes it has set itself.
    auto shifted =
        bbs_signatures::G1Point::from(bbs_signatures::arith::add(c->jacobian(), key.h[5]));
    Holder forged = h;
    auto bytes = bbs_signatures::g1_compressed(shifted);
    // Only the commitment is replaced; the challenge hash and the proof still belong to the
    // original point.
    forged.commitment.commitment.assign(bytes.begin(), bytes.end());
    EXPECT_EQ(issue(doc, forged, {0, 1}, session).error().display(), not_verified);
  }
  Holder other_nonce = h;
  // The nonce goes into the commitment's challenge, so a proof made for one exchange cannot be
  // used in another.
  other_nonce.nonce = Bytes{9};
  EXPECT_EQ(issue(doc, other_nonce, {0, 1}, session).error().display(), not_verified);
  // A missing proof is an error of its own; the issuer never signs a bare commitment.
  EXPECT_EQ(issue(doc, h, {0, 1}, session, false).error().display(),
            prefix + "No blind commitment proof to verify.");
  // A repeated index, a list that does not start at 0, a gap and a wrong order. Searching with
  // rfind from position 0 and expecting 0 tests how the message begins, since its end depends on
  // the case.
  for (std::vector<uint64_t> bad : {std::vector<uint64_t>{0, 0}, {1}, {0, 2}, {1, 0}})
    EXPECT_EQ(issue(doc, h, bad, session)
                  .error()
                  .display()
                  .rfind(prefix + "Blinded message indexes must be 0 to ", 0),
              0u);
  Holder one = commit(doc, 1, session);
  Holder mixed = h;
  // Both halves are genuine but come from different commitments, and the proof must hold as a
  // unit.
  mixed.commitment.challenge_hash = one.commitment.challenge_hash;
  EXPECT_EQ(issue(doc, mixed, {0, 1}, session).error().display(), not_verified);
}

TEST(HolderBound, VerificationTexts) {
  // Has no documents: each of these failures is found before a key would have to be loaded.
  jsonld::Session session;
  auto verify = [&](const char* doc) {
    return verify_holder_bound(Json::parse(doc), ProofPurpose::assertion_method(), Bytes(32), {},
                               session)
        .value()
        .error;
  };
  EXPECT_EQ(verify(R"({"a":1})"), "No proof found in document");
  // A proof from another suite is passed over, which gives a different text from a document with
  // no proof at all.
  EXPECT_EQ(verify(R"({"proof":{"type":"BbsBlsSignature2020","proofPurpose":"assertionMethod"}})"),
            "No holder-bound proof could be verified");
  auto suite = BbsBlsHolderBoundSignature2022::make_default();
  // A suite made without the holder's inputs reports that in the result's error field, not as a
  // failed call.
  EXPECT_EQ(suite.verify_proof(Json::object(), Json::object(), session).error,
            "Other error: No blinding factor to verify with.");
  auto holder = BbsBlsHolderBoundSignature2022::make_default(Bytes(32), std::vector<Bytes>{});
  // 100 bytes is under the required 112, so the length is refused before the empty statement list
  // matters.
  Json proof = {{"proofValue", codec::base64_encode(Bytes(100))}};
  EXPECT_EQ(
      holder.verify_signature({}, proof).error().display(),
      "Other error: bls_unblind_signature failed: error: bls_unblind_signature: blind_signature "
      "size 100 < SIGNATURE_COMPRESSED_SIZE (112)");
  // The type is accepted with the "sec:" prefix, but a lower-case first letter is refused: the
  // comparison respects case.
  EXPECT_TRUE(holder.match_proof(Json{{"type", "sec:BbsBlsHolderBoundSignature2022"}}));
  EXPECT_FALSE(holder.match_proof(Json{{"type", "bbsBlsHolderBoundSignature2022"}}));
}

// The derive looks at the holder's inputs, then at the proof's type, before
// anything else: a proof of another type names the three spellings it takes.
TEST(HolderBound, DerivationRefusesMissingInputsAndOtherProofTypes) {
  jsonld::Session session;
  const std::string accepted =
      "[\"BbsBlsHolderBoundSignature2022\", \"sec:BbsBlsHolderBoundSignature2022\", "
      "\"https://w3id.org/security#BbsBlsHolderBoundSignature2022\"]";
  // The received type follows this text. A missing type and an array, even one holding an accepted
  // name, both leave it empty, since only a string counts as a type.
  const std::string incompatible =
      "Other error: proof document proof incompatible, expected proof types of " + accepted +
      " received ";
  const HolderBoundProofSuite holder{Bytes(32), std::vector<Bytes>{}};
  const Json bound = {{"type", "BbsBlsHolderBoundSignature2022"}};
  struct Case {
    HolderBoundProofSuite suite;
    Json proof;
    std::string error;
  };
  // Several cases have more than one fault, which fixes the order of the checks. With both inputs
  // missing and a wrong type the blinding factor is named; with only the messages missing, they
  // are named ahead of the type.
  const std::vector<Case> cases = {
      {{std::nullopt, std::vector<Bytes>{}},
       bound,
       "Other error: No blinding factor to derive proof with."},
      {{std::nullopt, std::nullopt},
       {{"type", "BbsBlsSignature2020"}},
       "Other error: No blinding factor to derive proof with."},
      {{Bytes(32), std::nullopt},
       {{"type", "BbsBlsSignature2020"}},
       "Other error: No blinded messages to derive proof with."},
      {holder, {{"type", "BbsBlsSignature2020"}}, incompatible + "BbsBlsSignature2020"},
      {holder,
       {{"type", "BbsBlsHolderBoundSignatureProof2022"}},
       incompatible + "BbsBlsHolderBoundSignatureProof2022"},
      {holder,
       {{"type", "bbsBlsHolderBoundSignature2022"}},
       incompatible + "bbsBlsHolderBoundSignature2022"},
      {holder, {{"type", Json::array({"BbsBlsHolderBoundSignature2022"})}}, incompatible},
      {holder, Json::object(), incompatible},
      // Accepted spellings go on to the proof value.
      {holder, bound, "Missing key: proofValue"},
      {holder, {{"type", "sec:BbsBlsHolderBoundSignature2022"}}, "Missing key: proofValue"},
      {holder,
       {{"type", "https://w3id.org/security#BbsBlsHolderBoundSignature2022"}},
       "Missing key: proofValue"},
  };
  for (const auto& c : cases) {
    // Document and frame are empty and the session holds no documents, because every case fails
    // before any of them is needed.
    auto derived = derive_holder_bound_proof(c.suite, Json::object(), c.proof, Json::object(),
                                             std::nullopt, session);
    ASSERT_FALSE(derived.ok()) << json::to_string(c.proof);
    EXPECT_EQ(derived.error().display(), c.error) << json::to_string(c.proof);
  }
}

// A frame made from the credential's own context lacks the holder-bound
// context: derivation adds it, and the derived document verifies.
TEST(HolderBound, DerivationsVerifyWhateverContextTheFrameHas) {
  Json doc = credential();
  jsonld::Session session(world().documents());
  Holder h = commit(doc, 1, session);
  Json signed_doc = issue(doc, h, first(1), session).value();
  const std::string bound = "https://schema.quorv.example/bbsBoundv1.json";
  const Json& ctx = doc["@context"];
  // The credential's full context, its first two entries alone, and the signed document's context,
  // which may already end with the holder-bound one.
  for (const Json& context : {ctx, Json{ctx[0], ctx[1]}, signed_doc["@context"]}) {
    Json frame = {{"@context", context}, {"type", doc["type"]}};
    Json derived =
        derive_holder_bound_signature_proof(signed_doc, frame, std::nullopt,
                                            h.commitment.blinding_factor, h.blinded, session)
            .value();
    Json expected = context;
    // The context is appended only when it is not already last, so derivation must not add it
    // twice.
    if (!context.is_array() || context.back() != bound) expected.push_back(bound);
    EXPECT_EQ(derived["@context"], expected) << context;
    auto r = verify_derived_proofs(derived, ProofPurpose::assertion_method(), session).value();
    EXPECT_TRUE(r.verified) << context << ": " << r.error.value_or("");
  }
}

namespace {

// Issued by an issuer whose proofs hold more members than ours: `extra` among
// the signed proof's members, the holder committing for the count they give.
Json issue_with_members(const Json& doc, const Json& extra, Holder& h, jsonld::Session& session) {
  // The proof is assembled by hand here because the extra members have to be in it before the
  // statements to be signed are computed.
  BbsBlsHolderBoundSignature2022 issuing(
      BoundBls12381G2KeyPair{world().key_pair(), {}, {}, {}, {}, {}}, std::nullopt, std::nullopt);
  Json out = doc;
  // Has to come before create_verify_data, as the added context is part of the document that gets
  // signed.
  issuing.ensure_suite_context(out, true).value();
  Json proof = issuing.proof_template();
  proof["type"] = issuing.type();
  proof["created"] = "2024-01-01T00:00:00Z";
  proof["verificationMethod"] = kKeyId;
  proof["proofPurpose"] = "assertionMethod";
  // Added last, so a name in extra would replace a standard member set above.
  for (const auto& [name, value] : extra.items()) proof[name] = value;
  // Each statement is one known message, and the extra members add statements of their own. The
  // holder therefore commits only after this point.
  const auto statements = issuing.create_verify_data(out, proof, session).value();
  h.blinded = {Bytes{'a', 1, 2}};
  h.nonce = Bytes{7, 7};
  // One blinded message at index 0 plus the statements: 20 statements, for example, give 21.
  h.message_count = 1 + statements.size();
  h.commitment = bbs_signatures::bls_blind_signature_commitment(
                     *world().keys.public_key, {{0, h.blinded[0]}}, h.nonce, h.message_count)
                     .value();
  BoundBls12381G2KeyPair bound{world().key_pair(), h.commitment.commitment, first(1), {}, {}, {}};
  bound.challenge_hash = h.commitment.challenge_hash;
  bound.proof_of_hidden_messages = h.commitment.proof_of_hidden_messages;
  bound.nonce = h.nonce;
  BbsBlsHolderBoundSignature2022 suite(std::move(bound), std::nullopt, std::nullopt);
  // Signs the very statements that were counted; computing them again from a changed proof would
  // break the agreement with the commitment.
  out["proof"] = suite.sign(statements, proof).value();
  return out;
}

}  // namespace

// A derived proof carries every member the blind signature covers, so it
// verifies; what no signature covers is still refused beside them.
TEST(HolderBound, DerivationsCarryEverySignedProofMember) {
  Json doc = credential();
  jsonld::Session session(world().documents());
  auto verify = [](const Json& d) {
    jsonld::Session s(world().documents());
    return verify_derived_proofs(d, ProofPurpose::assertion_method(), s).value();
  };
  // The extra members are "domain" alone, then "challenge" together with "domain", so both one and
  // several have to be carried over.
  const Json cases[] = {
      {{"domain", "verifier.example"}},
      {{"challenge", "c-1"}, {"domain", "verifier.example"}},
  };
  for (const Json& extra : cases) {
    Holder h;
    const Json signed_doc = issue_with_members(doc, extra, h, session);
    auto held = verify_holder_bound(signed_doc, ProofPurpose::assertion_method(),
                                    h.commitment.blinding_factor, h.blinded, session)
                    .value();
    // Confirms that the hand-made credential is valid for the holder, so a later failure points to
    // derivation.
    ASSERT_TRUE(held.verified) << extra << ": " << held.error.value_or("");
    // Derives once with a frame that has the signed document's context and once with the
    // credential's original one, where derivation has to supply the holder-bound context.
    for (const Json& context : {signed_doc["@context"], doc["@context"]}) {
      Json frame = {{"@context", context}, {"type", doc["type"]}};
      const Json derived =
          derive_holder_bound_signature_proof(signed_doc, frame, std::nullopt,
                                              h.commitment.blinding_factor, h.blinded, session)
              .value();
      // The values must arrive unchanged: the blind signature covers them, and the verifier
      // rebuilds the signed statements from the derived proof.
      for (const auto& [name, value] : extra.items())
        EXPECT_EQ(derived["proof"][name], value) << name;
      auto r = verify(derived);
      EXPECT_TRUE(r.verified) << extra << ": " << r.error.value_or("");
      fixtures::expect_tamperings_answered(derived, verify);
    }
  }
  Holder h;
  // The signed "nonce" cannot be carried over, since a derived proof puts its own nonce under that
  // name and one of the two would be lost. Derivation therefore fails with an error that names the
  // member.
  const Json with_nonce = issue_with_members(doc, {{"nonce", "n-1"}}, h, session);
  auto r = derive_holder_bound_signature_proof(
      with_nonce, {{"@context", with_nonce["@context"]}, {"type", doc["type"]}}, std::nullopt,
      h.commitment.blinding_factor, h.blinded, session);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(),
            "Other error: signed proof holds \"nonce\", the member a derived proof keeps for its "
            "own nonce");
}
