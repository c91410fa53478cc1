/*
 * Wraps OpenSSL's random, digest, MAC, wiping and big-number calls so that results come back in
 * buffers of the right size. random_bytes reports a failure with the queued error text, while sha2
 * and hmac return an empty buffer.
 */
#include "crypto/ossl.hpp"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/rand.h>

namespace quorv::crypto {

std::string openssl_error(const char* fallback) {
  std::string out;
  unsigned long code;
  // Each call removes the oldest entry, so a later failure does not report these errors again.
  while ((code = ERR_get_error()) != 0) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    if (!out.empty()) out += "; ";
    out += buf;
  }
  return out.empty() ? std::string(fallback) : out;
}

Result<Bytes, std::string> random_bytes(std::size_t n) {
  Bytes out(n);
  if (n > 0 && RAND_bytes(out.data(), static_cast<int>(n)) != 1) return make_err(openssl_error());
  return out;
}

Bytes sha2(const char* md_name, ByteView data) {
  // Sized for the largest digest, then cut to the length written, such as 32 octets for SHA256.
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  const EVP_MD* md = EVP_get_digestbyname(md_name);
  if (md == nullptr || EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1)
    return {};
  out.resize(len);
  return out;
}

Bytes hmac(const char* md_name, ByteView key, ByteView data) {
  Bytes out(EVP_MAX_MD_SIZE);
  std::size_t len = 0;
  static const unsigned char kEmpty = 0;
  // OpenSSL reads a null key as no key given, so an empty key needs a real pointer with length
  // zero.
  if (EVP_Q_mac(nullptr, "HMAC", nullptr, md_name, nullptr, key.empty() ? &kEmpty : key.data(),
                key.size(), data.data(), data.size(), out.data(), out.size(), &len) == nullptr)
    return {};
  out.resize(len);
  return out;
}

void cleanse(Bytes& bytes) {
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}
void cleanse(std::string& text) {
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
}

BnPtr bn_from_bytes(ByteView big_endian) {
  return BnPtr(BN_bin2bn(big_endian.data(), static_cast<int>(big_endian.size()), nullptr));
}

Bytes bn_to_bytes(const BIGNUM* bn, std::size_t width) {
  std::size_t n = static_cast<std::size_t>(BN_num_bytes(bn));
  // A 31-octet number with width 32 gains one leading zero; a 33-octet one keeps all 33.
  Bytes out(std::max(n, width));
  BN_bn2binpad(bn, out.data(), static_cast<int>(out.size()));
  return out;
}

}  // namespace quorv::crypto
