// The main job, end to end: load contexts through a document loader (embedded,
// so no network), parse a DID URL, expand a credential on both engines,
// canonicalize it under both settings of the engine switch, frame it on both
// engines, then bbs-2023: the issuer's base proof, the holder's derived proof
// disclosing one claim, and the verifier's check of that derived proof.
#include <cstdlib>
#include <iostream>
#include <string>

#include "did_resolver/did_url.hpp"
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "proofs/bbs_2023/bbs_2023.hpp"

namespace dl = quorv::document_loader;

int main() {
  // The caller's own context, laid over the embedded ones.
  dl::DocumentMap mine;
  mine["https://example.test/contexts/badge/v1"] =
      quorv::json::Json::parse(R"({"@context":{"Badge":"https://example.test/vocab#Badge"}})");
  quorv::jsonld::Session session(std::move(mine));
  dl::DocumentLoader& loader = session.loader();

  for (const char* url :
       {"https://www.w3.org/2018/credentials/v1", "https://w3id.org/security/bbs/v1",
        "https://example.test/contexts/badge/v1", "did:example:123"}) {
    auto remote = loader.load_document(url);
    if (!remote) {
      std::cerr << remote.error().display() << "\n";
      return 1;
    }
    const auto& doc = remote->at("document");
    std::cout << "loaded " << remote->at("documentUrl").get<std::string>() << ": ";
    if (doc.contains("@context") && doc.at("@context").is_object()) {
      std::cout << doc.at("@context").size() << " context entries";
    } else {
      std::cout << quorv::json::to_string(doc);
    }
    std::cout << "\n";
  }

  // An uncached schema under the maker's prefix is refused, never fetched.
  auto refused = loader.load_document(std::string(dl::kMakerSchemaPrefix) + "unknown.json");
  if (!refused) std::cout << "expected refusal: " << refused.error().display() << "\n";

  auto did = quorv::did_resolver::parse_did_url(
      "did:example:123456789abcdefghi;service=agent/path?query=1#key-1");
  if (!did) {
    std::cerr << "not a DID URL\n";
    return 1;
  }
  std::cout << "DID " << did->did << "\n  method " << did->method << "\n  id " << did->id;
  if (did->params) {
    for (const auto& [name, value] : *did->params)
      std::cout << "\n  param " << name << "=" << value;
  }
  if (did->path) std::cout << "\n  path " << *did->path;
  if (did->query) std::cout << "\n  query " << *did->query;
  if (did->fragment) std::cout << "\n  fragment " << *did->fragment;
  std::cout << "\n";

  // Expand a credential; every context it names is embedded.
  auto credential = quorv::json::parse(R"({
    "@context": ["https://www.w3.org/2018/credentials/v1", "https://w3id.org/citizenship/v1"],
    "type": ["VerifiableCredential", "PermanentResidentCard"],
    "issuer": "did:example:issuer7f3a21",
    "issuanceDate": "2019-12-03T12:19:52Z",
    "credentialSubject": {
      "id": "did:example:holder5c9e04",
      "type": ["PermanentResident", "Person"],
      "givenName": "MARA",
      "familyName": "OKONJO",
      "birthDate": "1958-07-17"
    }
  })");
  // The front: options read once into a JsonLdOptions, the engine named
  // (or left to the switch with Engine::Auto).
  namespace ld = quorv::jsonld;
  auto expanded = ld::operations::expand(*credential, {}, session, ld::Engine::First);
  if (!expanded) {
    std::cerr << expanded.error().display() << "\n";
    return 1;
  }
  std::cout << "expanded credential: " << quorv::json::to_string(*expanded) << "\n";
  // The same credential on the second engine, which never fetches: both
  // engines give the same expanded document.
  auto second = ld::operations::expand(*credential, {}, session, ld::Engine::Second);
  if (!second) {
    std::cerr << second.error().message() << "\n";
    return 1;
  }
  std::cout << "second engine "
            << (quorv::json::strict_equal(*expanded, *second) ? "agrees" : "DIFFERS") << "\n";
  if (!quorv::json::strict_equal(*expanded, *second)) return 1;

  // Canonical N-Quads with the engine switch unset (second engine) and "0"
  // (first engine): the same text.
  const quorv::json::Json canonize_options = {{"algorithm", "RDFC-1.0"},
                                              {"format", "application/n-quads"}};
  std::string canonical[2];
  for (int i = 0; i < 2; ++i) {
    if (i == 0)
      unsetenv("ZORVANEK_JSONLD_V2");
    else
      setenv("ZORVANEK_JSONLD_V2", "0", 1);
    auto text =
        ld::operations::canonize(*credential, ld::read_jsonld_options(canonize_options), session);
    if (!text) {
      std::cerr << text.error().display() << "\n";
      return 1;
    }
    canonical[i] = std::move(*text);
  }
  unsetenv("ZORVANEK_JSONLD_V2");
  std::cout << "canonical N-Quads:\n" << canonical[0];
  std::cout << "with ZORVANEK_JSONLD_V2=0 "
            << (canonical[0] == canonical[1] ? "identical" : "DIFFERENT") << "\n";
  if (canonical[0] != canonical[1]) return 1;

  // Compact the expanded credential back against its own context.
  ld::JsonLdOptions compact_options;
  compact_options.skip_expansion = true;
  auto compacted = ld::operations::compact(*expanded, credential->at("@context"), compact_options,
                                           session, ld::Engine::First);
  if (!compacted) {
    std::cerr << compacted.error().display() << "\n";
    return 1;
  }
  std::cout << "compacted credential: " << quorv::json::to_string(*compacted) << "\n";

  // Frame it: the credential at the top, its subject embedded, in the
  // frame's own context.
  auto frame = quorv::json::parse(R"({
    "@context": ["https://www.w3.org/2018/credentials/v1", "https://w3id.org/citizenship/v1"],
    "type": "VerifiableCredential",
    "credentialSubject": {}
  })");
  auto framed = ld::operations::frame(*credential, *frame, {}, session, ld::Engine::First);
  if (!framed) {
    std::cerr << framed.error().display() << "\n";
    return 1;
  }
  std::cout << "framed credential: " << quorv::json::to_string(*framed) << "\n";
  // The same frame on the second engine's native framing.
  auto native = ld::operations::frame(*credential, *frame, {}, session, ld::Engine::Second);
  if (!native) {
    std::cerr << native.error().display() << "\n";
    return 1;
  }
  std::cout << "framed natively: " << quorv::json::to_string(*native) << "\n";

  // bbs-2023: the issuer signs with /issuer mandatory, the holder discloses the
  // given name only, the verifier checks the reveal document with the issuer's key.
  namespace bbs = quorv::bbs_2023;
  bbs::SignOptions sign;
  sign.document = *credential;
  sign.secret_key = "66d36e118832af4c5e28b2dfe1b9577857e57b042a33e06bdea37b811ed09ee0";
  sign.public_key =
      "a4ef1afa3da575496f122b9b78b8c24761531a8a093206ae7c45b80759c168ba4f7a260f9c3367b6c019b467784"
      "1104b10665edbe70ba3ebe7d9cfbffbf71eb016f70abfbb163317f372697dc63efd21fc55764f63926a8f02eaea"
      "325a2a888f";
  sign.mandatory_pointers = {"/issuer"};
  const std::string public_key = sign.public_key;
  auto signed_doc = bbs::create_base_proof(std::move(sign), session);
  if (!signed_doc) {
    std::cerr << signed_doc.error().display() << "\n";
    return 1;
  }
  bbs::DeriveOptions derive;
  derive.document = *signed_doc;
  derive.selective_pointers = {"/credentialSubject/givenName"};
  auto derived = bbs::create_derived_proof(std::move(derive), session);
  if (!derived) {
    std::cerr << derived.error().display() << "\n";
    return 1;
  }
  std::cout << "derived credential: " << quorv::json::to_string((*derived)["credentialSubject"])
            << "\n";
  bbs::VerifyOptions verify;
  verify.document = *derived;
  verify.public_key = public_key;
  auto verified = bbs::verify_bbs_2023_proof(std::move(verify), session);
  if (!verified || !verified->verified) {
    std::cerr << "derived proof does not verify\n";
    return 1;
  }
  std::cout << "bbs-2023 derived proof verified with the issuer's public key\n";
  return 0;
}
