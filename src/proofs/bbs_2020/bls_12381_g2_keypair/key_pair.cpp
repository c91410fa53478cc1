#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"

#include "crypto/ossl.hpp"

namespace quorv::jsonld::signatures {
namespace {

std::optional<Bytes> decode_key(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto bytes = codec::base58_decode(*text);
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
}

}  // namespace

Bls12381G2KeyPair key_pair_from_options(const std::optional<KeyPairOptions>& options) {
  Bls12381G2KeyPair out;
  if (!options) return out;
  out.id = options->id;
  out.controller = options->controller;
  out.private_key = decode_key(options->private_key_base58);
  out.public_key = decode_key(options->public_key_base58);
  return out;
}

SigResult<Bytes> key_pair_public_key(const Bls12381G2KeyPair& key_pair) {
  if (!key_pair.public_key)
    return make_err(SignatureError::key_pair("key_pair.public_key missing"));
  return *key_pair.public_key;
}

SigResult<Bls12381G2KeyPair> key_pair_from_verification_method(const json::Json& method) {
  auto text = [&](const char* name) -> std::optional<std::string> {
    if (!method.is_object()) return std::nullopt;
    auto it = method.find(name);
    if (it == method.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  auto key = text("publicKeyBase58");
  if (!key) return make_err(SignatureError::other("Verification method missing publicKeyBase58"));
  return key_pair_from_options(KeyPairOptions{text("id"), text("controller"), std::nullopt, key});
}

SigResult<Bytes> key_pair_sign(const Bls12381G2KeyPair& key_pair,
                               bbs_signatures::Messages messages) {
  if (!key_pair.private_key)
    return make_err(SignatureError::key_pair("No private key to sign with."));
  bbs_signatures::BlsKeyPair bytes{key_pair.public_key, key_pair.private_key};
  auto signature = bbs_signatures::bls_sign(bytes, messages);
  if (bytes.secret_key) crypto::cleanse(*bytes.secret_key);
  if (!signature)
    return make_err(SignatureError::key_pair("bls_signed failed: " + signature.error().display()));
  return std::move(signature).value();
}

SigResult<bool> key_pair_verify(const Bls12381G2KeyPair& key_pair,
                                bbs_signatures::Messages messages, ByteView signature) {
  if (!key_pair.public_key)
    return make_err(SignatureError::key_pair("key.public_key is required for verify"));
  auto verified = bbs_signatures::bls_verify(*key_pair.public_key, messages, signature);
  if (!verified)
    return make_err(SignatureError::key_pair("bls_verify failed: " + verified.error().display()));
  return *verified;
}

}  // namespace quorv::jsonld::signatures
