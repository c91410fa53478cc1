// Sign, derive and verify the typical credential, and every tampering the
// suites must refuse.

#include <gtest/gtest.h>

#include "engine_setting.hpp"
#include "issuer.hpp"
#include "proofs/framework/drivers.hpp"
#include "proofs/framework/proof_node.hpp"
#include "tamperings.hpp"

using namespace quorv;
using namespace quorv::jsonld::signatures;
using json::Json;

namespace {

using fixtures::credential;
using fixtures::Issuer;
using fixtures::kController;
using fixtures::kKeyId;

// One key pair, made from seed 3 on first use, serves signing, derivation and verification: they
// have to see the same key and key documents, or nothing verifies.
const Issuer& issuer() {
  static const Issuer i(3);
  return i;
}

// Each call opens its own session over the issuer's documents. It takes the value of the result,
// so it is for documents that must sign; a test that expects a refusal calls sign itself.
Json sign_credential(const Json& doc) {
  jsonld::Session session(issuer().documents());
  BbsBlsSignature2020 suite(issuer().key_pair(), std::nullopt, std::nullopt);
  return sign(doc, suite, ProofPurpose::assertion_method(), session).value();
}

// Serves signed and derived credentials alike. A refused proof comes back as a ProofResult with
// verified false, while a failure of the call itself does not get past value(); tests of the
// latter call verify_derived_proofs directly. Pass other documents to swap the key or the
// controller.
ProofResult verify(const Json& doc, document_loader::DocumentMap documents = issuer().documents()) {
  jsonld::Session session(std::move(documents));
  return verify_derived_proofs(doc, ProofPurpose::assertion_method(), session).value();
}

// Signed once and shared as const: a test that changes it must work on a copy.
const Json& signed_credential() {
  static const Json s = sign_credential(credential());
  return s;
}

// The frame reuses the document's own context and type, so its terms expand to the same IRIs and
// it matches the credential node; the subject part decides which claims about the subject are
// revealed.
Json frame_of(const Json& doc, Json subject) {
  return {{"@context", doc["@context"]},
          {"type", doc["type"]},
          {"credentialSubject", std::move(subject)}};
}

// The subject's terms are scoped to its type: a frame names them under that type.
Json typed_subject(const Json& doc, Json members) {
  // "@explicit" keeps out the properties the frame does not name; without it, framing includes
  // them.
  members["@explicit"] = true;
  members["type"] = doc["credentialSubject"]["type"];
  return members;
}

// The proof's "proofValue" with `extra` bytes after its own.
void append_to_proof_value(Json& doc, Bytes extra) {
  // Adding to the decoded bytes and encoding again gives valid base64, so a refusal comes from the
  // signature's length and not from its text form.
  Bytes bytes = codec::base64_decode(doc["proof"]["proofValue"].get<std::string>()).value();
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  doc["proof"]["proofValue"] = codec::base64_encode(bytes);
}

// For derivations that must succeed, since it takes the value. Without a nonce the derivation puts
// in one of its own.
Json derive(const Json& doc, const Json& frame, std::optional<Bytes> nonce = std::nullopt) {
  jsonld::Session session(issuer().documents());
  return derive_signature_proof(doc, frame, std::move(nonce), session).value();
}

}  // namespace

TEST(Suite2020, SignedCredentialVerifiesAndHasItsShape) {
  const Json& doc = signed_credential();
  const Json& proof = doc["proof"];
  std::vector<std::string> keys;
  for (const auto& [k, v] : proof.items()) keys.push_back(k);
  // Comparing vectors checks the order as well as the names, which relies on the Json type keeping
  // members in the order they were added.
  EXPECT_EQ(keys, (std::vector<std::string>{"@context", "type", "created", "verificationMethod",
                                            "proofPurpose", "proofValue"}));
  EXPECT_EQ(proof["verificationMethod"], kKeyId);
  // A signature is 112 bytes: 37 groups of three and one byte over make 38 groups of four base64
  // characters, 152 in all.
  EXPECT_EQ(proof["proofValue"].get<std::string>().size(), 152u);
  auto r = verify(doc);
  EXPECT_TRUE(r.verified) << r.error.value_or("");
  // Signing again covers the document without the first proof.
  Json twice = sign_credential(doc);
  ASSERT_TRUE(twice["proof"].is_array());
  // The second proof is put alone on the document and must still verify, which it could not do if
  // its signature covered the first proof.
  Json second_only = twice;
  second_only["proof"] = twice["proof"][1];
  EXPECT_TRUE(verify(second_only).verified);
}

TEST(Suite2020, TamperedSignedCredentialsAreRefused) {
  // Each call changes a fresh copy of the signed credential, so the edits do not add up from case
  // to case.
  auto with = [](auto change) {
    Json d = signed_credential();
    change(d);
    return d;
  };
  // The edits reach the claims, the proof's own signed members and the signature. verify() takes
  // the value, so each must be answered with verified false and not with an error of the call,
  // even where the method names a key that no document describes.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"value changed", with([](Json& d) { d["credentialSubject"]["givenName"] = "JANE"; })},
      {"member added", with([](Json& d) { d["expirationDate"] = "2030-01-01T00:00:00Z"; })},
      {"member removed", with([](Json& d) { d["credentialSubject"].erase("gender"); })},
      {"created changed", with([](Json& d) { d["proof"]["created"] = "2001-01-01T00:00:00Z"; })},
      {"purpose changed", with([](Json& d) { d["proof"]["proofPurpose"] = "authentication"; })},
      {"method changed",
       with([](Json& d) { d["proof"]["verificationMethod"] = "did:example:other#k"; })},
      {"no proofValue", with([](Json& d) { d["proof"].erase("proofValue"); })},
  };
  for (const auto& [name, doc] : cases) EXPECT_FALSE(verify(doc).verified) << name;
  fixtures::expect_tamperings_answered(signed_credential(),
                                       [](const Json& d) { return verify(d); });
  // One encoding: the signature's bytes and nothing after them.
  for (size_t n : {1u, 3u}) {
    // One extra byte gives 113, still 152 base64 characters, so the length of the text shows
    // nothing; three give 115 bytes and 156 characters. The check has to count decoded bytes.
    Json d = with([&](Json& d) { append_to_proof_value(d, Bytes(n, 0)); });
    EXPECT_FALSE(verify(d).verified) << n;
    jsonld::Session session(issuer().documents());
    SplitProofs split = split_proofs(d);
    // The suite is asked directly for its reason, which the flag above does not tell.
    // make_default() is handed no key pair, so the key has to come from the session's documents.
    auto r =
        BbsBlsSignature2020::make_default().verify_proof(split.proofs[0], split.document, session);
    EXPECT_EQ(r.error,
              "Bls12381G2KeyPair error: bls_verify failed: bls_verify error: bls_verify: "
              "signature size " +
                  std::to_string(112 + n) + " > SIGNATURE_COMPRESSED_SIZE (112)");
  }

  Bytes sig =
      codec::base64_decode(signed_credential()["proof"]["proofValue"].get<std::string>()).value();
  // One bit is flipped in each byte, and its position moves along: bit 0 in byte 0, bit 1 in byte
  // 1, bit 0 again in byte 8. Bytes that no longer decode must end in a refusal too, not in an
  // error of the call.
  for (size_t i = 0; i < sig.size(); ++i) {
    Bytes flipped = sig;
    flipped[i] ^= uint8_t(1u << (i % 8));
    Json d = signed_credential();
    d["proof"]["proofValue"] = codec::base64_encode(flipped);
    EXPECT_FALSE(verify(d).verified) << i;
  }
  // Too short in three ways: nothing at all, a single byte, and one byte less than the full 112.
  for (size_t n : {0u, 1u, 111u}) {
    Json d = signed_credential();
    d["proof"]["proofValue"] = codec::base64_encode(ByteView(sig.data(), n));
    EXPECT_FALSE(verify(d).verified) << n;
  }
}

TEST(Suite2020, KeyDocumentsMustBeTheirOwn) {
  const Issuer& i = issuer();
  auto docs = i.documents();
  auto revoked = docs;
  // The presence of "revoked" is enough for a refusal, even with the value false.
  revoked[kKeyId]["revoked"] = false;
  auto other_id = docs;
  // The document is found under key-1 but calls itself key-2; a key document has to carry the id
  // it was looked up by.
  other_id[kKeyId] = i.key_document("did:example:issuer#key-2");
  auto unlisted = docs;
  unlisted[kController]["assertionMethod"] = Json::array({"did:example:issuer#key-2"});
  auto foreign_controller = docs;
  foreign_controller[kController]["id"] = "did:example:someone-else";
  // A well-formed key under the right id but from another seed: the document reads well, and the
  // signature does not match it.
  const Issuer other(8);
  auto other_key = docs;
  other_key[kKeyId] = other.key_document();
  auto identity = docs;
  // The compressed form of the point at infinity: the first byte holds the compression and
  // infinity flags and the rest is zero. It is a well-formed encoding that must not pass as a
  // public key.
  Bytes inf(96, 0);
  inf[0] = 0xC0;
  identity[kKeyId]["publicKeyBase58"] = codec::base58_encode(inf);

  EXPECT_EQ(verify(signed_credential(), revoked).error, "No proof could be verified");
  for (const auto& d : {other_id, other_key, identity})
    EXPECT_EQ(verify(signed_credential(), d).error, "No proof could be verified");
  // A controller that does not list the key makes the call itself fail, unlike the key documents
  // above, which lead to an answer with an error. So verify(), which takes the value, cannot be
  // used here.
  jsonld::Session session(unlisted);
  auto r = verify_derived_proofs(signed_credential(), ProofPurpose::assertion_method(), session);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(),
            "Other error: Verification method \"did:example:issuer#key-1\" not authorized by "
            "controller for proof purpose \"assertionMethod\"");
  jsonld::Session session2(foreign_controller);
  // The controller's "id" differs from the IRI it was loaded by, so it cannot authorize the key
  // although its list still names it.
  EXPECT_FALSE(
      verify_derived_proofs(signed_credential(), ProofPurpose::assertion_method(), session2).ok());
}

TEST(Suite2020, DerivedCredentialsRevealWhatTheFrameSelects) {
  const Json& doc = signed_credential();
  // Three kinds of frame: "@explicit" with no named member leaves id and type, named members are
  // revealed beside those, and an empty frame, having no "@explicit", reveals the whole subject.
  struct Case {
    Json subject;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  } cases[] = {
      {{{"@explicit", true}}, {"id", "type"}, {"givenName", "familyName"}},
      {typed_subject(doc, {{"givenName", Json::object()}, {"birthDate", Json::object()}}),
       {"givenName", "birthDate"},
       {"familyName", "gender"}},
      {Json::object(), {"givenName", "familyName", "birthDate"}, {}},
  };
  for (const auto& c : cases) {
    Json derived = derive(doc, frame_of(doc, c.subject));
    auto r = verify(derived);
    EXPECT_TRUE(r.verified) << r.error.value_or("") << json::to_string(c.subject);
    // No nonce was passed, so the derivation supplied this one: 68 base64 characters hold 49 to 51
    // bytes.
    EXPECT_EQ(derived["proof"]["nonce"].get<std::string>().size(), 68u);
    const Json& subject = derived["credentialSubject"];
    for (const char* m : c.present) EXPECT_TRUE(subject.contains(m)) << m;
    for (const char* m : c.absent) EXPECT_FALSE(subject.contains(m)) << m;
  }
}

// A claim whose text is "@null" is data: derived on either engine, it is
// disclosed as that text, and the derived credential verifies.
TEST(Suite2020, AClaimReadingAtNullIsDerivedAsWritten) {
  Json unsigned_doc = credential();
  // JSON-LD framing uses "@null" as a marker that becomes null at the end, so a claim with this
  // very text would be lost if the two were not told apart.
  unsigned_doc["credentialSubject"]["gender"] = "@null";
  const Json doc = sign_credential(unsigned_doc);
  for (const char* engine : {"0", "1"}) {
    // Signing is done before the loop, so both settings start from one signed document. The object
    // is declared in the loop body to live through derive and verify.
    test_env::EngineSetting setting(engine);
    for (const Json& subject : {Json::object(), typed_subject(doc, {{"gender", Json::object()}})}) {
      const Json derived = derive(doc, frame_of(doc, subject));
      EXPECT_EQ(derived["credentialSubject"]["gender"], "@null") << engine << " " << subject;
      auto r = verify(derived);
      EXPECT_TRUE(r.verified) << engine << " " << subject << ": " << r.error.value_or("");
    }
  }
}

// A JSON literal keeps the text it was signed with: one not in canonical form
// is disclosed as that text under its datatype, a canonical one as its value.
TEST(Suite2020, AJsonLiteralIsDerivedWithItsSignedText) {
  const std::string json_type = "http://www.w3.org/1999/02/22-rdf-syntax-ns#JSON";
  const std::string member = "https://ex.org/v#data";
  for (const auto& [text, disclosed] : std::initializer_list<std::pair<const char*, Json>>{
           {"{\"a\": 1}", {{"@value", "{\"a\": 1}"}, {"type", json_type}}},
           {"{\"a\":1}", {{"@value", {{"a", 1}}}, {"type", "@json"}}}}) {
    Json unsigned_doc = credential();
    // Giving the literal as text with its datatype gets that exact text signed, space included.
    // Were {"a": 1} disclosed as a JSON value, writing it out again would give {"a":1}, another
    // statement than the signed one, and the proof would fail.
    unsigned_doc["credentialSubject"][member] = {{"@value", text}, {"@type", json_type}};
    const Json doc = sign_credential(unsigned_doc);
    for (const char* engine : {"0", "1"}) {
      test_env::EngineSetting setting(engine);
      const Json derived = derive(doc, frame_of(doc, Json::object()));
      EXPECT_EQ(derived["credentialSubject"][member], disclosed) << engine << " " << text;
      auto r = verify(derived);
      EXPECT_TRUE(r.verified) << engine << " " << text << ": " << r.error.value_or("");
    }
  }
}

TEST(Suite2020, TamperedDerivedCredentialsAreRefused) {
  const Json& doc = signed_credential();
  Json frame = frame_of(doc, typed_subject(doc, {{"givenName", Json::object()}}));
  // The nonce is fixed so that a case can swap it: bytes 1, 2, 3 read "AQID" in base64, while
  // "BAUG" below is just as well formed and stands for 4, 5, 6.
  Json derived = derive(doc, frame, Bytes{1, 2, 3});
  // The untouched credential has to verify first, or the refusals below would show nothing.
  ASSERT_TRUE(verify(derived).verified);
  auto with = [&](auto change) {
    Json d = derived;
    change(d);
    return d;
  };
  const std::vector<std::pair<const char*, Json>> cases = {
      {"value changed", with([](Json& d) { d["credentialSubject"]["givenName"] = "JANE"; })},
      {"member added", with([](Json& d) { d["credentialSubject"]["familyName"] = "OKONJO"; })},
      {"nonce absent", with([](Json& d) { d["proof"].erase("nonce"); })},
      {"nonce empty", with([](Json& d) { d["proof"]["nonce"] = ""; })},
      {"nonce other", with([](Json& d) { d["proof"]["nonce"] = "BAUG"; })},
      {"purpose changed", with([](Json& d) { d["proof"]["proofPurpose"] = "authentication"; })},
      {"created changed", with([](Json& d) { d["proof"]["created"] = "2001-01-01T00:00:00Z"; })},
  };
  for (const auto& [name, d] : cases) EXPECT_FALSE(verify(d).verified) << name;
  fixtures::expect_tamperings_answered(derived, [](const Json& d) { return verify(d); });
  Bytes proof = codec::base64_decode(derived["proof"]["proofValue"].get<std::string>()).value();
  // Samples bytes 0, 7, 14 and so on, flipping bit 4 in each; with() starts again from the
  // untouched derived credential every time.
  for (size_t i = 0; i < proof.size(); i += 7) {
    Bytes flipped = proof;
    flipped[i] ^= 0x10;
    EXPECT_FALSE(verify(with([&](Json& d) {
                   d["proof"]["proofValue"] = codec::base64_encode(flipped);
                 })).verified)
        << i;
  }
}

TEST(Suite2020, DriverTexts) {
  // The session is given no documents: these calls have to end before a key is looked up.
  jsonld::Session session;
  // The type has to be a string, plain or with the "sec:" prefix; the array in the second case is
  // not recognized. The last two cases pass that test and fail on proofValue: first it is absent,
  // then its '-', code 45 at offset 1, is not in the standard base64 alphabet.
  const std::pair<const char*, const char*> not_found[] = {
      {R"({"a":1})", "Other error: No BbsBlsSignature2020 proof found for derivation"},
      {R"({"proof":{"type":["BbsBlsSignature2020"]}})",
       "Other error: No BbsBlsSignature2020 proof found for derivation"},
      {R"({"proof":{"type":"BbsBlsSignature2020"}})", "Missing key: proofValue"},
      {R"({"proof":{"type":"sec:BbsBlsSignature2020","proofValue":"a-b_"}})",
       "Other error: Failed to decode signature: Invalid symbol 45, offset 1."},
  };
  for (auto [doc, text] : not_found)
    EXPECT_EQ(derive_signature_proof(Json::parse(doc), Json::object(), std::nullopt, session)
                  .error()
                  .display(),
              text);
  EXPECT_EQ(verify_derived_proofs(Json::parse(R"({"proof":[]})"), ProofPurpose::assertion_method(),
                                  session)
                ->error,
            "No proof found in document");
  // A null proof counts as a proof that fails, where the empty array above counts as none.
  EXPECT_EQ(verify_derived_proofs(Json::parse(R"({"proof":null})"),
                                  ProofPurpose::assertion_method(), session)
                ->error,
            "No proof could be verified");
  Json options = {{"nonce", "AQID"}};
  EXPECT_EQ(*proof_nonce_bytes(options), (Bytes{1, 2, 3}));
  // Three characters are no complete base64 group, so the text's own bytes become the nonce, where
  // "AQID" was decoded to 1, 2, 3.
  options["nonce"] = "abc";
  EXPECT_EQ(*proof_nonce_bytes(options), (Bytes{'a', 'b', 'c'}));
  // A nonce that is not a string gives no bytes at all, not even those of its digits.
  options["nonce"] = 5;
  EXPECT_FALSE(proof_nonce_bytes(options));
}

// Content that expansion or the conversion to RDF drops is covered by no
// statement: neither signed nor verified, in the signed and the derived form.
TEST(Suite2020, UnsignedContentIsRefused) {
  const Json& doc = signed_credential();
  const Json derived =
      derive(doc, frame_of(doc, typed_subject(doc, {{"givenName", Json::object()}})));
  ASSERT_TRUE(verify(derived).verified);
  struct Case {
    // The JSON Pointer to the dropped content, which the error must name.
    const char* pointer;
    void (*change)(Json&);
  } cases[] = {
      {"/credentialSubject/nationality",
       [](Json& d) { d["credentialSubject"]["nationality"] = "X"; }},
      {"/evidence", [](Json& d) { d["evidence"] = "unsigned"; }},
      {"/evidence/id",
       [](Json& d) {
         // With no base to resolve it, this IRI stays relative, and a statement cannot point to
         // it.
         d["evidence"] = {{"id", "relative/iri"}};
       }},
      {"/credentialSubject/@index", [](Json& d) { d["credentialSubject"]["@index"] = "i"; }},
      {"/credentialSubject/givenName/@direction",
       [](Json& d) {
         // The text is the signed one and just the direction is new. Conversion to RDF drops the
         // direction, so the statements still match the signature; it takes the check for
         // uncovered content to refuse this.
         d["credentialSubject"]["givenName"] = {{"@value", "MARA"}, {"@direction", "rtl"}};
       }},
      {"/credentialSubject/givenName/@language",
       [](Json& d) {
         // A language tag cannot hold a space, so the conversion drops the value instead of
         // writing a malformed literal.
         d["credentialSubject"]["givenName"] = {{"@value", "MARA"}, {"@language", "no tag"}};
       }},
      {"/type",
       [](Json& d) {
         // No term defines "Relative", so it stays a relative IRI and yields no type statement.
         d["type"] = Json::array({"VerifiableCredential", "Relative"});
       }},
      {"/@included/0",
       [](Json& d) {
         // A node with nothing but an id makes no statement.
         d["@included"] = Json::array({{{"id", "http://ex.org/x"}}});
       }},
      {"/credentialSubject/x~0y",  // a blank node cannot be a predicate
       [](Json& d) {
         // JSON Pointer writes '~' as "~0", so the name "x~y" appears as x~0y in the error.
         d["credentialSubject"]["@context"] = {{"x~y", "_:b0"}};
         d["credentialSubject"]["x~y"] = "v";
       }},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(kUncoveredContent) + c.pointer;
    for (const Json* form : {&doc, &derived}) {
      Json tampered = *form;
      c.change(tampered);
      EXPECT_EQ(verify(tampered).error, text) << (form == &doc ? "signed" : "derived");
    }
    // Now the edit comes before signing. The signer has to refuse as well, since its signature
    // would not cover content that a reader sees; here the call itself fails, with the same text.
    Json unsigned_doc = credential();
    c.change(unsigned_doc);
    jsonld::Session session(issuer().documents());
    BbsBlsSignature2020 suite(issuer().key_pair(), std::nullopt, std::nullopt);
    auto s = sign(unsigned_doc, suite, ProofPurpose::assertion_method(), session);
    ASSERT_FALSE(s) << c.pointer;
    EXPECT_EQ(s.error().display(), text);
  }
}

// The key document must state the suite's key type under its own context.
TEST(Suite2020, KeyDocumentsMustBeOfTheKeyType) {
  const Json derived = derive(signed_credential(), frame_of(signed_credential(), Json::object()));
  struct Case {
    const char* name;
    void (*change)(Json&);
  } cases[] = {
      {"type changed", [](Json& k) { k["type"] = "Ed25519VerificationKey2018"; }},
      {"type removed", [](Json& k) { k.erase("type"); }},
      {"context removed, type changed",
       [](Json& k) {
         // Removing the context alone is accepted, as the end of this test shows; what must be
         // refused is the other type, read under the default context.
         k.erase("@context");
         k["type"] = "Ed25519VerificationKey2018";
       }},
      {"context changed",
       [](Json& k) {
         // The short name stays but expands to another IRI, so comparing the text of "type" would
         // not be enough.
         k["@context"] = {{"type", "@type"}, {"Bls12381G2Key2020", "http://ex.org/K"}};
       }},
  };
  for (const auto& c : cases) {
    auto docs = issuer().documents();
    c.change(docs[kKeyId]);
    for (const Json* form : {&signed_credential(), &derived}) {
      jsonld::Session session(docs);
      BbsBlsSignature2020 suite = BbsBlsSignature2020::make_default();
      Json split_doc = split_proofs(*form).document;
      Json proof = split_proofs(*form).proofs.front();
      EXPECT_FALSE(verify(*form, docs).verified) << c.name;
      // verify() gives one flag, and the lookup states the cause. Signed and derived proofs have
      // separate lookups, and both must refuse with the same text.
      auto method = form == &derived ? get_derived_proof_verification_method(proof, session)
                                     : suite.get_verification_method(proof, session);
      ASSERT_FALSE(method) << c.name;
      EXPECT_EQ(method.error().display(), std::string("Verification method not found: ") + kKeyId);
    }
  }
  // A key without a context reads under the security context, as published
  // did:key keys are; the full IRI under a context that defines it is the key
  // type too.
  auto bare = issuer().documents();
  bare[kKeyId].erase("@context");
  EXPECT_TRUE(verify(signed_credential(), bare).verified);
  auto docs = issuer().documents();
  docs[kKeyId]["@context"] =
      Json::array({"https://w3id.org/security/v2", "https://w3id.org/security/bbs/v1"});
  EXPECT_TRUE(verify(signed_credential(), docs).verified);
  EXPECT_TRUE(verify(derived, docs).verified);
}

// Derived from a document without "id": the credential is a blank node again
// (its signed label), never a placeholder IRI, and it verifies.
TEST(Suite2020, DerivedBlankNodesKeepNoPlaceholder) {
  Json doc = credential();
  ASSERT_FALSE(doc.contains("id"));
  Json with_anonymous_subject = credential();
  // Makes the subject a blank node too, beside the credential.
  with_anonymous_subject["credentialSubject"].erase("id");
  for (const Json& unsigned_doc : {doc, with_anonymous_subject}) {
    const Json s = sign_credential(unsigned_doc);
    for (const Json& subject :
         {Json::object(), typed_subject(s, {{"givenName", Json::object()}})}) {
      const Json derived = derive(s, frame_of(s, subject));
      const std::string text = json::to_string(derived);
      EXPECT_EQ(text.find("urn:bnid"), std::string::npos) << text;
      ASSERT_TRUE(derived.contains("id"));
      // The source has no "id", yet the derived document states one: the signed statements name
      // the node by its canonical label, and verification has to rebuild statements with that same
      // label.
      EXPECT_EQ(derived["id"].get<std::string>().rfind("_:c14n", 0), 0u) << text;
      auto r = verify(derived);
      EXPECT_TRUE(r.verified) << r.error.value_or("") << text;
    }
  }
}

// A frame term that expands to nothing under the frame's context reveals
// nothing: the derivation says so instead of disclosing nulls.
TEST(Suite2020, RevealFramesThatSelectNothingAreRefused) {
  const Json& doc = signed_credential();
  jsonld::Session session(issuer().documents());
  // Without the subject's type the two type-scoped names have no definition. The error lists them
  // in the frame's order.
  Json untyped = frame_of(
      doc, {{"@explicit", true}, {"givenName", Json::object()}, {"birthCountry", Json::object()}});
  auto r = derive_signature_proof(doc, untyped, std::nullopt, session);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(),
            "Other error: reveal frame selects nothing for: givenName, birthCountry");
  // The same two names with the type added: now they resolve, and both claims are revealed.
  Json typed = frame_of(
      doc, typed_subject(doc, {{"givenName", Json::object()}, {"birthCountry", Json::object()}}));
  Json derived = derive(doc, typed);
  EXPECT_EQ(derived["credentialSubject"]["givenName"], "MARA");
  EXPECT_EQ(derived["credentialSubject"]["birthCountry"], "Portugal");
}

// The derived document takes the frame's context: where that does not define
// the proof, derivation adds the suite context, and every derivation verifies.
TEST(Suite2020, DerivationsVerifyWhateverContextTheFrameHas) {
  const Json& doc = signed_credential();
  const Json& ctx = doc["@context"];
  const std::string suite = "https://w3id.org/security/bbs/v1";
  struct Case {
    const char* what;
    Json context;
    Json expected;  // the derived document's context; "+suite": the frame's and the suite's
  } cases[] = {
      {"no suite context", Json{ctx[0], ctx[1]}, Json{ctx[0], ctx[1], suite}},
      {"no suite context, an object last", Json{ctx[0], ctx[1], {{"ex", "http://ex.org/"}}},
       Json{ctx[0], ctx[1], {{"ex", "http://ex.org/"}}, suite}},
      {"the signed document's", ctx, ctx},
      // The suite's terms written out, but not as the suite defines them.
      {"the suite's terms inline",
       Json{ctx[0],
            ctx[1],
            {{"BbsBlsSignature2020", "https://w3id.org/security#BbsBlsSignature2020"},
             {"created", "http://purl.org/dc/terms/created"},
             {"verificationMethod",
              {{"@id", "https://w3id.org/security#verificationMethod"}, {"@type", "@id"}}},
             {"proofPurpose",
              {{"@id", "https://w3id.org/security#proofPurpose"}, {"@type", "@vocab"}}},
             {"assertionMethod", "https://w3id.org/security#assertionMethod"}}},
       "+suite"},
  };
  for (const Case& c : cases) {
    // The frame names just a context and the type, so it holds no claim back and the context is
    // what varies between the cases.
    Json frame = {{"@context", c.context}, {"type", doc["type"]}};
    Json derived = derive(doc, frame);
    Json expected = c.expected;
    // Builds the expected context from the case's own, so the inline terms need not be written
    // twice. The suite's context goes last because later contexts override earlier ones.
    if (expected == "+suite") {
      expected = c.context;
      expected.push_back(suite);
    }
    EXPECT_EQ(derived["@context"], expected) << c.what;
    auto r = verify(derived);
    EXPECT_TRUE(r.verified) << c.what << ": " << r.error.value_or("");
  }
  // A frame that redefines the suite's type after the suite context reads the proof otherwise.
  Json other = {ctx[0], ctx[1], suite, {{"BbsBlsSignature2020", "http://ex.org/Other"}}};
  jsonld::Session session(issuer().documents());
  auto refused = derive_signature_proof(doc, {{"@context", other}, {"type", doc["type"]}},
                                        std::nullopt, session);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().display(),
            "Other error: reveal frame's context reads the proof otherwise than it was signed");
}

namespace {

// Signed by a signer whose proofs hold more members than ours: the proof made
// as ours, with `extra` among its signed members.
Json sign_with_members(const Json& doc, const Json& extra) {
  jsonld::Session session(issuer().documents());
  BbsBlsSignature2020 suite(issuer().key_pair(), std::nullopt, std::nullopt);
  Json out = sign(doc, suite, ProofPurpose::assertion_method(), session).value();
  Json proof = out["proof"];
  // The old signature value must be gone and the extra members in place before the verify data is
  // made; a member added later would not be signed, and verification would refuse it.
  proof.erase("proofValue");
  for (const auto& [name, value] : extra.items()) proof[name] = value;
  const Json unsigned_doc = split_proofs(out).document;
  // Signs afresh over the bare document and the completed proof members; the proof that comes back
  // replaces the first one.
  out["proof"] =
      suite.sign(suite.create_verify_data(unsigned_doc, proof, session).value(), proof).value();
  return out;
}

}  // namespace

// A derived proof carries every member the signature covers, so it verifies;
// what no signature covers is still refused beside them.
TEST(Suite2020, DerivationsCarryEverySignedProofMember) {
  const Json cases[] = {
      {{"domain", "verifier.example"}},
      {{"challenge", "c-1"}},
      {{"challenge", "c-1"}, {"domain", "verifier.example"}},
      {{"id", "urn:uuid:0c7f3a24"}, {"domain", Json::array({"a.example", "b.example"})}},
  };
  for (const Json& extra : cases) {
    const Json s = sign_with_members(credential(), extra);
    // Shows that the extra members were really signed, so a failure further down belongs to the
    // derivation.
    ASSERT_TRUE(verify(s).verified) << extra;
    // One frame has the document's own context; the other is cut to its first two entries, so the
    // derivation has to add the suite context. The extra members must come through under both.
    for (const Json& frame :
         {frame_of(s, typed_subject(s, {{"givenName", Json::object()}})),
          Json{{"@context", Json{s["@context"][0], s["@context"][1]}}, {"type", s["type"]}}}) {
      const Json derived = derive(s, frame);
      for (const auto& [name, value] : extra.items())
        EXPECT_EQ(derived["proof"][name], value) << name;
      auto r = verify(derived);
      EXPECT_TRUE(r.verified) << extra << ": " << r.error.value_or("");
      fixtures::expect_tamperings_answered(derived, [](const Json& d) { return verify(d); });
      Json dropped = derived;
      // Drops the first extra member, which is "challenge" in the third case and "id" in the
      // fourth. The refusal shows that the derived proof still covers it.
      dropped["proof"].erase(extra.begin().key());
      EXPECT_FALSE(verify(dropped).verified) << extra;
    }
  }
  // A derived proof's "nonce" is its own: a signed one has no place to go.
  const Json with_nonce = sign_with_members(credential(), {{"nonce", "n-1"}});
  // The signed credential itself verifies, so the refusal below comes from the nonce's place and
  // not from a bad signature.
  ASSERT_TRUE(verify(with_nonce).verified);
  jsonld::Session session(issuer().documents());
  auto r = derive_signature_proof(with_nonce, frame_of(with_nonce, Json::object()), std::nullopt,
                                  session);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(),
            "Other error: signed proof holds \"nonce\", the member a derived proof keeps for its "
            "own nonce");
}
