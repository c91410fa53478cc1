/*
 * Verifies the BBS+ linked-data fixtures through the signature suites and hands each outcome to
 * the caller's check function as an empty string or a reason. Two document maps, one for the
 * upstream fixtures and one for the did:key ones, are built first; each check opens its own
 * Session over one of them. Single signatures and derived proofs come first, split off their
 * documents and judged one at a time, then whole documents through the driver, and last new
 * derivations. The closures capture local variables by reference, so the check function must run
 * them before it returns.
 */
#include "bbs2020_suite_checks.hpp"

#include <algorithm>

#include "proofs/bbs_2020/statements.hpp"
#include "proofs/bbs_2020/suite_statements.hpp"
#include "proofs/framework/drivers.hpp"
#include "proofs/framework/jsonld_services.hpp"
#include "proofs/framework/proof_node.hpp"
#include "vectors.hpp"

namespace quorv::bbs_test {
namespace {

namespace sig = jsonld::signatures;
using jsonld::Session;

struct Publisher {
  document_loader::DocumentMap documents;
};

// A file that cannot be read becomes JSON null here; no error is reported at this point.
json::Json file(const std::string& suite, const std::string& rel) {
  auto v = read_json_file(suite + "/" + rel);
  return v ? *v : json::Json(nullptr);
}

document_loader::DocumentMap upstream_documents(const std::string& suite) {
  const std::string base = "upstream/jsonld-signatures-bbs/tooling/documentLoader/";
  document_loader::DocumentMap m;
  m["https://schema.org"] = file(suite, base + "contexts/schemaOrg.json");
  m["http://schema.org/"] = file(suite, base + "contexts/schemaOrg.json");
  m["https://w3id.org/security/v3-unstable"] = file(suite, base + "contexts/v3_unstable.json");
  m["https://w3id.org/citizenship/v1"] = file(suite, base + "contexts/citizen_vocab.json");
  m["https://www.w3.org/2018/credentials/v1"] =
      file(suite, base + "contexts/credential_vocab.json");
  m["did:example:489398593#test"] = file(suite, base + "data/did_example_489398593_test.json");
  m["did:example:489398593"] = file(suite, base + "data/did_example_489398593.json");
  return m;
}

document_loader::DocumentMap did_key_documents(const std::string& suite) {
  document_loader::DocumentMap m;
  m["https://w3id.org/security/suites/bls12381-2020/v1"] =
      file(suite, "upstream/ldp-bbs2020/contexts/v1/index.json");
  json::Json key = file(suite,
                        "upstream/did-key.js/packages/did-key-bls12381/src/__tests__/"
                        "BbsBlsSignature2020/__fixtures__/key-0.json");
  // The fixture holds the private key as well; it is taken out before the key is published under
  // its id.
  json::swap_remove(key, "privateKeyBase58");
  const std::string id = key["id"], controller = key["controller"];
  m[id] = key;
  // The controller document is the test's own: a DID document listing the key
  // for both relationships the fixtures use.
  json::Json did = json::Json::object();
  did["@context"] = "https://www.w3.org/ns/did/v1";
  did["id"] = controller;
  did["assertionMethod"] = json::Json::array({id});
  did["authentication"] = json::Json::array({id});
  m[controller] = did;
  return m;
}

// "path (member)" -> the file's member (or the whole file).
json::Json source_document(const std::string& suite, const std::string& source) {
  // With "a/1.json (derivedProof)" the space is at 8: the path is the first 8 characters, and the
  // member starts at 10 and runs for 23 - 8 - 3 = 12 characters, which leaves off the closing
  // bracket.
  auto space = source.find(" (");
  if (space == std::string::npos) {
    json::Json whole = file(suite, source);
    // Without a named member the signedDocument is preferred, and a file that has none is taken to
    // be the document itself.
    return whole.contains("signedDocument") ? whole["signedDocument"] : whole;
  }
  json::Json whole = file(suite, source.substr(0, space));
  std::string member = source.substr(space + 2, source.size() - space - 3);
  return whole.contains(member) ? whole[member] : json::Json(nullptr);
}

// "x-y-2" gives 2. An id that does not end in a number makes std::stoul throw; both callers run it
// inside a check, where the exception can be reported as a failure.
size_t trailing_index(const std::string& id) { return std::stoul(id.substr(id.rfind('-') + 1)); }

// Order counts, since the statements are the signed messages in sequence. Equal sizes in the
// reason, such as "(24 vs 24)", mean that a text or the order differs.
std::string compare(const std::vector<std::string>& got, const json::Json& expected) {
  auto want = expected.get<std::vector<std::string>>();
  if (got == want) return "";
  return "statements differ (" + std::to_string(got.size()) + " vs " + std::to_string(want.size()) +
         ")";
}

}  // namespace

void suite_checks(const std::string& suite, const json::Json& byte_level, const CheckFn& check) {
  const auto upstream = upstream_documents(suite);
  const auto did_key = did_key_documents(suite);
  // Ids starting with "fixture-" are resolved against the upstream contexts and keys, the rest
  // against the did:key ones.
  auto documents_for = [&](const std::string& id) -> const document_loader::DocumentMap& {
    return id.rfind("fixture-", 0) == 0 ? upstream : did_key;
  };

  for (const auto& s : byte_level["signatures"]) {
    const std::string id = s["id"];
    check("suite verify_proof " + id, [&]() -> std::string {
      Session session(documents_for(id));
      auto split = sig::split_proofs(source_document(suite, s["source"]));
      // Only ids with "-source-" carry a proof number at the end; for the others the first proof
      // is meant.
      size_t n = id.find("-source-") == std::string::npos ? 0 : trailing_index(id);
      if (n >= split.proofs.size()) return "no such proof";
      const json::Json& proof = split.proofs[n];
      auto suite_value = sig::BbsBlsSignature2020::make_default();
      // The statements are compared before the signature is verified, even for entries expected to
      // be invalid, so a canonicalization difference is reported as such and not as a bad
      // signature.
      auto statements = suite_value.create_verify_data(split.document, proof, session);
      if (!statements) return statements.error().display();
      if (std::string why = compare(*statements, s["messages"]); !why.empty()) return why;
      auto result = suite_value.verify_proof(proof, split.document, session);
      const bool valid = s["expected"] == "valid";
      // When a valid entry was refused, the error says why; a result without an error here means
      // that an invalid one verified.
      if (result.verified != valid) return result.error.value_or("verified");
      return "";
    });
  }
  for (const auto& p : byte_level["proofs"]) {
    const std::string id = p["id"];
    check("suite derived verify " + id, [&]() -> std::string {
      Session session(documents_for(id));
      auto split = sig::split_proofs(source_document(suite, p["source"]));
      // The numbering differs from the signatures above: here the "fixture-" ids end in the
      // proof's index and the did:key ones use the first proof.
      size_t n = id.rfind("fixture-", 0) == 0 ? trailing_index(id) : 0;
      if (n >= split.proofs.size()) return "no such proof";
      const json::Json& proof = split.proofs[n];
      // The purpose asked for is copied from the proof, empty if it names none, whereas the
      // whole-document checks below fix it to assertionMethod.
      sig::ProofPurpose purpose{std::nullopt, proof.value("proofPurpose", ""), std::nullopt};
      auto result = sig::verify_derived_proof(proof, split.document, purpose, session);
      const bool valid = p["expected"] == "valid";
      if (result.verified != valid) return result.error.value_or("verified");
      return "";
    });
  }

  // Whole documents through the verify driver, with the "assertionMethod" purpose.
  struct Whole {
    std::string id, path;
    bool upstream;
    // An empty text means that the document must not verify, whatever the error; any other text
    // must be matched exactly.
    std::optional<std::string> error;  // nothing: verified
  };
  const std::string m = "upstream/jsonld-signatures-bbs/__fixtures__/BbsBlsSignature2020/";
  const std::string t = "upstream/did-key.js/packages/did-key-bls12381/src/__tests__/";
  std::vector<Whole> wholes;
  // The expected outcome is read from the fixture's result.valid; anything but true asks for a
  // refusal without naming the error.
  for (int i = 1; i <= 5; ++i) {
    json::Json f = file(suite, m + "proofs/" + std::to_string(i) + ".json");
    wholes.push_back(
        {"proofs/" + std::to_string(i),
         m + "proofs/" + std::to_string(i) + ".json (signedDocument)", true,
         f["result"]["valid"] == true ? std::nullopt : std::optional<std::string>("")});
  }
  for (int i = 1; i <= 6; ++i) {
    json::Json f = file(suite, m + "derivedProofs/" + std::to_string(i) + ".json");
    wholes.push_back(
        {"derivedProofs/" + std::to_string(i),
         m + "derivedProofs/" + std::to_string(i) + ".json (derivedProof)", true,
         f["result"]["valid"] == true ? std::nullopt : std::optional<std::string>("")});
  }
  wholes.push_back({"did-key vc", t + "BbsBlsSignature2020/__fixtures__/verifiableCredential.json",
                    false, std::nullopt});
  wholes.push_back({"did-key derived vc",
                    t + "BbsBlsSignatureProof2020/__fixtures__/derivedCredential.json", false,
                    std::nullopt});
  for (const char* vp : {"BbsBlsSignature2020/__fixtures__/verifiablePresentation.json",
                         "BbsBlsSignatureProof2020/__fixtures__/verifiablePresentation.json"})
    wholes.push_back({std::string("did-key vp ") + vp, t + vp, false,
                      std::optional<std::string>("No proof could be verified")});
  for (const auto& w : wholes) {
    check("verify_derived_proofs " + w.id, [&]() -> std::string {
      Session session(w.upstream ? upstream : did_key);
      auto r = sig::verify_derived_proofs(source_document(suite, w.path),
                                          sig::ProofPurpose::assertion_method(), session);
      // An error from the driver fails the check even where a refusal is expected: the refusal has
      // to arrive as a result with verified false.
      if (!r) return r.error().display();
      if (!w.error) return r->verified ? "" : r->error.value_or("not verified");
      if (r->verified) return "verified";
      if (!w.error->empty() && r->error != *w.error) return "error " + r->error.value_or("");
      return "";
    });
  }

  // Deriving again from the fixtures' signed documents and frames gives their
  // derived documents, statement for statement, and the new proofs verify.
  for (int i = 1; i <= 4; ++i) {
    check("derive derivedProofs/" + std::to_string(i), [&]() -> std::string {
      json::Json f = file(suite, m + "derivedProofs/" + std::to_string(i) + ".json");
      Session session(upstream);
      auto derived = sig::derive_signature_proof(f["signedDocument"], f["revealDocument"],
                                                 std::nullopt, session);
      if (!derived) return derived.error().display();
      // Ours names blank nodes by their signed labels where theirs writes placeholder IRIs.
      auto ours = sig::document_statements(sig::split_proofs(*derived).document, session, true);
      auto theirs =
          sig::document_statements(sig::split_proofs(f["derivedProof"]).document, session, true);
      if (!ours || !theirs) return "statements do not canonicalize";
      if (*ours != *theirs) return "derived statements differ";
      // Equal statements say nothing about the new proof, so that is verified separately.
      auto r = sig::verify_derived_proofs(*derived, sig::ProofPurpose::assertion_method(), session);
      if (!r) return r.error().display();
      return r->verified ? "" : r->error.value_or("not verified");
    });
  }
  // No published result is compared here; the derived credential only has to verify.
  check("derive did-key frame", [&]() -> std::string {
    Session session(did_key);
    json::Json vc =
        file(suite, t + "BbsBlsSignatureProof2020/__fixtures__/verifiableCredential.json");
    json::Json frame = file(suite, t + "BbsBlsSignatureProof2020/__fixtures__/frame.json");
    auto derived = sig::derive_signature_proof(vc, frame, std::nullopt, session);
    if (!derived) return derived.error().display();
    auto r = sig::verify_derived_proofs(*derived, sig::ProofPurpose::assertion_method(), session);
    if (!r) return r.error().display();
    return r->verified ? "" : r->error.value_or("not verified");
  });
}

}  // namespace quorv::bbs_test
