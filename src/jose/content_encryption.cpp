/*
 * Encrypts and decrypts one message with a key and IV that the caller supplies as hex. Both
 * directions decode the text inputs first, then resolve the algorithm name, check the key and IV
 * lengths against it and only then call the content cipher. This order decides which error is
 * reported when several inputs are bad. Decoded keys and plaintext are moved into holders that
 * wipe them when the function returns.
 */
#include "jose/content_encryption.hpp"

#include "crypto/ossl.hpp"
#include "jose/content_cipher.hpp"
#include "jose/names.hpp"
#include "util/codecs.hpp"

namespace quorv::jose {
namespace {

using Kind = JoseError::Kind;

// The key and IV lengths the algorithm needs, checked in that order.
Result<void, std::string> check_lengths(JoseContentEncryption enc, const Bytes& key,
                                        const Bytes& iv) {
  // The cipher reads as many key bytes as the algorithm needs from a bare pointer, so a shorter
  // buffer must be stopped here. A 16-byte key for A128cbcHs256, for example, is refused because
  // 32 are expected.
  if (key.size() != content_key_length(enc))
    return make_err("Expected Key length of " + std::to_string(content_key_length(enc)) +
                    ", received " + std::to_string(key.size()));
  if (iv.size() != content_iv_length(enc))
    return make_err("Expected IV length of " + std::to_string(content_iv_length(enc)) +
                    ", received " + std::to_string(iv.size()));
  return {};
}

// Ties the wipe to scope, so the many early returns below need no cleanup of their own.
struct Wiped {
  Bytes bytes;
  ~Wiped() { crypto::cleanse(bytes); }
};

}  // namespace

Result<RawCiphertext, JoseError> jose_encrypt(std::string enc_text, std::string key_hex,
                                              std::string iv_hex, std::string message_b64,
                                              std::string aad) {
  auto fail = [](std::string m) { return make_err(jose_error(Kind::Encrypt, std::move(m))); };
  auto key = codec::hex_decode(key_hex);
  // Wiped before the result is looked at, so the hex text is cleared also when decoding fails.
  crypto::cleanse(key_hex);
  if (!key.ok()) return fail("hex decode key string. error: " + key.error());
  Wiped k{std::move(*key)};
  auto iv = codec::hex_decode(iv_hex);
  if (!iv.ok()) return fail("hex decode iv string. error: " + iv.error());
  auto message = codec::base64_decode(message_b64);
  if (!message.ok()) return fail("base64 decode message string. error: " + message.error());
  Wiped m{std::move(*message)};
  // A bad name returns the parser's own error, without passing through fail.
  JoseContentEncryption enc = QUORV_TRY(parse_content_encryption(std::move(enc_text)));
  auto lengths = check_lengths(enc, k.bytes, *iv);
  if (!lengths.ok()) return fail(lengths.error());
  auto sealed = content_encrypt(enc, k.bytes, *iv, m.bytes, as_bytes(aad));
  if (!sealed.ok()) return fail(sealed.error());
  return RawCiphertext{codec::base64_encode(sealed->ciphertext), codec::base64_encode(sealed->tag)};
}

Result<std::string, JoseError> jose_decrypt(std::string enc_text, std::string key_hex,
                                            std::string iv_hex, std::string ciphertext_b64,
                                            std::string aad, std::optional<std::string> tag_b64) {
  auto fail = [](std::string m) { return make_err(jose_error(Kind::Decrypt, std::move(m))); };
  auto key = codec::hex_decode(key_hex);
  crypto::cleanse(key_hex);
  if (!key.ok()) return fail("hex decode key string. error: " + key.error());
  Wiped k{std::move(*key)};
  auto iv = codec::hex_decode(iv_hex);
  if (!iv.ok()) return fail("hex decode iv string. error: " + iv.error());
  auto ciphertext = codec::base64_decode(ciphertext_b64);
  if (!ciphertext.ok())
    return fail("failed base64 decode of encrypted_message. error " + ciphertext.error());
  // An absent tag is not refused here: it travels on as an empty optional, and content_decrypt
  // reports it after the lengths have been checked.
  std::optional<Bytes> tag;
  if (tag_b64) {
    auto t = codec::base64_decode(*tag_b64);
    if (!t.ok()) return fail("failed base64 decode of tag. error " + t.error());
    tag = std::move(*t);
  }
  JoseContentEncryption enc = QUORV_TRY(parse_content_encryption(std::move(enc_text)));
  auto lengths = check_lengths(enc, k.bytes, *iv);
  if (!lengths.ok()) return fail(lengths.error());
  std::optional<ByteView> tag_view;
  if (tag) tag_view = ByteView(*tag);
  auto plain = content_decrypt(enc, k.bytes, *iv, *ciphertext, as_bytes(aad), tag_view);
  if (!plain.ok()) return fail(plain.error());
  // Wipes the raw plaintext once its base64 text has been made.
  Wiped p{std::move(*plain)};
  return codec::base64_encode(p.bytes);
}

}  // namespace quorv::jose
