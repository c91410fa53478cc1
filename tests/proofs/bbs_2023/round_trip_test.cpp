/*
 * Takes whole credentials through signing, derivation and verification with the fixture's key pair
 * and shared session. `sign` and `derive_proof` wrap the calls that should succeed, and each
 * result feeds the next step: a signed document can be verified itself or narrowed to a derived
 * one, which must verify too. Tests that expect an error call the library directly, because the
 * wrappers count an error as a test failure. Beyond plain success, the tests check what a reveal
 * contains, what stays out of variable-time code and which selections are refused.
 */
#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "proofs/bbs_2023/bbs_2023.hpp"
#include "schemes/bbs_ietf/keygen.hpp"
#include "schemes/bbs_ietf/octets.hpp"
#include "variable_time_scalars.hpp"

namespace quorv::bbs_2023 {
namespace {

using json::Json;
using testing::kPublicKey;
using testing::kSecretKey;
using testing::vector_session;
using testing::verify;

// A valid key that signed nothing.
const std::string kOtherPublicKey = codec::hex_encode(
    bbs_ietf::point_to_octets_g2(bbs_ietf::public_key_from_secret(bbs_ietf::Scalar::from_u64(7))));

// Signs with the valid key pair and a fixed creation time. On an error it records a failure and
// returns a null document, so the calling test goes on and may report further failures.
Json sign(const Json& document, std::vector<std::string> mandatory) {
  SignOptions o;
  o.document = document;
  o.secret_key = kSecretKey;
  o.public_key = kPublicKey;
  o.mandatory_pointers = std::move(mandatory);
  o.created = "2024-01-01T00:00:00Z";
  auto r = create_base_proof(std::move(o), vector_session());
  EXPECT_TRUE(r) << r.error().display();
  return r ? *r : Json();
}

// `signed_doc` must still carry its base proof. The mandatory pointers are not passed again: they
// travel inside that proof value.
Json derive_proof(const Json& signed_doc, std::vector<std::string> selective,
                  std::optional<std::string> header = std::nullopt) {
  DeriveOptions o;
  o.document = signed_doc;
  o.selective_pointers = std::move(selective);
  o.presentation_header = std::move(header);
  auto r = create_derived_proof(std::move(o), vector_session());
  EXPECT_TRUE(r) << r.error().display();
  return r ? *r : Json();
}

// One document with its mandatory pointers; each entry of `selections` is derived separately from
// the same signed document.
struct Credential {
  const char* name;
  Json document;
  std::vector<std::string> mandatory;
  std::vector<std::vector<std::string>> selections;
  std::vector<std::string> hidden;  // member names that no selection above reveals
};

// An empty selection reveals just the mandatory part, while `""` selects the whole document. The
// vessel also names single array elements, whose positions have to survive in the reveal.
std::vector<Credential> credentials() {
  return {
      {"typical",
       testing::credential(),
       {"/issuer"},
       {{}, {"/credentialSubject/givenName", "/credentialSubject/familyName"}, {""}},
       {"lprNumber", "birthDate"}},
      {"vessel",
       testing::vessel_credential(),
       {"/issuer", "/credentialSubject/registration", "/credentialSubject/engines/1"},
       {{}, {"/credentialSubject/tenders/0"}, {"/credentialSubject"}},
       {"tenderName"}},
  };
}

TEST(RoundTrip, SignDeriveVerify) {
  for (const auto& c : credentials()) {
    const Json signed_doc = sign(c.document, c.mandatory);
    EXPECT_EQ(verify(signed_doc).verified, true) << c.name;
    for (const auto& selection : c.selections) {
      const Json derived = derive_proof(signed_doc, selection, "00ff");
      const VerifyResult result = verify(derived);
      EXPECT_TRUE(result.verified) << c.name << ": " << result.error.value_or("");
      if (selection.size() < 2 || selection[0] != "") {
        // Nothing outside the selections travels.
        const std::string text = json::to_string(derived);
        // Searching the serialised text catches a name at whatever depth it sits. It is done only
        // for the empty selection, as other selections may rightly carry these names.
        if (selection.empty()) {
          for (const auto& name : c.hidden) EXPECT_EQ(text.find(name), std::string::npos) << name;
        }
      }
    }
  }
}

// A holder's derivation keeps the statements it hides out of variable-time code:
// verifying the base proof shows their scalars (the domain, then every
// non-mandatory statement), and a derivation that selects none must not.
TEST(RoundTrip, HiddenStatementsNeverReachVariableTimeMultiplication) {
  const Json doc = testing::credential();
  const Json signed_doc = sign(doc, {"/issuer"});
  // Filled from the first watch and then looked for in the second.
  std::vector<bbs_ietf::Scalar> statements;
  {
    test::VariableTimeScalars watch;
    ASSERT_TRUE(verify(signed_doc).verified);
    // Keeps the longest call and drops its first scalar, the domain. With calls of 3, 11 and 5
    // scalars, `statements` holds 2, then 10, and the last call is passed over because 5 is not
    // above 11.
    for (const auto& call : watch.calls())
      if (call.size() > statements.size() + 1) statements.assign(call.begin() + 1, call.end());
  }
  // Without this the zero count below would prove nothing, since an empty list is never found.
  ASSERT_GT(statements.size(), 5u);
  // The braces above have ended the first watch, so this one records nothing from the base
  // verification.
  test::VariableTimeScalars watch;
  const Json derived = derive_proof(signed_doc, {});
  // Read before the derived proof is verified, because that verification runs under the same watch
  // and adds calls of its own.
  EXPECT_EQ(watch.count_of(statements), 0u);
  EXPECT_TRUE(verify(derived).verified);
}

// Three reasons for a member to be present or absent: `givenName` is selected, `id` comes along
// with its node, and `issuer` is mandatory. `familyName` and `issuanceDate` have none of these.
TEST(RoundTrip, RevealHoldsOnlyTheSelections) {
  const Json doc = testing::credential();
  const Json derived = derive_proof(sign(doc, {"/issuer"}), {"/credentialSubject/givenName"});
  const Json& subject = derived["credentialSubject"];
  EXPECT_EQ(subject["givenName"], "MARA");
  EXPECT_FALSE(subject.contains("familyName"));
  EXPECT_TRUE(subject.contains("id"));
  EXPECT_FALSE(derived.contains("issuanceDate"));
  EXPECT_EQ(derived["issuer"], doc["issuer"]);
}

// Map keys read under a type-scoped context: the reveal must keep the type
// that scopes them, whatever the container, the keys naming the node and its
// type, and however deep the selection.
TEST(RoundTrip, MapUnderTypeScopedContext) {
  // One way of writing the map: the container kind, the key used in it, and the names that stand
  // for the subject's id and type.
  struct Map {
    const char* container;
    const char* key;
    const char* index = nullptr;  // the property an index map's keys are values of
    const char* id = "id";
    const char* type = "type";
  };
  for (const Map& m : std::initializer_list<Map>{{"@type", "Dog"},
                                                 {"@id", "did:example:dog"},
                                                 {"@index", "Dog", "https://ex.org/v#tag"},
                                                 {"@language", "en"},
                                                 {"@type", "Dog", nullptr, "ident", "kind"}}) {
    // `name` and `Dog` mean something else inside a `Person` than outside. A reveal that lost the
    // type would read `Dog` as `v#Dog` instead of `v#ScopedDog`, and its statements would no
    // longer match the signed ones.
    Json scoped = Json::parse(R"({"pets": {"@id": "https://ex.org/v#pets"},
        "name": "https://ex.org/v#scopedName", "Dog": "https://ex.org/v#ScopedDog"})");
    scoped["pets"]["@container"] = m.container;
    if (m.index) scoped["pets"]["@index"] = m.index;
    Json context = Json::parse(R"({"@vocab": "https://ex.org/v#", "Dog": "https://ex.org/v#Dog",
        "Person": {"@id": "https://ex.org/v#Person"}, "ident": "@id", "kind": "@type"})");
    context["Person"]["@context"] = scoped;
    const bool language = std::string(m.container) == "@language";
    Json doc = testing::credential();
    doc["@context"] = Json::array({"https://www.w3.org/2018/credentials/v1", context});
    doc["credentialSubject"] = {{m.id, "did:example:holder"}, {m.type, "Person"}};
    // A language map holds strings, the other containers hold nodes.
    doc["credentialSubject"]["pets"][m.key] =
        language ? Json("Rex") : Json::parse(R"({"name": "Rex"})");
    const Json signed_doc = sign(doc, {"/issuer"});
    const std::string key = std::string("/credentialSubject/pets/") + m.key;
    // From the whole document down to one member inside the map. A language entry is a string with
    // nothing below it, so its last pointer repeats the key.
    for (const std::string& pointer :
         {std::string(""), std::string("/credentialSubject"),
          std::string("/credentialSubject/pets"), key, language ? key : key + "/name"}) {
      const VerifyResult result = verify(derive_proof(signed_doc, {pointer}));
      EXPECT_TRUE(result.verified)
          << m.container << " " << pointer << ": " << result.error.value_or("");
    }
  }
}

TEST(RoundTrip, OperationErrors) {
  const Json doc = testing::credential();
  // Each of the three sets of signing options starts as a copy of the one before, repairs its
  // fault and adds another, so every expected message has a single cause.
  SignOptions mismatch;
  mismatch.document = doc;
  mismatch.secret_key = kSecretKey;
  mismatch.public_key = kOtherPublicKey;
  EXPECT_EQ(create_base_proof(mismatch, vector_session()).error().display(),
            "signing failed: public key does not match secret key");

  SignOptions not_object = mismatch;
  not_object.public_key = kPublicKey;
  not_object.document = Json::array();
  EXPECT_EQ(create_base_proof(not_object, vector_session()).error().display(),
            "invalid document: document must be a JSON object");

  SignOptions big_scalar = not_object;
  big_scalar.document = doc;
  // 64 hex digits of `f` are 32 bytes, the right length, but the number exceeds the order of the
  // scalar field.
  big_scalar.secret_key = std::string(64, 'f');
  EXPECT_EQ(create_base_proof(big_scalar, vector_session()).error().display(),
            "signing failed: invalid secret key: deserialization error: invalid scalar bytes");

  const Json signed_doc = sign(doc, {});
  VerifyOptions no_key;
  no_key.document = signed_doc;
  EXPECT_EQ(verify_bbs_2023_proof(no_key, vector_session()).error().display(),
            "verification failed: public key required for base proof verification");
  VerifyOptions identity = no_key;
  // 192 hex digits, or 96 bytes: the compressed form of the point at infinity. It is a well-formed
  // encoding, yet it is refused as a key.
  identity.public_key = "c0" + std::string(190, '0');
  EXPECT_EQ(verify_bbs_2023_proof(identity, vector_session()).error().display(),
            "verification failed: invalid public key: deserialization error: identity public key");

  DeriveOptions bad_pointer;
  bad_pointer.document = signed_doc;
  bad_pointer.selective_pointers = {"/nothing"};
  EXPECT_EQ(create_derived_proof(bad_pointer, vector_session()).error().display(),
            "invalid JSON Pointer: pointer '/nothing' does not resolve in document");
}

// A list's statements hang on blank nodes of its own: a pointer that names a
// list, from a "@list" container or a "@list" object, or a part of one, is
// refused by name; what lies beside it still derives.
TEST(RoundTrip, ListsCannotBeSelected) {
  // The document holds a list in both spellings: `vals` becomes one through its context entry, `x`
  // through an explicit `@list` object.
  Json doc = testing::credential();
  doc["@context"] = Json::array({"https://www.w3.org/2018/credentials/v1", Json::parse(R"({
      "@vocab": "https://ex.org/v#", "vals": {"@id": "https://ex.org/v#vals", "@container": "@list"}})")});
  doc["credentialSubject"] = Json::parse(R"({"id": "did:example:holder", "name": "A",
      "vals": [1, 2], "o": {"x": {"@list": [{"y": 1}]}}})");
  const Json signed_doc = sign(doc, {"/issuer"});
  const std::string failed = "derivation failed: the selective pointer '";
  for (const auto& [pointer, expected] : std::initializer_list<std::pair<const char*, std::string>>{
           {"/credentialSubject/vals", "' selects a JSON-LD list, which cannot be selected"},
           {"/credentialSubject/vals/0",
            "' selects inside a JSON-LD list, which cannot be selected"},
           {"/credentialSubject/o/x", "' selects a JSON-LD list, which cannot be selected"},
           {"/credentialSubject/o/x/@list/0/y",
            "' selects inside a JSON-LD list, which cannot be selected"}}) {
    DeriveOptions o;
    o.document = signed_doc;
    // The first pointer is acceptable alone, so the error has to name the second one.
    o.selective_pointers = {"/credentialSubject/name", pointer};
    auto r = create_derived_proof(std::move(o), vector_session());
    // A derivation that wrongly succeeds yields the text `derived`, which fails the comparison
    // without asking a good result for its error.
    EXPECT_EQ(r ? "derived" : r.error().display(), failed + pointer + expected);
  }
  EXPECT_TRUE(verify(derive_proof(signed_doc, {"/credentialSubject/name"})).verified);
}
}  // namespace
}  // namespace quorv::bbs_2023
