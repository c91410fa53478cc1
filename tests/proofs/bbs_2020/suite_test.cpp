// Sign, derive and verify the typical credential, and every tampering the
// suites must refuse.

#include <gtest/gtest.h>

#include "issuer.hpp"
#include "proofs/framework/drivers.hpp"
#include "proofs/framework/proof_node.hpp"

using namespace quorv;
using namespace quorv::jsonld::signatures;
using json::Json;

namespace {

using fixtures::credential;
using fixtures::Issuer;
using fixtures::kController;
using fixtures::kKeyId;

const Issuer& issuer() {
  static const Issuer i(3);
  return i;
}

Json sign_credential(const Json& doc) {
  jsonld::Session session(issuer().documents());
  BbsBlsSignature2020 suite(issuer().key_pair(), std::nullopt, std::nullopt);
  return sign(doc, suite, ProofPurpose::assertion_method(), session).value();
}

ProofResult verify(const Json& doc, document_loader::DocumentMap documents = issuer().documents()) {
  jsonld::Session session(std::move(documents));
  return verify_derived_proofs(doc, ProofPurpose::assertion_method(), session).value();
}

const Json& signed_credential() {
  static const Json s = sign_credential(credential());
  return s;
}

Json frame_of(const Json& doc, Json subject) {
  return {{"@context", doc["@context"]},
          {"type", doc["type"]},
          {"credentialSubject", std::move(subject)}};
}

// The subject's terms are scoped to its type: a frame names them under that type.
Json typed_subject(const Json& doc, Json members) {
  members["@explicit"] = true;
  members["type"] = doc["credentialSubject"]["type"];
  return members;
}

Json derive(const Json& doc, const Json& frame, std::optional<Bytes> nonce = std::nullopt) {
  jsonld::Session session(issuer().documents());
  return derive_signature_proof(doc, frame, std::move(nonce), session).value();
}

}  // namespace

TEST(Suite2020, SignedCredentialVerifiesAndHasItsShape) {
  if (credential().is_null()) GTEST_SKIP() << "bench inputs not found";
  const Json& doc = signed_credential();
  const Json& proof = doc["proof"];
  std::vector<std::string> keys;
  for (const auto& [k, v] : proof.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"@context", "type", "created", "verificationMethod",
                                            "proofPurpose", "proofValue"}));
  EXPECT_EQ(proof["verificationMethod"], kKeyId);
  EXPECT_EQ(proof["proofValue"].get<std::string>().size(), 152u);
  auto r = verify(doc);
  EXPECT_TRUE(r.verified) << r.error.value_or("");
  // Signing again covers the document without the first proof.
  Json twice = sign_credential(doc);
  ASSERT_TRUE(twice["proof"].is_array());
  Json second_only = twice;
  second_only["proof"] = twice["proof"][1];
  EXPECT_TRUE(verify(second_only).verified);
}

TEST(Suite2020, TamperedSignedCredentialsAreRefused) {
  if (credential().is_null()) GTEST_SKIP() << "bench inputs not found";
  auto with = [](auto change) {
    Json d = signed_credential();
    change(d);
    return d;
  };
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

  Bytes sig =
      codec::base64_decode(signed_credential()["proof"]["proofValue"].get<std::string>()).value();
  for (size_t i = 0; i < sig.size(); ++i) {
    Bytes flipped = sig;
    flipped[i] ^= uint8_t(1u << (i % 8));
    Json d = signed_credential();
    d["proof"]["proofValue"] = codec::base64_encode(flipped);
    EXPECT_FALSE(verify(d).verified) << i;
  }
  for (size_t n : {0u, 1u, 111u}) {
    Json d = signed_credential();
    d["proof"]["proofValue"] = codec::base64_encode(ByteView(sig.data(), n));
    EXPECT_FALSE(verify(d).verified) << n;
  }
}

TEST(Suite2020, KeyDocumentsMustBeTheirOwn) {
  if (credential().is_null()) GTEST_SKIP() << "bench inputs not found";
  const Issuer& i = issuer();
  auto docs = i.documents();
  auto revoked = docs;
  revoked[kKeyId]["revoked"] = false;
  auto other_id = docs;
  other_id[kKeyId] = i.key_document("did:example:issuer#key-2");
  auto unlisted = docs;
  unlisted[kController]["assertionMethod"] = Json::array({"did:example:issuer#key-2"});
  auto foreign_controller = docs;
  foreign_controller[kController]["id"] = "did:example:someone-else";
  const Issuer other(8);
  auto other_key = docs;
  other_key[kKeyId] = other.key_document();
  auto identity = docs;
  Bytes inf(96, 0);
  inf[0] = 0xC0;
  identity[kKeyId]["publicKeyBase58"] = codec::base58_encode(inf);

  EXPECT_EQ(verify(signed_credential(), revoked).error, "No proof could be verified");
  for (const auto& d : {other_id, other_key, identity})
    EXPECT_EQ(verify(signed_credential(), d).error, "No proof could be verified");
  jsonld::Session session(unlisted);
  auto r = verify_derived_proofs(signed_credential(), ProofPurpose::assertion_method(), session);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(),
            "Other error: Verification method \"did:example:issuer#key-1\" not authorized by "
            "controller for proof purpose \"assertionMethod\"");
  jsonld::Session session2(foreign_controller);
  EXPECT_FALSE(
      verify_derived_proofs(signed_credential(), ProofPurpose::assertion_method(), session2).ok());
}

TEST(Suite2020, DerivedCredentialsRevealWhatTheFrameSelects) {
  if (credential().is_null()) GTEST_SKIP() << "bench inputs not found";
  const Json& doc = signed_credential();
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
    EXPECT_EQ(derived["proof"]["nonce"].get<std::string>().size(), 68u);
    const Json& subject = derived["credentialSubject"];
    for (const char* m : c.present) EXPECT_TRUE(subject.contains(m)) << m;
    for (const char* m : c.absent) EXPECT_FALSE(subject.contains(m)) << m;
  }
}

TEST(Suite2020, TamperedDerivedCredentialsAreRefused) {
  if (credential().is_null()) GTEST_SKIP() << "bench inputs not found";
  const Json& doc = signed_credential();
  Json frame = frame_of(doc, typed_subject(doc, {{"givenName", Json::object()}}));
  Json derived = derive(doc, frame, Bytes{1, 2, 3});
  ASSERT_TRUE(verify(derived).verified);
  auto with = [&](auto change) {
    Json d = derived;
    change(d);
    return d;
  };
  const std::vector<std::pair<const char*, Json>> cases = {
      {"value changed", with([](Json& d) { d["credentialSubject"]["givenName"] = "JANE"; })},
      {"member added", with([](Json& d) { d["credentialSubject"]["familyName"] = "SMITH"; })},
      {"nonce absent", with([](Json& d) { d["proof"].erase("nonce"); })},
      {"nonce empty", with([](Json& d) { d["proof"]["nonce"] = ""; })},
      {"nonce other", with([](Json& d) { d["proof"]["nonce"] = "BAUG"; })},
      {"purpose changed", with([](Json& d) { d["proof"]["proofPurpose"] = "authentication"; })},
      {"created changed", with([](Json& d) { d["proof"]["created"] = "2001-01-01T00:00:00Z"; })},
  };
  for (const auto& [name, d] : cases) EXPECT_FALSE(verify(d).verified) << name;
  Bytes proof = codec::base64_decode(derived["proof"]["proofValue"].get<std::string>()).value();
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
  jsonld::Session session;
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
  EXPECT_EQ(verify_derived_proofs(Json::parse(R"({"proof":null})"),
                                  ProofPurpose::assertion_method(), session)
                ->error,
            "No proof could be verified");
  Json options = {{"nonce", "AQID"}};
  EXPECT_EQ(*proof_nonce_bytes(options), (Bytes{1, 2, 3}));
  options["nonce"] = "abc";
  EXPECT_EQ(*proof_nonce_bytes(options), (Bytes{'a', 'b', 'c'}));
  options["nonce"] = 5;
  EXPECT_FALSE(proof_nonce_bytes(options));
}
