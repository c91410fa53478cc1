#pragma once
// The issuer of the proof-suite tests: a BBS+ key pair from a fixed seed, its
// key and controller documents; and the typical credential it signs.

#include <cstdint>
#include <string>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"
#include "schemes/bbs_plus/keys.hpp"
#include "test_data.hpp"
#include "util/codecs.hpp"

namespace quorv::jsonld::signatures::fixtures {

inline constexpr const char* kKeyId = "did:example:issuer#key-1";
inline constexpr const char* kController = "did:example:issuer";

inline json::Json credential() { return test_data::own_json("credential.jsonld"); }

struct Issuer {
  explicit Issuer(uint8_t seed)
      : keys(bbs_signatures::generate_bls12381_g2_key_pair(ByteView(Bytes(32, seed))).value()) {}

  bbs_signatures::BlsKeyPair keys;

  json::Json key_document(const char* id = kKeyId) const {
    return {{"@context", "https://w3id.org/security/v2"},
            {"id", id},
            {"type", "Bls12381G2Key2020"},
            {"controller", kController},
            {"publicKeyBase58", codec::base58_encode(*keys.public_key)}};
  }
  // The key document and the controller that lists it for assertions.
  document_loader::DocumentMap documents() const {
    document_loader::DocumentMap m;
    m[kKeyId] = key_document();
    m[kController] = {{"@context", "https://www.w3.org/ns/did/v1"},
                      {"id", kController},
                      {"assertionMethod", json::Json::array({kKeyId})}};
    return m;
  }
  Bls12381G2KeyPair key_pair() const {
    return key_pair_from_options(KeyPairOptions{kKeyId, kController,
                                                codec::base58_encode(*keys.secret_key),
                                                codec::base58_encode(*keys.public_key)})
        .value();
  }
};

}  // namespace quorv::jsonld::signatures::fixtures
