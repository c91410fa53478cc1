// The EC_KEY functions are deprecated in OpenSSL 3 but kept; they are the way
// to sign with a group built once.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "jose/ec_signing.hpp"

#include <openssl/ec.h>
#include <openssl/ecdsa.h>

#include "jose/key_cache.hpp"

namespace quorv::jose {

void EcKeyFree::operator()(ec_key_st* key) const { EC_KEY_free(key); }

Result<EcSigningKey, std::string> ec_signing_key(const EcCurve& curve, ByteView d) {
  if (d.size() > curve.size || d.empty())
    return make_err(std::string("invalid EC private key length"));
  const EC_GROUP* group = curve_group(curve.nid);
  crypto::BnPtr priv = crypto::bn_from_bytes(d);
  EcSigningKey key(EC_KEY_new());
  // EC_KEY_set_group copies the group, so the cached one stays untouched and can serve the next
  // key.
  if (group == nullptr || !priv || !key || EC_KEY_set_group(key.get(), group) != 1)
    return make_err(crypto::openssl_error());
  if (BN_is_zero(priv.get()) || BN_cmp(priv.get(), EC_GROUP_get0_order(group)) >= 0)
    return make_err(std::string("invalid EC private key"));
  if (EC_KEY_set_private_key(key.get(), priv.get()) != 1) return make_err(crypto::openssl_error());
  // The key object holds its own copy of the scalar, so this one can be zeroed.
  BN_clear(priv.get());
  return key;
}

// As numbers, r and s vary in length, so each is written at a fixed width: with a size of 32 the
// result has 64 bytes, r in 0 to 31 and s in 32 to 63.
Result<Bytes, std::string> ecdsa_sign_digest(ec_key_st* key, ByteView digest, std::size_t size) {
  ECDSA_SIG* sig = ECDSA_do_sign(digest.data(), static_cast<int>(digest.size()), key);
  if (sig == nullptr) return make_err(crypto::openssl_error());
  const BIGNUM *r = nullptr, *s = nullptr;
  // r and s are borrowed from sig, so both must be converted before sig is freed.
  ECDSA_SIG_get0(sig, &r, &s);
  Bytes out = crypto::bn_to_bytes(r, size);
  Bytes sb = crypto::bn_to_bytes(s, size);
  out.insert(out.end(), sb.begin(), sb.end());
  ECDSA_SIG_free(sig);
  return out;
}

}  // namespace quorv::jose
