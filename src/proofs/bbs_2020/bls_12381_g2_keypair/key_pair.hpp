#pragma once
// The key-pair record of the linked-data suites, with its signer and verifier
// over the byte-level BBS+ operations.

#include <optional>
#include <span>
#include <string>

#include "json/json.hpp"
#include "proofs/framework/signature_error.hpp"
#include "schemes/bbs_plus/sign.hpp"

namespace quorv::jsonld::signatures {

struct KeyPairOptions {
  std::optional<std::string> id;
  std::optional<std::string> controller;
  std::optional<std::string> private_key_base58;
  std::optional<std::string> public_key_base58;
};

struct Bls12381G2KeyPair {
  std::string type = "Bls12381G2Key2020";
  std::optional<std::string> id;
  std::optional<std::string> controller;
  std::optional<Bytes> private_key;
  std::optional<Bytes> public_key;
};

// Keys have fixed sizes (32-byte secret, 96-byte compressed G2 public key): a
// text longer than its key's size allows, one that is not base58, or one that
// decodes to another size is refused, naming the field (`field_prefix` then
// "privateKeyBase58" / "publicKeyBase58").
SigResult<Bls12381G2KeyPair> key_pair_from_options(const std::optional<KeyPairOptions>& options,
                                                   std::string_view field_prefix = "");

// The most base58 characters that `bytes` bytes can take.
size_t base58_length_limit(size_t bytes);

SigResult<Bytes> key_pair_public_key(const Bls12381G2KeyPair& key_pair);

// "publicKeyBase58" (required string), "id" and "controller" when strings.
SigResult<Bls12381G2KeyPair> key_pair_from_verification_method(const json::Json& method);

SigResult<Bytes> key_pair_sign(const Bls12381G2KeyPair& key_pair,
                               bbs_signatures::Messages messages);
// The first `secret_messages` messages are the caller's secrets (a holder's blinded ones).
SigResult<bool> key_pair_verify(const Bls12381G2KeyPair& key_pair,
                                bbs_signatures::Messages messages, ByteView signature,
                                size_t secret_messages = 0);

}  // namespace quorv::jsonld::signatures
