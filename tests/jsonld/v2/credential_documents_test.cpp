// Credential-shaped documents (v1 and v2 credentials, presentations, a status
// list, a DID document) through every operation on both engines: nothing
// refused, compaction round-trips, both engines give the same expansion and
// canonical N-Quads.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "json/member.hpp"
#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v1/operations/compact.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/canonize.hpp"
#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/flatten.hpp"
#include "jsonld/v2/framing/frame_native.hpp"
#include "jsonld/v2/to_rdf.hpp"
#include "test_data.hpp"
#include "test_files.hpp"

namespace quorv::jsonld_v2 {
namespace {

namespace fs = std::filesystem;
using json::Json;

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. On bad text the
// failure is recorded and the caller goes on with a default Json.
Json parse_text(const char* text) {
  auto r = json::parse(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? std::move(*r) : Json();
}

// Shaped as the published data-integrity context: it defines
// "DataIntegrityProof" as the credentials v2 context does, with the members
// of its scoped context in another order.
constexpr const char* kDataIntegrityV2 = R"({"@context": {
  "id": "@id", "type": "@type", "@protected": true,
  "proof": {"@id": "https://w3id.org/security#proof", "@type": "@id", "@container": "@graph"},
  "DataIntegrityProof": {
    "@id": "https://w3id.org/security#DataIntegrityProof",
    "@context": {
      "@protected": true, "id": "@id", "type": "@type",
      "challenge": "https://w3id.org/security#challenge",
      "created": {"@id": "http://purl.org/dc/terms/created",
                  "@type": "http://www.w3.org/2001/XMLSchema#dateTime"},
      "domain": "https://w3id.org/security#domain",
      "expires": {"@id": "https://w3id.org/security#expiration",
                  "@type": "http://www.w3.org/2001/XMLSchema#dateTime"},
      "nonce": "https://w3id.org/security#nonce",
      "previousProof": {"@id": "https://w3id.org/security#previousProof", "@type": "@id"},
      "proofPurpose": {
        "@id": "https://w3id.org/security#proofPurpose", "@type": "@vocab",
        "@context": {
          "@protected": true, "id": "@id", "type": "@type",
          "assertionMethod": {"@id": "https://w3id.org/security#assertionMethod",
                              "@type": "@id", "@container": "@set"},
          "authentication": {"@id": "https://w3id.org/security#authenticationMethod",
                             "@type": "@id", "@container": "@set"},
          "capabilityDelegation": {"@id": "https://w3id.org/security#capabilityDelegationMethod",
                                   "@type": "@id", "@container": "@set"},
          "capabilityInvocation": {"@id": "https://w3id.org/security#capabilityInvocationMethod",
                                   "@type": "@id", "@container": "@set"},
          "keyAgreement": {"@id": "https://w3id.org/security#keyAgreementMethod",
                           "@type": "@id", "@container": "@set"}}},
      "cryptosuite": {"@id": "https://w3id.org/security#cryptosuite",
                      "@type": "https://w3id.org/security#cryptosuiteString"},
      "proofValue": {"@id": "https://w3id.org/security#proofValue",
                     "@type": "https://w3id.org/security#multibase"},
      "verificationMethod": {"@id": "https://w3id.org/security#verificationMethod",
                             "@type": "@id"}}}}})";

// Both contexts define "DataIntegrityProof", and JSON-LD lets a protected term be defined again
// only with the same definition. Expansion is therefore refused if the order of members in the
// scoped context counts as a difference. The alumniOf claim is keyed by an absolute IRI, so it
// needs no term from either context.
constexpr const char* kV2Credential = R"({
  "@context": ["https://www.w3.org/ns/credentials/v2",
               "https://w3id.org/security/data-integrity/v2"],
  "id": "urn:uuid:58172aac-d8ba-11ed-83dd-0b3aef56cc33",
  "type": ["VerifiableCredential", "ExampleAlumniCredential"],
  "name": "Alumni Credential",
  "issuer": "https://university.example/issuers/565049",
  "validFrom": "2023-01-01T00:00:00Z",
  "credentialSubject": {"id": "did:example:ebfeb1f712ebc6f1c276e12ec21",
                        "https://ex.org/alumniOf": "The School of Examples"},
  "credentialStatus": {"id": "https://university.example/status/3#94567",
                       "type": "BitstringStatusListEntry", "statusPurpose": "revocation",
                       "statusListIndex": "94567",
                       "statusListCredential": "https://university.example/status/3"},
  "proof": {"type": "DataIntegrityProof", "cryptosuite": "eddsa-rdfc-2022",
            "created": "2023-02-24T23:36:38Z",
            "verificationMethod": "https://university.example/issuers/565049#key-1",
            "proofPurpose": "assertionMethod",
            "proofValue": "z58DAdFfa9SkqZMVPxAQpic7ndSayn1PzZs6ZjWp1CktyGesjuTSwRdoWhAfGFCF5bppETSTojQCrfFPP2oumHKtz"}
})";

// The presentation and the credential inside it each carry a proof, with different purposes:
// "authentication" outside, with a challenge and a domain, and "assertionMethod" inside. Both
// words are terms of the context scoped to "proofPurpose", so that nested scope has to be entered
// for each proof. The same DID is the holder outside and the subject inside.
constexpr const char* kV2Presentation = R"({
  "@context": ["https://www.w3.org/ns/credentials/v2",
               "https://w3id.org/security/data-integrity/v2"],
  "id": "urn:uuid:3978344f-8596-4c3a-a978-8fcaba3903c5",
  "type": ["VerifiablePresentation"],
  "holder": "did:example:ebfeb1f712ebc6f1c276e12ec21",
  "verifiableCredential": [{
    "@context": ["https://www.w3.org/ns/credentials/v2",
                 "https://w3id.org/security/data-integrity/v2"],
    "id": "urn:uuid:58172aac-d8ba-11ed-83dd-0b3aef56cc33",
    "type": ["VerifiableCredential"],
    "issuer": "https://university.example/issuers/565049",
    "validFrom": "2023-01-01T00:00:00Z",
    "credentialSubject": {"id": "did:example:ebfeb1f712ebc6f1c276e12ec21",
                          "name": "Example Alumnus"},
    "proof": {"type": "DataIntegrityProof", "cryptosuite": "eddsa-rdfc-2022",
              "created": "2023-02-24T23:36:38Z",
              "verificationMethod": "https://university.example/issuers/565049#key-1",
              "proofPurpose": "assertionMethod", "proofValue": "z3FXQ"}}],
  "proof": {"type": "DataIntegrityProof", "cryptosuite": "eddsa-rdfc-2022",
            "created": "2023-02-25T10:00:00Z", "challenge": "1f44d55f", "domain": "https://verifier.example",
            "verificationMethod": "did:example:ebfeb1f712ebc6f1c276e12ec21#key-1",
            "proofPurpose": "authentication", "proofValue": "z4mAs"}
})";

// Under "verifiableCredential" (null scoped context) nothing of the outer
// context holds, not even the credential's own type term.
constexpr const char* kV2PresentationOneContext = R"({
  "@context": "https://www.w3.org/ns/credentials/v2",
  "type": "VerifiablePresentation",
  "verifiableCredential": {
    "@context": "https://www.w3.org/ns/credentials/v2",
    "id": "urn:uuid:58172aac-d8ba-11ed-83dd-0b3aef56cc33",
    "type": ["VerifiableCredential"],
    "issuer": "https://university.example/issuers/565049",
    "credentialSubject": {"id": "did:example:ebfeb1f712ebc6f1c276e12ec21", "name": "Example Alumnus"}}
})";

// The subject's id is the credential's id plus "#list", so the two stay separate nodes only if the
// fragment is kept. There are two types here, and the type frame built below takes the first,
// "VerifiableCredential".
constexpr const char* kV2StatusList = R"({
  "@context": ["https://www.w3.org/ns/credentials/v2"],
  "id": "https://university.example/status/3",
  "type": ["VerifiableCredential", "BitstringStatusListCredential"],
  "issuer": "did:example:12345",
  "validFrom": "2021-04-05T14:27:40Z",
  "credentialSubject": {"id": "https://university.example/status/3#list",
                        "type": "BitstringStatusList", "statusPurpose": "revocation",
                        "encodedList": "uH4sIAAAAAAAAA-3BMQEAAADCoPVPbQwfoAAAAAAAAAAAAAAAAAAAAIC3AYbSVKsAQAAA"}
})";

// The issuer is an object with a name here and a plain IRI string in the v1 presentations below,
// so both forms of the member are covered. The status and the refresh service are typed nodes with
// ids of their own.
constexpr const char* kV1Credential = R"({
  "@context": ["https://www.w3.org/2018/credentials/v1"],
  "id": "http://example.edu/credentials/1872",
  "type": ["VerifiableCredential"],
  "issuer": {"id": "https://example.edu/issuers/14", "name": "Example University"},
  "issuanceDate": "2010-01-01T19:23:24Z",
  "credentialSubject": {"id": "did:example:ebfeb1f712ebc6f1c276e12ec21"},
  "credentialStatus": {"id": "https://example.edu/status/24", "type": "CredentialStatusList2017"},
  "refreshService": {"id": "https://example.edu/refresh/3732", "type": "ManualRefreshService2018"},
  "proof": {"type": "Ed25519Signature2018", "created": "2021-01-01T00:00:00Z",
            "jws": "eyJhbGciOiJFZERTQSJ9..c2ln",
            "proofPurpose": "assertionMethod",
            "verificationMethod": "https://example.edu/issuers/14#key-1"}
})";

// Neither the presentation nor its proof has an id, so both become blank nodes. Their labels are
// up to each engine, which is why the RDF results are compared in canonical form. The credential
// has an id and no proof of its own.
constexpr const char* kV1Presentation = R"({
  "@context": ["https://www.w3.org/2018/credentials/v1"],
  "type": ["VerifiablePresentation"],
  "holder": "did:example:ebfeb1f712ebc6f1c276e12ec21",
  "verifiableCredential": [{
    "@context": ["https://www.w3.org/2018/credentials/v1"],
    "id": "http://example.edu/credentials/1872",
    "type": ["VerifiableCredential"],
    "issuer": "https://example.edu/issuers/14",
    "issuanceDate": "2010-01-01T19:23:24Z",
    "credentialSubject": {"id": "did:example:ebfeb1f712ebc6f1c276e12ec21"}}],
  "proof": {"type": "Ed25519Signature2018", "created": "2021-01-02T00:00:00Z",
            "challenge": "99612b24", "jws": "eyJhbGciOiJFZERTQSJ9..c2ln",
            "proofPurpose": "authentication",
            "verificationMethod": "did:example:ebfeb1f712ebc6f1c276e12ec21#key-1"}
})";

// Each credential with its proof: graphs in a graph.
constexpr const char* kV1PresentationWithProofs = R"({
  "@context": ["https://www.w3.org/2018/credentials/v1"],
  "type": ["VerifiablePresentation"],
  "holder": "did:example:ebfeb1f712ebc6f1c276e12ec21",
  "verifiableCredential": [{
    "@context": ["https://www.w3.org/2018/credentials/v1"],
    "type": ["VerifiableCredential"],
    "issuer": "https://example.edu/issuers/14",
    "issuanceDate": "2010-01-01T19:23:24Z",
    "credentialSubject": {"id": "did:example:ebfeb1f712ebc6f1c276e12ec21"},
    "proof": {"type": "Ed25519Signature2018", "created": "2021-01-01T00:00:00Z",
              "jws": "eyJhbGciOiJFZERTQSJ9..YQ", "proofPurpose": "assertionMethod",
              "verificationMethod": "https://example.edu/issuers/14#key-1"}}, {
    "@context": ["https://www.w3.org/2018/credentials/v1"],
    "type": ["VerifiableCredential"],
    "issuer": "https://example.edu/issuers/15",
    "issuanceDate": "2011-01-01T19:23:24Z",
    "credentialSubject": {"id": "did:example:ebfeb1f712ebc6f1c276e12ec21"},
    "proof": {"type": "Ed25519Signature2018", "created": "2021-01-01T00:00:00Z",
              "jws": "eyJhbGciOiJFZERTQSJ9..Yg", "proofPurpose": "assertionMethod",
              "verificationMethod": "https://example.edu/issuers/15#key-1"}}],
  "proof": {"type": "Ed25519Signature2018", "created": "2021-01-02T00:00:00Z",
            "challenge": "99612b24", "jws": "eyJhbGciOiJFZERTQSJ9..Yw",
            "proofPurpose": "authentication",
            "verificationMethod": "did:example:ebfeb1f712ebc6f1c276e12ec21#key-1"}
})";

// "authentication" and "assertionMethod" refer by id to the key that "verificationMethod"
// describes, so one node is reached by three properties. The document has no top-level "type", so
// it is framed once, by the frame that matches every node.
constexpr const char* kDidDocument = R"({
  "@context": ["https://www.w3.org/ns/did/v1/",
               "https://w3id.org/security/suites/jws-2020/v1"],
  "id": "did:example:123",
  "controller": "did:example:123",
  "verificationMethod": [{"id": "did:example:123#key-0", "type": "JsonWebKey2020",
                          "controller": "did:example:123",
                          "publicKeyJwk": {"kty": "OKP", "crv": "Ed25519",
                                           "x": "VCpo2LMLhn6iWku8MKvSLg2ZAoC-nlOyPVQaO3FxVeQ"}}],
  "authentication": ["did:example:123#key-0"],
  "assertionMethod": ["did:example:123#key-0"],
  "service": [{"id": "did:example:123#linked-domain", "type": "LinkedDomains",
               "serviceEndpoint": "https://bar.example.com"}]
})";

// The name labels failures through SCOPED_TRACE. The text is parsed anew by each helper that uses
// it, so no test can see changes another made to a document.
struct Document {
  const char* name;
  const char* text;
};

// Their contexts are all embedded: these run in a clone alone.
const Document kEmbeddedContextDocuments[] = {
    {"v1 credential", kV1Credential},
    {"v1 presentation", kV1Presentation},
    {"v1 presentation with proofs", kV1PresentationWithProofs},
    {"DID document", kDidDocument},
};

// These need the credentials v2 context, read from the shared reference copy.
const Document kV2Documents[] = {
    {"v2 credential", kV2Credential},
    {"v2 presentation", kV2Presentation},
    {"v2 presentation, one context", kV2PresentationOneContext},
    {"v2 status list", kV2StatusList},
};

// Set during static initialization, so test_data::shared() runs before the tests start.
const fs::path kContexts = test_data::shared() / "contexts";
// Used both to open the file and in the skip message, so the message names the file that was
// looked for.
const char* const kCredentialsV2 = "credentials-v2.jsonld";

// Returns nullopt when the credentials v2 file can't be read, and the tests that need it then
// skip. The data-integrity context comes from the text above, so one file is enough. The keys must
// match the URLs that the documents write in "@context". Each call builds a new map, which the
// caller may extend.
std::optional<CallerContexts> v2_contexts() {
  auto v2 = test_files::read_json(kContexts / kCredentialsV2);
  if (!v2) return std::nullopt;
  return CallerContexts{
      {"https://www.w3.org/ns/credentials/v2", *v2},
      {"https://w3id.org/security/data-integrity/v2", parse_text(kDataIntegrityV2)}};
}

// Both engines are given these same options, so their results can be compared as plain strings.
Json nquads_options() { return {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}}; }

// Runs each document through the second engine and checks the results against each other, with no
// stored output to keep up to date. A context that is not embedded must be in contexts. A failed
// ASSERT returns from here, so the documents after it are not run; a failed EXPECT lets the loop
// go on.
void every_operation_on_the_second_engine(std::span<const Document> documents,
                                          const CallerContexts& contexts) {
  const Json options = Json::object();
  for (const auto& d : documents) {
    SCOPED_TRACE(d.name);
    const Json doc = parse_text(d.text);
    auto expanded = expand_v2(doc, options, contexts);
    ASSERT_TRUE(expanded.ok()) << expanded.error().message;
    // Success alone proves little: JSON-LD expansion drops keys that no context defines, so a
    // document can expand without error to nothing.
    EXPECT_FALSE(expanded->empty());
    // Compacts with the document's own context. The result is expanded again below with no other
    // context supplied, so it has to carry one that gives back the same terms, types and
    // containers.
    auto compacted = compact_v2(doc, doc["@context"], options, contexts);
    ASSERT_TRUE(compacted.ok()) << compacted.error().message;
    auto again = expand_v2(*compacted, options, contexts);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_TRUE(json::strict_equal(*again, *expanded))
        << "compacted: " << json::to_string(*compacted) << "\nexpanded: " << json::to_string(*again)
        << "\nexpected: " << json::to_string(*expanded);
    // Flattening is checked for success only; its output is not compared with anything.
    auto flattened = flatten_v2(doc, doc["@context"], options, contexts);
    EXPECT_TRUE(flattened.ok()) << flattened.error().message;
    auto quads = to_rdf_v2(doc, options, contexts);
    ASSERT_TRUE(quads.ok()) << quads.error().message;
    EXPECT_FALSE(quads->empty());
    // The reference for the framing checks below. Canonical labels make it independent of the
    // blank node names that framing may change.
    auto canonical = canonize_v2(doc, nquads_options(), contexts);
    ASSERT_TRUE(canonical.ok()) << canonical.error().message;
    // Framed natively by a frame every node matches, and by one for its
    // type, the output reads back as the document, graph names included.
    jsonld::Session session(contexts);
    // Starts with one frame that holds nothing but the context; a second is added if the document
    // has a type.
    std::vector<Json> frames(1, Json::object());
    frames[0]["@context"] = doc["@context"];
    if (const Json* type = json::member(doc, "type")) {
      // Copies the first frame, context included, and the copy then gets the type. The type
      // pointer refers into doc, so growing the vector doesn't invalidate it.
      frames.push_back(frames[0]);
      // Takes one type even when there are several: ["VerifiableCredential",
      // "ExampleAlumniCredential"] gives "VerifiableCredential", while a plain string such as
      // "VerifiablePresentation" is used as it is.
      frames.back()["type"] = type->is_array() ? type->front() : *type;
    }
    for (const Json& frame : frames) {
      // The frames of a document share one session, so the second must give a full result whatever
      // the first left there.
      auto framed = frame_native(doc, frame, options, session);
      ASSERT_TRUE(framed.ok()) << framed.error().message;
      auto read_back = canonize_v2(*framed, nquads_options(), contexts);
      ASSERT_TRUE(read_back.ok()) << read_back.error().message;
      // Framing may nest nodes differently from the source, so the two are compared as RDF and not
      // as JSON. A node or quad that is lost, or put in another graph, shows up as a difference.
      EXPECT_EQ(*read_back, *canonical)
          << json::to_string(frame) << "\n  framed: " << json::to_string(*framed);
    }
  }
}

// Gives the same documents and contexts to both engines and requires equal expansion, canonical
// N-Quads and compaction. The first engine takes the contexts through a session, the second takes
// them directly. As above, a failed ASSERT ends the run for the documents that remain.
void engines_agree(std::span<const Document> documents, const CallerContexts& contexts) {
  const Json options = Json::object();
  for (const auto& d : documents) {
    SCOPED_TRACE(d.name);
    const Json doc = parse_text(d.text);
    // One session per document serves all three calls to the first engine, so expansion,
    // canonization and compaction work from the same contexts.
    jsonld::Session session(contexts);
    auto first = jsonld::expand(doc, options, session);
    ASSERT_TRUE(first.ok()) << first.error().display();
    auto second = expand_v2(doc, options, contexts);
    ASSERT_TRUE(second.ok()) << second.error().message;
    // Compared as JSON before any conversion to RDF, so this also catches differences that leave
    // the quads unchanged.
    EXPECT_TRUE(json::strict_equal(*first, *second))
        << "first:  " << json::to_string(*first) << "\nsecond: " << json::to_string(*second);

    auto first_nquads = jsonld::canonize_v1(doc, nquads_options(), session);
    ASSERT_TRUE(first_nquads.ok()) << first_nquads.error().display();
    auto second_nquads = canonize_v2(doc, nquads_options(), contexts);
    ASSERT_TRUE(second_nquads.ok()) << second_nquads.error().message;
    // Plain string equality is enough: RDFC-1.0 fixes both the blank node labels and the order of
    // the quads.
    EXPECT_EQ(*first_nquads, *second_nquads);

    // The same compacted form; the context member's shape may differ.
    auto first_compacted = jsonld::compact(doc, doc["@context"], options, session);
    ASSERT_TRUE(first_compacted.ok()) << first_compacted.error().display();
    auto second_compacted = compact_v2(doc, doc["@context"], options, contexts);
    ASSERT_TRUE(second_compacted.ok()) << second_compacted.error().message;
    // Removed from both results before the comparison, so what is left to compare is the terms,
    // values and nesting each engine chose.
    first_compacted->erase("@context");
    second_compacted->erase("@context");
    EXPECT_TRUE(json::strict_equal(*first_compacted, *second_compacted))
        << "first:  " << json::to_string(*first_compacted)
        << "\nsecond: " << json::to_string(*second_compacted);
  }
}

// The empty map supplies no contexts, so these documents must resolve through the embedded ones.
// Unlike the credentials v2 tests below, this one has nothing to skip for.
TEST(CredentialDocuments, EveryOperationOnTheSecondEngine) {
  every_operation_on_the_second_engine(kEmbeddedContextDocuments, {});
}

TEST(CredentialDocuments, EnginesAgree) { engines_agree(kEmbeddedContextDocuments, {}); }

TEST(CredentialDocuments, EveryOperationOnTheSecondEngineOverCredentialsV2) {
  auto contexts = v2_contexts();
  // GTEST_SKIP returns from the test, so the optional is not dereferenced when it is empty.
  if (!contexts) GTEST_SKIP() << test_data::not_found(kContexts, kCredentialsV2);
  every_operation_on_the_second_engine(kV2Documents, *contexts);
}

TEST(CredentialDocuments, EnginesAgreeOverCredentialsV2) {
  auto contexts = v2_contexts();
  if (!contexts) GTEST_SKIP() << test_data::not_found(kContexts, kCredentialsV2);
  engines_agree(kV2Documents, *contexts);
}

// The W3C bbs-2023 credentials (credentials v2, one with the citizenship
// context, one signed): every operation on both engines, the same results.
TEST(CredentialDocuments, PublishedVectorsOnBothEngines) {
  const fs::path vectors = test_data::suite("bbs-2023/w3c-vc-di-bbs");
  // Without the vectors or one of the context files the test skips. Once the directory is there, a
  // document that can't be read is a failure, through the ASSERT in the loop.
  if (!fs::is_directory(vectors)) GTEST_SKIP() << test_data::not_found(vectors);
  auto contexts = v2_contexts();
  if (!contexts) GTEST_SKIP() << test_data::not_found(kContexts, kCredentialsV2);
  // Added to this test's own map before the sessions are built from it, so both engines can
  // resolve the citizenship context.
  auto citizenship = test_files::read_json(kContexts / "citizenship-v4rc1.jsonld");
  if (!citizenship) GTEST_SKIP() << test_data::not_found(kContexts, "citizenship-v4rc1.jsonld");
  (*contexts)["https://w3id.org/citizenship/v4rc1"] = *citizenship;
  const Json options = Json::object();
  for (const char* name : {"windDoc.json", "prCredUnsigned.json", "addSignedSDBase.json"}) {
    SCOPED_TRACE(name);
    auto doc = test_files::read_json(vectors / name);
    ASSERT_TRUE(doc);
    jsonld::Session session(*contexts);
    // Both engines canonize the document as it was read, and the strings must match. The first
    // engine's session is new for each document, so nothing carries over between them.
    auto first = jsonld::canonize_v1(*doc, nquads_options(), session);
    ASSERT_TRUE(first.ok()) << first.error().display();
    auto second = canonize_v2(*doc, nquads_options(), *contexts);
    ASSERT_TRUE(second.ok()) << second.error().message;
    EXPECT_EQ(*first, *second);
    auto expanded = expand_v2(*doc, options, *contexts);
    ASSERT_TRUE(expanded.ok()) << expanded.error().message;
    auto compacted = compact_v2(*doc, (*doc)["@context"], options, *contexts);
    ASSERT_TRUE(compacted.ok()) << compacted.error().message;
    // The same round trip as for the documents above: the compacted form, read through the context
    // it carries, must expand to what the original did.
    auto again = expand_v2(*compacted, options, *contexts);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_TRUE(json::strict_equal(*again, *expanded)) << json::to_string(*compacted);
    EXPECT_TRUE(flatten_v2(*doc, (*doc)["@context"], options, *contexts).ok());
  }
}

}  // namespace
}  // namespace quorv::jsonld_v2
