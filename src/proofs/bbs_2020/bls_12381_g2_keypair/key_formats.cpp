/*
 * Converts BLS12-381 G2 keys between raw bytes and the text forms in which they arrive from
 * outside. Base58 text passes through one bounded decoder, which the lenient option reader, the
 * fingerprint functions and the base58 entry point share. Fingerprints are built in a single place
 * and taken apart in two: one compares against a known key, the other makes a key pair. The JWK
 * helpers stand apart and keep a length bound of their own.
 */
#include "proofs/bbs_2020/bls_12381_g2_keypair/key_formats.hpp"

#include <algorithm>
#include <cstdio>

#include "schemes/bbs_plus/curve.hpp"

namespace quorv::jsonld::signatures {
namespace {

// The two bytes are one variable-length integer: 0xEB has its high bit set, so a second byte
// follows, and 0x6B + (0x01 << 7) is 0xEB again.
constexpr uint8_t kPrefix0 = 0xEB;
constexpr uint8_t kPrefix1 = 0x01;

// Drops the decoder's error text, so a caller can't tell a bad key from an absent one. The decoded
// length is not compared with the key size either; decode_key in key_pair.cpp is the strict
// counterpart.
std::optional<Bytes> lenient_key(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  auto bytes = bounded_base58_decode(*text);
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
}

}  // namespace

Bls12381G2KeyPair key_pair_from_options_lenient(const std::optional<KeyPairOptions>& options) {
  Bls12381G2KeyPair out;
  if (!options) return out;
  out.id = options->id;
  out.controller = options->controller;
  out.private_key = lenient_key(options->private_key_base58);
  out.public_key = lenient_key(options->public_key_base58);
  return out;
}

Result<Bytes, std::string> bounded_base58_decode(std::string_view text) {
  // For 4096 bytes the limit is (4096 * 1366 + 999) / 1000 = 5595 characters. The test must come
  // before the decoding, since the decoding is the cost it bounds.
  const size_t limit = base58_length_limit(kMaxOutsideKeyBytes);
  if (text.size() > limit)
    return make_err("text of " + std::to_string(text.size()) + " characters is longer than " +
                    std::to_string(limit));
  return codec::base58_decode(text);
}

// The leading "z" is the multibase sign for base58. The key's length is not checked here, so any
// bytes get a fingerprint.
std::string fingerprint_of_key(ByteView public_key) {
  Bytes prefixed{kPrefix0, kPrefix1};
  prefixed.insert(prefixed.end(), public_key.begin(), public_key.end());
  return "z" + codec::base58_encode(prefixed);
}

Result<std::string, std::string> fingerprint_from_public_key(std::string_view public_key_base58) {
  auto key = bounded_base58_decode(public_key_base58);
  if (!key) return make_err("failed to decode public_key_base58 value. error: " + key.error());
  return fingerprint_of_key(*key);
}

// Success is always true: a mismatch comes back as an error, not as false. The fingerprint is
// checked and decoded before the key is looked at, so a malformed fingerprint is reported even
// when the key is missing.
Result<bool, std::string> verify_fingerprint(std::string_view fingerprint,
                                             const std::optional<Bytes>& public_key) {
  if (fingerprint.empty()) return make_err(std::string("fingerprint string is empty"));
  if (fingerprint.front() != 'z')
    return make_err(std::string("`fingerprint` must be a multibase encoded string."));
  auto bytes = bounded_base58_decode(fingerprint.substr(1));
  if (!bytes) return make_err("failed to decode bs58 value: error: " + bytes.error());
  if (!public_key) return make_err(std::string("public key buffer is missing"));
  const Bytes& b = *bytes;
  // The size tests stand before the reads they protect: two bytes must exist before the prefix is
  // compared, and the lengths must agree before std::equal walks both ranges.
  bool match = b.size() >= 2 && b[0] == kPrefix0 && b[1] == kPrefix1 &&
               b.size() == public_key->size() + 2 &&
               std::equal(public_key->begin(), public_key->end(), b.begin() + 2);
  if (!match) return make_err(std::string("The fingerprint does not match the public key"));
  return true;
}

Result<Bls12381G2KeyPair, std::string> key_pair_from_fingerprint(
    std::string_view fingerprint, std::optional<std::string> id,
    std::optional<std::string> controller) {
  if (fingerprint.empty()) return make_err(std::string("fingerprint string is empty"));
  if (fingerprint.front() != 'z')
    return make_err(
        "Unsupported fingerprint type: expected first character to be `z` indicating base58 "
        "encoding, received " +
        std::string(fingerprint.substr(0, 1)));
  auto bytes = bounded_base58_decode(fingerprint.substr(1));
  if (!bytes)
    return make_err("failed to decode bs58 fingerprint to bytes. error: " + bytes.error());
  const Bytes& b = *bytes;
  constexpr size_t kKey = bbs_signatures::kG2CompressedSize;
  // An exact length of 98 bytes, 96 for the key and 2 for the prefix, also makes the reads of b[0]
  // and b[1] below valid.
  if (b.size() != kKey + 2)
    return make_err("Unsupported public key length: expected `$" + std::to_string(kKey) +
                    "` received " + std::to_string(b.size()));
  if (b[0] != kPrefix0)
    return make_err("Unsupported public key identifier: expected second character to be " +
                    std::to_string(kPrefix0) + " indicating BLS12381G2 key pair, received  " +
                    std::to_string(b[0]));
  if (b[1] != kPrefix1)
    return make_err("Missing variable integer trailing byte: expected third character to be " +
                    std::to_string(kPrefix1) + " indicating BLS12381G2 key pair, received  " +
                    std::to_string(b[1]));
  Bls12381G2KeyPair out;
  out.public_key = Bytes(b.begin() + 2, b.end());
  // The fingerprint is encoded afresh from the decoded key, and both defaults are built from it.
  // An id or controller given by the caller is taken as it is.
  std::string own = fingerprint_of_key(*out.public_key);
  out.controller = controller ? std::move(controller) : "did:key:" + own;
  out.id = id ? std::move(id) : "#" + own;
  return out;
}

Result<Bytes, std::string> jwk_member_bytes(std::string_view text) {
  // The decoder refuses "="; a canonical padding tail is dropped first.
  size_t pad = 0;
  while (pad < text.size() && pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
  const size_t body = text.size() - pad;
  // Only a tail that completes a group of four is dropped: a 32-byte value is 43 characters plus
  // one "=", and 43 % 4 is 3. Any other "=" stays in the text for the decoder to refuse.
  if ((pad == 1 && body % 4 == 3) || (pad == 2 && body % 4 == 2)) text = text.substr(0, body);
  // The bound is the unpadded length of 4096 bytes: (16384 + 2) / 3 = 5462 characters.
  if (text.size() > (kMaxOutsideKeyBytes * 4 + 2) / 3)
    return make_err("failed to decode base64 url_safe. error text of " +
                    std::to_string(text.size()) + " characters is too long for a key");
  auto bytes = codec::base64url_decode(text);
  if (!bytes) return make_err("failed to decode base64 url_safe. error " + bytes.error());
  return std::move(bytes).value();
}

// Names are compared exactly, including case. The G1 names get their own message because the curve
// is known but cannot serve a G2 key pair.
Result<bool, std::string> check_jwk_curve(std::string_view crv) {
  if (crv == "Bls12381G2" || crv == "BLS12381_G2") return true;
  if (crv == "Bls12381G1" || crv == "BLS12381_G1")
    return make_err("curve value: " + std::string(crv) + " not allowed");
  return make_err("no matching BlsNamedCurve for value: " + std::string(crv));
}

}  // namespace quorv::jsonld::signatures
