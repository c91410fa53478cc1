// BBS+ 2020 end to end on the typical credential: make an issuer key, sign the
// credential, derive a credential that shows only part of the subject, and
// verify both. The key documents are the caller's own (no network).
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "proofs/framework/drivers.hpp"
#include "schemes/bbs_plus/keys.hpp"

namespace sig = quorv::jsonld::signatures;
using quorv::json::Json;

int main() {
  std::ifstream in(QUORV_DATA_DIR "/credential.jsonld");
  std::stringstream text;
  text << in.rdbuf();
  // The stream is never tested on its own. A missing file leaves the text empty, and empty text is
  // not JSON, so the parse result is the one check needed.
  auto credential = quorv::json::parse(text.str());
  if (!credential) {
    std::cerr << QUORV_DATA_DIR "/credential.jsonld not found\n";
    return 1;
  }
  // Parentheses matter here: they give 32 bytes of value 42, while braces would give a list of two
  // bytes. The seed is constant, so key generation starts from the same input on each run.
  std::vector<uint8_t> seed(32, 42);
  auto keys = quorv::bbs_signatures::generate_bls12381_g2_key_pair(quorv::ByteView(seed)).value();
  // The issuer must be a plain string, not an object with an id. The key id extends it, so
  // "did:example:a" gives "did:example:a#key-1", and controller has to be declared first.
  const std::string controller = (*credential)["issuer"], key_id = controller + "#key-1";
  const std::string pk = quorv::codec::base58_encode(*keys.public_key);
  quorv::document_loader::DocumentMap documents;
  documents[key_id] = {{"@context", "https://w3id.org/security/v2"},
                       {"id", key_id},
                       {"type", "Bls12381G2Key2020"},
                       {"controller", controller},
                       {"publicKeyBase58", pk}};
  // The key document names its controller, and the controller lists the key under assertionMethod.
  // That is the purpose passed to sign and to both verifications below, so the two ids and this
  // member must stay in step.
  documents[controller] = {{"@context", "https://www.w3.org/ns/did/v1"},
                           {"id", controller},
                           {"assertionMethod", Json::array({key_id})}};

  quorv::jsonld::Session session(documents);
  auto key_pair = sig::key_pair_from_options(
                      sig::KeyPairOptions{key_id, controller,
                                          quorv::codec::base58_encode(*keys.secret_key), pk})
                      .value();
  sig::BbsBlsSignature2020 suite(key_pair, std::nullopt, std::nullopt);
  auto signed_doc = sig::sign(*credential, suite, sig::ProofPurpose::assertion_method(), session);
  if (!signed_doc) {
    std::cerr << "sign: " << signed_doc.error().display() << "\n";
    return 1;
  }
  std::cout << "signed proof: " << quorv::json::to_string((*signed_doc)["proof"]) << "\n";

  // givenName and birthCountry are defined under the subject's type: the
  // frame states it, else the terms expand to nothing and select nothing.
  Json frame = {{"@context", (*credential)["@context"]},
                {"type", (*credential)["type"]},
                {"credentialSubject",
                 {{"@explicit", true},
                  {"type", (*credential)["credentialSubject"]["type"]},
                  {"givenName", Json::object()},
                  {"birthCountry", Json::object()}}}};
  // Derivation starts from the signed document, not from the bare credential, because it needs the
  // issuer's proof.
  auto derived = sig::derive_signature_proof(*signed_doc, frame, std::nullopt, session);
  if (!derived) {
    std::cerr << "derive: " << derived.error().display() << "\n";
    return 1;
  }
  std::cout << "derived subject: " << quorv::json::to_string((*derived)["credentialSubject"])
            << "\n";
  // The table holds pointers into the two results, which outlive the loop, so neither document is
  // copied.
  const std::pair<const char*, const Json*> to_verify[] = {
      {"signed credential (BbsBlsSignature2020)", &*signed_doc},
      {"derived credential (BbsBlsSignatureProof2020)", &*derived}};

  bool all = true;
  for (const auto& [what, doc] : to_verify) {
    auto r = sig::verify_derived_proofs(*doc, sig::ProofPurpose::assertion_method(), session);
    // An empty result means the check could not be carried out, and verified == false means it ran
    // and said no. Both count as a failure.
    bool ok = r && r->verified;
    // The loop goes on after a failure so that both outcomes are printed; one failure is enough to
    // make the exit code 1.
    all = all && ok;
    std::cout << what << " verified: " << (ok ? "true" : "false");
    if (r && r->error) std::cout << " (" << *r->error << ")";
    std::cout << "\n";
  }
  return all ? 0 : 1;
}
