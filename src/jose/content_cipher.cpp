/*
 * Seals and opens one message with a content key, by AES-GCM or by AES-CBC paired with an HMAC
 * tag. Small selectors turn the algorithm into a key-size index that picks the OpenSSL cipher, the
 * hash and the lengths, so both directions agree on them. Decryption differs by mode: CBC compares
 * the tag before it decrypts, while GCM learns the verdict only at its final step and wipes its
 * output when that fails. Key and IV lengths must be right beforehand, because OpenSSL gets the
 * key as a bare pointer.
 */
#include "jose/content_cipher.hpp"

#include <openssl/crypto.h>

#include "crypto/ossl.hpp"

namespace quorv::jose {
namespace {

using Enc = JoseContentEncryption;
using crypto::openssl_error;

bool is_gcm(Enc e) { return e == Enc::A128gcm || e == Enc::A192gcm || e == Enc::A256gcm; }

// The index 0, 1 or 2 stands for AES-128, AES-192 or AES-256 and subscripts the tables below. An
// algorithm added to the enum without a case here would land in the 256-bit group.
int size_index(Enc e) {
  switch (e) {
    case Enc::A128gcm:
    case Enc::A128cbcHs256:
      return 0;
    case Enc::A192gcm:
    case Enc::A192cbcHs384:
      return 1;
    default:
      return 2;
  }
}

const EVP_CIPHER* gcm_cipher(Enc e) {
  const EVP_CIPHER* c[] = {EVP_aes_128_gcm(), EVP_aes_192_gcm(), EVP_aes_256_gcm()};
  return c[size_index(e)];
}
const EVP_CIPHER* cbc_cipher(Enc e) {
  const EVP_CIPHER* c[] = {EVP_aes_128_cbc(), EVP_aes_192_cbc(), EVP_aes_256_cbc()};
  return c[size_index(e)];
}
const char* cbc_mac(Enc e) {
  const char* m[] = {"SHA256", "SHA384", "SHA512"};
  return m[size_index(e)];
}

// HMAC over AAD || IV || ciphertext || AL, cut to half (RFC 7518 section 5.2.2.1).
Bytes cbc_tag(Enc e, ByteView mac_key, ByteView iv, ByteView ciphertext, ByteView aad) {
  Bytes input(aad.begin(), aad.end());
  input.insert(input.end(), iv.begin(), iv.end());
  input.insert(input.end(), ciphertext.begin(), ciphertext.end());
  uint64_t bits = static_cast<uint64_t>(aad.size()) * 8;
  // AL is the AAD length in bits as eight big-endian bytes: an AAD of 51 bytes gives 408, or
  // 0x198, so the last two bytes pushed are 01 and 98.
  for (int i = 7; i >= 0; --i) input.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  Bytes mac = crypto::hmac(cbc_mac(e), mac_key, input);
  // The MAC key is as long as half the hash output, so its size is the cut: with SHA256, 32 bytes
  // become 16.
  mac.resize(mac_key.size());
  return mac;
}

// The cipher's last block after the `done` bytes already written, then `out`
// cut to the whole output. False when the final step fails (out is kept).
bool finish_into(EVP_CIPHER_CTX* ctx, Bytes& out, int done) {
  int len = 0;
  // CBC encryption writes its padded last block here: for 20 plaintext bytes the update wrote 16
  // and this adds 16, so the output is cut to 32. GCM adds nothing.
  if (EVP_CipherFinal_ex(ctx, out.data() + done, &len) != 1) return false;
  out.resize(static_cast<std::size_t>(done + len));
  return true;
}

}  // namespace

std::size_t content_key_length(Enc e) {
  // GCM needs 16, 24 or 32 bytes; CBC needs 32, 48 or 64, as its key holds a MAC half and an AES
  // half.
  return is_gcm(e) ? 16 + 8 * size_index(e) : 32 + 16 * size_index(e);
}
std::size_t content_iv_length(Enc e) { return is_gcm(e) ? 12 : 16; }

Result<Sealed, std::string> content_encrypt(Enc e, ByteView key, ByteView iv, ByteView plaintext,
                                            ByteView aad) {
  crypto::CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return make_err(openssl_error());
  Sealed out;
  // The slack covers CBC padding, which adds 1 to 16 bytes; finish_into trims the rest.
  out.ciphertext.resize(plaintext.size() + 32);
  int len = 0;
  if (is_gcm(e)) {
    // The cipher is set first and the key and IV in a second call, because the IV length must be
    // fixed before the IV is read. A null output pointer marks the AAD update. The plaintext
    // update then overwrites len, so finish_into receives the ciphertext count alone.
    if (EVP_EncryptInit_ex(ctx.get(), gcm_cipher(e), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()),
                            nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), iv.data()) != 1 ||
        (!aad.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &len, aad.data(),
                                           static_cast<int>(aad.size())) != 1) ||
        EVP_EncryptUpdate(ctx.get(), out.ciphertext.data(), &len, plaintext.data(),
                          static_cast<int>(plaintext.size())) != 1)
      return make_err("Invalid JWE format: " + openssl_error());
    if (!finish_into(ctx.get(), out.ciphertext, len))
      return make_err("Invalid JWE format: " + openssl_error());
    out.tag.resize(16);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, 16, out.tag.data()) != 1)
      return make_err("Invalid JWE format: " + openssl_error());
    return out;
  }
  std::size_t half = key.size() / 2;
  ByteView mac_key = key.subspan(0, half), enc_key = key.subspan(half);
  if (EVP_EncryptInit_ex(ctx.get(), cbc_cipher(e), nullptr, enc_key.data(), iv.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out.ciphertext.data(), &len, plaintext.data(),
                        static_cast<int>(plaintext.size())) != 1)
    return make_err("Invalid JWE format: " + openssl_error());
  if (!finish_into(ctx.get(), out.ciphertext, len))
    return make_err("Invalid JWE format: " + openssl_error());
  out.tag = cbc_tag(e, mac_key, iv, out.ciphertext, aad);
  return out;
}

Result<Bytes, std::string> content_decrypt(Enc e, ByteView key, ByteView iv, ByteView ciphertext,
                                           ByteView aad, std::optional<ByteView> tag) {
  if (!tag)
    return make_err(std::string(is_gcm(e) ? "Invalid JWE format: " : "Invalid signature: ") +
                    "A tag value is required.");
  crypto::CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return make_err(openssl_error());
  Bytes out(ciphertext.size() + 32);
  int len = 0;
  if (is_gcm(e)) {
    // A shortened tag would weaken authentication: only the full tag is accepted.
    if (tag->size() != 16)
      return make_err(std::string("Invalid signature: The tag doesn't match."));
    Bytes t(tag->begin(), tag->end());
    // The received tag must be set before the final step, which does the comparison.
    if (EVP_DecryptInit_ex(ctx.get(), gcm_cipher(e), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(iv.size()),
                            nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), iv.data()) != 1 ||
        (!aad.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &len, aad.data(),
                                           static_cast<int>(aad.size())) != 1) ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &len, ciphertext.data(),
                          static_cast<int>(ciphertext.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, t.data()) != 1)
      return make_err("Invalid JWE format: " + openssl_error());
    if (!finish_into(ctx.get(), out, len)) {
      // The update has already written plaintext that is not yet authenticated. On failure
      // finish_into leaves the buffer at full size, so the wipe covers everything written.
      crypto::cleanse(out);
      return make_err("Invalid signature: " + openssl_error("AES-GCM authentication failed"));
    }
    return out;
  }
  std::size_t half = key.size() / 2;
  ByteView mac_key = key.subspan(0, half), enc_key = key.subspan(half);
  Bytes expected = cbc_tag(e, mac_key, iv, ciphertext, aad);
  // Sizes are compared first because CRYPTO_memcmp reads expected.size() bytes from both sides.
  // Its running time does not show where the bytes differ.
  if (expected.size() != tag->size() ||
      CRYPTO_memcmp(expected.data(), tag->data(), expected.size()) != 0)
    return make_err(std::string("Invalid signature: The tag doesn't match."));
  // Decryption starts only once the tag has matched, so altered ciphertext is refused before its
  // padding is looked at.
  if (EVP_DecryptInit_ex(ctx.get(), cbc_cipher(e), nullptr, enc_key.data(), iv.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out.data(), &len, ciphertext.data(),
                        static_cast<int>(ciphertext.size())) != 1)
    return make_err("Invalid JWE format: " + openssl_error());
  if (!finish_into(ctx.get(), out, len)) {
    crypto::cleanse(out);
    return make_err("Invalid JWE format: " + openssl_error("bad padding"));
  }
  return out;
}

}  // namespace quorv::jose
