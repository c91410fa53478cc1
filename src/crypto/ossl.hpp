#pragma once
// Small RAII and helper layer over OpenSSL 3 (EVP) for the JOSE code.

#include <cstddef>
#include <memory>
#include <string>

#include <openssl/bn.h>
#include <openssl/evp.h>

#include "util/codecs.hpp"
#include "util/result.hpp"

namespace quorv::crypto {

struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
};
struct BnFree {
  void operator()(BIGNUM* p) const { BN_clear_free(p); }
};

using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;
using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;
using BnPtr = std::unique_ptr<BIGNUM, BnFree>;

// OpenSSL's error queue as one text (emptied); a fallback when it is empty.
std::string openssl_error(const char* fallback = "OpenSSL operation failed");

// From OpenSSL's default random generator; aborts nothing, fails as a value.
Result<Bytes, std::string> random_bytes(std::size_t n);

// Digest by OpenSSL name ("SHA256", "SHA384", "SHA512", "SHA1").
Bytes sha2(const char* md_name, ByteView data);
Bytes hmac(const char* md_name, ByteView key, ByteView data);

// Wipes a byte buffer that held secret material.
void cleanse(Bytes& bytes);
void cleanse(std::string& text);

BnPtr bn_from_bytes(ByteView big_endian);
// Big-endian, left-padded with zeros to `width` (no padding when 0).
Bytes bn_to_bytes(const BIGNUM* bn, std::size_t width = 0);

}  // namespace quorv::crypto
