/*
 * Reads key pairs from base58 options or from a verification method, and signs and verifies with
 * them through the byte-level BBS+ calls. Both readers end in the same strict decoder, so a key
 * that is present has its exact size. Signing needs the private key and verifying the public one;
 * each operation checks for its own key and wraps lower-level errors as key-pair errors.
 */
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_pair.hpp"

#include "crypto/ossl.hpp"
#include "schemes/bbs_plus/curve.hpp"

namespace quorv::jsonld::signatures {
namespace {

// An absent text is a success without a key; only a text that is present can fail. The callers
// that need the key report its absence themselves.
SigResult<std::optional<Bytes>> decode_key(const std::optional<std::string>& text,
                                           std::string_view field, size_t size) {
  if (!text) return std::optional<Bytes>();
  // The decoder is quadratic in the text; a text longer than the key's size
  // can take is refused unread.
  const size_t limit = base58_length_limit(size);
  if (text->size() > limit)
    return make_err(SignatureError::key_pair(
        std::string(field) + " is " + std::to_string(text->size()) + " characters long; a " +
        std::to_string(size) + "-byte key takes at most " + std::to_string(limit)));
  auto bytes = codec::base58_decode(*text);
  if (!bytes)
    return make_err(
        SignatureError::key_pair("failed to decode bs58 string. error: " + bytes.error()));
  if (bytes->size() != size) {
    // The bytes may be most of a mistyped secret key, so they are wiped before the error path
    // releases them.
    crypto::cleanse(*bytes);
    return make_err(SignatureError::key_pair(std::string(field) + " decodes to " +
                                             std::to_string(bytes->size()) + " bytes; a key has " +
                                             std::to_string(size)));
  }
  return std::optional<Bytes>(std::move(bytes).value());
}

}  // namespace

// Adding 999 before the division rounds up: 32 bytes give 44711 / 1000 = 44 characters, and 96
// bytes give 132135 / 1000 = 132. Rounding down could refuse a valid key.
size_t base58_length_limit(size_t bytes) {
  // log(256) / log(58) = 1.36565..., rounded up; a leading zero byte is one '1'.
  return (bytes * 1366 + 999) / 1000;
}

SigResult<Bls12381G2KeyPair> key_pair_from_options(const std::optional<KeyPairOptions>& options,
                                                   std::string_view field_prefix) {
  Bls12381G2KeyPair out;
  if (!options) return out;
  out.id = options->id;
  out.controller = options->controller;
  const std::string prefix(field_prefix);
  // The private key is decoded first, so its error is the one reported when both texts are bad.
  out.private_key = QUORV_TRY(decode_key(options->private_key_base58, prefix + "privateKeyBase58",
                                         bbs_signatures::kScalarSize));
  out.public_key = QUORV_TRY(decode_key(options->public_key_base58, prefix + "publicKeyBase58",
                                        bbs_signatures::kG2CompressedSize));
  return out;
}

SigResult<Bytes> key_pair_public_key(const Bls12381G2KeyPair& key_pair) {
  if (!key_pair.public_key)
    return make_err(SignatureError::key_pair("key_pair.public_key missing"));
  return *key_pair.public_key;
}

SigResult<Bls12381G2KeyPair> key_pair_from_verification_method(const json::Json& method) {
  // A member that is not a string counts as absent, and so does every member of a method that is
  // not an object. For the key this becomes the error below; a bad id or controller is silently
  // left out.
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
  // This is a second copy of the secret, made for the call. It is wiped before the result is
  // examined, so success and failure both clear it, while the caller's key pair stays usable.
  bbs_signatures::BlsKeyPair bytes{key_pair.public_key, key_pair.private_key};
  auto signature = bbs_signatures::bls_sign(bytes, messages);
  if (bytes.secret_key) crypto::cleanse(*bytes.secret_key);
  if (!signature)
    return make_err(SignatureError::key_pair("bls_signed failed: " + signature.error().display()));
  return std::move(signature).value();
}

// Callers must check two levels: an error means that verification could not be carried out, while
// false is a verdict on the signature. verify_proof in holder_bound.cpp turns the latter into
// InvalidSignature.
SigResult<bool> key_pair_verify(const Bls12381G2KeyPair& key_pair,
                                bbs_signatures::Messages messages, ByteView signature,
                                size_t secret_messages) {
  if (!key_pair.public_key)
    return make_err(SignatureError::key_pair("key.public_key is required for verify"));
  auto verified =
      bbs_signatures::bls_verify(*key_pair.public_key, messages, signature, secret_messages);
  if (!verified)
    return make_err(SignatureError::key_pair("bls_verify failed: " + verified.error().display()));
  return *verified;
}

}  // namespace quorv::jsonld::signatures
