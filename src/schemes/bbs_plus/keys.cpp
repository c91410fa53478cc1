/*
 * Derives a BBS+ key pair from a seed or from fresh random bytes. The input key material goes
 * through HKDF to 48 bytes, which are reduced mod r to the secret x, and the public key is
 * computed from x. The same seed therefore gives the same pair. Buffers that held secret values
 * are overwritten once they have been used.
 */
#include "schemes/bbs_plus/keys.hpp"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "crypto/random.hpp"
#include "schemes/bbs_plus/curve.hpp"

namespace quorv::bbs_signatures {
namespace {

constexpr std::string_view kSalt = "BLS-SIG-KEYGEN-SALT-";
constexpr size_t kMinIkm = 32;

std::array<uint8_t, 48> hkdf_sha256(ByteView ikm) {
  std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr),
                                                        EVP_KDF_free);
  if (!kdf) throw std::runtime_error("HKDF unavailable");
  std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> ctx(EVP_KDF_CTX_new(kdf.get()),
                                                                EVP_KDF_CTX_free);
  Bytes input(ikm.begin(), ikm.end());
  // KeyGen hashes IKM with one zero byte appended, so a copy is extended and the caller's bytes
  // stay as they are.
  input.push_back(0);
  // The output length as two big-endian bytes: 0x0030 = 48, which must match the size of okm.
  uint8_t info[2] = {0x00, 0x30};
  char digest[] = "SHA256";
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, input.data(), input.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(kSalt.data()),
                                        kSalt.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, info, sizeof info),
      OSSL_PARAM_construct_end()};
  std::array<uint8_t, 48> okm{};
  int rc = EVP_KDF_derive(ctx.get(), okm.data(), okm.size(), params);
  // Clearing comes before the status check, so this buffer is also wiped when the derivation
  // fails.
  OPENSSL_cleanse(input.data(), input.size());
  if (rc != 1) throw std::runtime_error("HKDF failed");
  return okm;
}

}  // namespace

BbsResult<BlsKeyPair> generate_bls12381_g2_key_pair(std::optional<ByteView> seed) {
  Bytes ikm;
  if (seed) {
    // A 31-byte seed is refused and a 32-byte one accepted; longer seeds are used whole.
    if (seed->size() < kMinIkm) return make_err(BbsError::error("IKM must be at least 32 bytes"));
    ikm.assign(seed->begin(), seed->end());
  } else {
    ikm.resize(32);
    if (!crypto::random_bytes(ikm)) return make_err(BbsError::error("system RNG failed"));
  }
  auto okm = hkdf_sha256(ikm);
  OPENSSL_cleanse(ikm.data(), ikm.size());
  // 48 bytes rather than 32 keep x close to uniform after the reduction.
  Scalar x = Scalar::reduce_be(okm.data(), okm.size());
  OPENSSL_cleanse(okm.data(), okm.size());

  blst_scalar k = x.to_blst();
  blst_p2 w;
  blst_sk_to_pk_in_g2(&w, &k);
  OPENSSL_cleanse(&k, sizeof k);
  BlsKeyPair out;
  std::array<uint8_t, 96> pk{};
  blst_p2_compress(pk.data(), &w);
  out.public_key = Bytes(pk.begin(), pk.end());
  auto sk = x.to_be();
  out.secret_key = Bytes(sk.begin(), sk.end());
  OPENSSL_cleanse(sk.data(), sk.size());
  wipe(x);
  return out;
}

}  // namespace quorv::bbs_signatures
