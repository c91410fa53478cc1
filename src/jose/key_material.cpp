/*
 * Converts raw key numbers and byte strings into OpenSSL EVP_PKEY objects and exports them again,
 * for EC, OKP and RSA keys. EC and RSA imports collect their values in a parameter builder and
 * finish in from_params, while OKP keys mostly use OpenSSL's raw-key calls. Public imports go
 * through cached_public_key under a string made from the key material, so that string must
 * identify a key without ambiguity. Private OKP imports use a separate record of checked pairs to
 * skip deriving the public half.
 */
#include "jose/key_material.hpp"

#include <array>

#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>
#include <openssl/param_build.h>

#include "jose/key_cache.hpp"

namespace quorv::jose {
namespace {

using crypto::openssl_error;
using crypto::PkeyCtxPtr;
using crypto::PkeyPtr;

// Each entry holds the JWK name, the OpenSSL group name, the NID and the byte width of one
// coordinate. The width is rounded up, so P-521 needs 66 bytes (521 / 8 = 65.1). find_ec_curve
// hands out pointers into this table, which is why it has static lifetime.
constexpr std::array<EcCurve, 4> kEcCurves = {{
    {"P-256", "prime256v1", NID_X9_62_prime256v1, 32},
    {"P-384", "secp384r1", NID_secp384r1, 48},
    {"P-521", "secp521r1", NID_secp521r1, 66},
    {"secp256k1", "secp256k1", NID_secp256k1, 32},
}};

// Deleters that let std::unique_ptr release OpenSSL objects on every return path.
struct BldFree {
  void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
};
struct ParamFree {
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
struct PointFree {
  void operator()(EC_POINT* p) const { EC_POINT_free(p); }
};

// Builds the key from everything pushed to bld; `selection` says whether that is a public key or a
// full pair. The builder stores references to big numbers and buffers until
// OSSL_PARAM_BLD_to_param runs, so callers must keep what they pushed alive through this call. The
// caller still owns bld.
Result<PkeyPtr, std::string> from_params(const char* type, int selection, OSSL_PARAM_BLD* bld) {
  std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(bld));
  PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr));
  EVP_PKEY* key = nullptr;
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &key, selection, params.get()) != 1)
    return make_err(openssl_error("invalid key parameters"));
  return PkeyPtr(key);
}

Result<void, std::string> public_check(EVP_PKEY* key) {
  PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  if (!ctx || EVP_PKEY_public_check_quick(ctx.get()) != 1)
    return make_err(openssl_error("invalid public key"));
  return {};
}

// Restores leading zero bytes up to a fixed width: a 31-byte coordinate at width 32 gains one. v
// must not be longer than width, because the unsigned subtraction would wrap around; ec_public_key
// checks this first.
Bytes left_pad(ByteView v, std::size_t width) {
  Bytes out(width - v.size(), 0);
  out.insert(out.end(), v.begin(), v.end());
  return out;
}

// Declared ahead of their definitions because the public functions below call them from lambdas.
Result<PkeyPtr, std::string> import_ec_public(const EcCurve& curve, const Bytes& pub);
Result<PkeyPtr, std::string> import_rsa_public(ByteView n, ByteView e);

}  // namespace

const EcCurve* find_ec_curve(std::string_view jwk_name) {
  for (const auto& c : kEcCurves)
    if (c.jwk_name == jwk_name) return &c;
  return nullptr;
}

Result<crypto::PkeyPtr, std::string> ec_private_key(const EcCurve& curve, ByteView d, ByteView x,
                                                    ByteView y) {
  // Shorter values are fine, since d is read as a big-endian number and missing leading zeros do
  // not change it.
  if (d.size() > curve.size || d.empty())
    return make_err(std::string("invalid EC private key length"));
  const EC_GROUP* group = curve_group(curve.nid);
  crypto::BnPtr priv = crypto::bn_from_bytes(d);
  if (group == nullptr || !priv) return make_err(openssl_error());
  const BIGNUM* order = EC_GROUP_get0_order(group);
  // A valid private scalar lies between 1 and order - 1. Zero would give the point at infinity,
  // and a value at or above the order would duplicate a smaller one.
  if (BN_is_zero(priv.get()) || BN_cmp(priv.get(), order) >= 0)
    return make_err(std::string("invalid EC private key"));
  // Uncompressed point: the byte 04, then x and y at full width, which makes 65 bytes for P-256
  // and 133 for P-521. The buffer starts zeroed, and the copies below rely on that for padding.
  Bytes pub_octets(1 + 2 * curve.size);
  if (!x.empty() && !y.empty() && x.size() <= curve.size && y.size() <= curve.size) {
    // The given public point saves a scalar multiplication.
    pub_octets[0] = 0x04;
    // Right-aligns each coordinate in its slot. On P-256 a 31-byte x starts at index 2 instead of
    // 1, and a full 32-byte y starts at index 33.
    std::copy(x.begin(), x.end(), pub_octets.begin() + 1 + (curve.size - x.size()));
    std::copy(y.begin(), y.end(), pub_octets.begin() + 1 + curve.size + (curve.size - y.size()));
  } else {
    // Taken when a coordinate is missing or too long: the public point is computed as d times the
    // group's generator.
    std::unique_ptr<EC_POINT, PointFree> pub(EC_POINT_new(group));
    if (!pub || EC_POINT_mul(group, pub.get(), priv.get(), nullptr, nullptr, nullptr) != 1)
      return make_err(openssl_error());
    if (EC_POINT_point2oct(group, pub.get(), POINT_CONVERSION_UNCOMPRESSED, pub_octets.data(),
                           pub_octets.size(), nullptr) != pub_octets.size())
      return make_err(openssl_error());
  }
  std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
  if (!bld ||
      OSSL_PARAM_BLD_push_utf8_string(bld.get(), OSSL_PKEY_PARAM_GROUP_NAME, curve.group, 0) != 1 ||
      OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_PRIV_KEY, priv.get()) != 1 ||
      OSSL_PARAM_BLD_push_octet_string(bld.get(), OSSL_PKEY_PARAM_PUB_KEY, pub_octets.data(),
                                       pub_octets.size()) != 1)
    return make_err(openssl_error());
  return from_params("EC", EVP_PKEY_KEYPAIR, bld.get());
}

Result<crypto::PkeyPtr, std::string> ec_public_key(const EcCurve& curve, ByteView x, ByteView y) {
  if (x.size() > curve.size || y.size() > curve.size)
    return make_err(std::string("invalid EC public key length"));
  // Padding comes before the cache lookup, so a coordinate sent with or without its leading zeros
  // ends up as the same point and the same cache key. The import is passed as a lambda and costs
  // nothing until cached_public_key calls it.
  Bytes pub{0x04};
  Bytes px = left_pad(x, curve.size), py = left_pad(y, curve.size);
  pub.insert(pub.end(), px.begin(), px.end());
  pub.insert(pub.end(), py.begin(), py.end());
  return cached_public_key(std::string(curve.group) + ":" + std::string(as_text(pub)),
                           [&] { return import_ec_public(curve, pub); });
}

namespace {
Result<PkeyPtr, std::string> import_ec_public(const EcCurve& curve, const Bytes& pub) {
  std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
  if (!bld ||
      OSSL_PARAM_BLD_push_utf8_string(bld.get(), OSSL_PKEY_PARAM_GROUP_NAME, curve.group, 0) != 1 ||
      OSSL_PARAM_BLD_push_octet_string(bld.get(), OSSL_PKEY_PARAM_PUB_KEY, pub.data(),
                                       pub.size()) != 1)
    return make_err(openssl_error());
  auto key = QUORV_TRY(from_params("EC", EVP_PKEY_PUBLIC_KEY, bld.get()));
  QUORV_TRY_VOID(public_check(key.get()));  // the point must lie on the curve
  return key;
}
}  // namespace

Result<crypto::PkeyPtr, std::string> okp_private_key(const char* type, ByteView d, ByteView x) {
  // A public half of an earlier checked pair saves the scalar multiplication;
  // an unchecked one is never trusted (EdDSA signs over it).
  if (!x.empty() && is_checked_pair(type, d, x)) {
    // Supplies both halves so that OpenSSL need not derive the public one. If any step fails,
    // control falls through to the ordinary import below instead of reporting an error.
    std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
    if (bld &&
        OSSL_PARAM_BLD_push_octet_string(bld.get(), OSSL_PKEY_PARAM_PRIV_KEY, d.data(), d.size()) ==
            1 &&
        OSSL_PARAM_BLD_push_octet_string(bld.get(), OSSL_PKEY_PARAM_PUB_KEY, x.data(), x.size()) ==
            1)
      if (auto key = from_params(type, EVP_PKEY_KEYPAIR, bld.get()); key.ok()) return key;
  }
  EVP_PKEY* key = EVP_PKEY_new_raw_private_key_ex(nullptr, type, nullptr, d.data(), d.size());
  if (key == nullptr) return make_err(openssl_error("invalid private key"));
  PkeyPtr out(key);
  // The key already carries the public half derived from d, whatever x says. Only an x equal to it
  // is remembered, which lets the next import of the same pair take the short path; a different x
  // is not recorded and raises no error.
  if (!x.empty()) {
    auto derived = okp_raw_public(key);
    if (derived.ok() && derived->size() == x.size() &&
        std::equal(derived->begin(), derived->end(), x.begin()))
      remember_checked_pair(type, d, x);
  }
  return out;
}

// The type name contains no colon, so the first one in the cache key ends it and equal bytes under
// X25519 and another type stay apart. OpenSSL rejects an x whose length does not suit the type.
Result<crypto::PkeyPtr, std::string> okp_public_key(const char* type, ByteView x) {
  return cached_public_key(std::string(type) + ":" + std::string(as_text(x)),
                           [&]() -> Result<crypto::PkeyPtr, std::string> {
                             EVP_PKEY* key = EVP_PKEY_new_raw_public_key_ex(nullptr, type, nullptr,
                                                                            x.data(), x.size());
                             if (key == nullptr)
                               return make_err(openssl_error("invalid public key"));
                             return PkeyPtr(key);
                           });
}

Result<crypto::PkeyPtr, std::string> rsa_private_key(const RsaMembers& m) {
  std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
  const std::pair<const char*, const Bytes*> parts[] = {
      {OSSL_PKEY_PARAM_RSA_N, &m.n},          {OSSL_PKEY_PARAM_RSA_E, &m.e},
      {OSSL_PKEY_PARAM_RSA_D, &m.d},          {OSSL_PKEY_PARAM_RSA_FACTOR1, &m.p},
      {OSSL_PKEY_PARAM_RSA_FACTOR2, &m.q},    {OSSL_PKEY_PARAM_RSA_EXPONENT1, &m.dp},
      {OSSL_PKEY_PARAM_RSA_EXPONENT2, &m.dq}, {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &m.qi}};
  // Keeps all eight big numbers alive until from_params has run, because the builder holds only
  // pointers to them. Freeing each one at the end of its loop turn would leave those pointers
  // dangling.
  std::vector<crypto::BnPtr> bns;
  if (!bld) return make_err(openssl_error());
  for (const auto& [name, bytes] : parts) {
    bns.push_back(crypto::bn_from_bytes(*bytes));
    if (!bns.back() || OSSL_PARAM_BLD_push_BN(bld.get(), name, bns.back().get()) != 1)
      return make_err(openssl_error());
  }
  return from_params("RSA", EVP_PKEY_KEYPAIR, bld.get());
}

Result<crypto::PkeyPtr, std::string> rsa_public_key(ByteView n, ByteView e) {
  // The length of n marks where n ends and e begins. Without it, n = 01 02 with e = 03 and n = 01
  // with e = 02 03 would share one cache entry.
  std::string material =
      "RSA:" + std::to_string(n.size()) + ":" + std::string(as_text(n)) + std::string(as_text(e));
  return cached_public_key(
      material, [&]() -> Result<crypto::PkeyPtr, std::string> { return import_rsa_public(n, e); });
}

namespace {
Result<PkeyPtr, std::string> import_rsa_public(ByteView n, ByteView e) {
  std::unique_ptr<OSSL_PARAM_BLD, BldFree> bld(OSSL_PARAM_BLD_new());
  crypto::BnPtr bn = crypto::bn_from_bytes(n), be = crypto::bn_from_bytes(e);
  if (!bld || !bn || !be ||
      OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, bn.get()) != 1 ||
      OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, be.get()) != 1)
    return make_err(openssl_error());
  return from_params("RSA", EVP_PKEY_PUBLIC_KEY, bld.get());
}
}  // namespace

// Reads the affine coordinates back out of a key, and the private scalar too if with_private is
// set. Without that flag out.d stays empty, which is how ecdh_sender keeps the ephemeral private
// key out of "epk".
Result<EcPoint, std::string> ec_export(EVP_PKEY* key, const EcCurve& curve, bool with_private) {
  BIGNUM *x = nullptr, *y = nullptr, *d = nullptr;
  EcPoint out;
  bool ok = EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_EC_PUB_X, &x) == 1 &&
            EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_EC_PUB_Y, &y) == 1 &&
            (!with_private || EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_PRIV_KEY, &d) == 1);
  // OpenSSL allocates these numbers, so they get owners before the result is tested. If x was
  // fetched and y failed, x is still freed; the raw pointers remain usable below while the owners
  // are in scope.
  crypto::BnPtr hx(x), hy(y), hd(d);
  if (!ok) return make_err(openssl_error());
  out.x = crypto::bn_to_bytes(x, curve.size);
  out.y = crypto::bn_to_bytes(y, curve.size);
  if (with_private) out.d = crypto::bn_to_bytes(d, curve.size);
  return out;
}

// Asks for the length with a null buffer, then fetches the bytes. okp_private_key compares this
// output with a given x, and ecdh_sender publishes it as the ephemeral key.
Result<Bytes, std::string> okp_raw_public(EVP_PKEY* key) {
  std::size_t len = 0;
  if (EVP_PKEY_get_raw_public_key(key, nullptr, &len) != 1) return make_err(openssl_error());
  Bytes out(len);
  if (EVP_PKEY_get_raw_public_key(key, out.data(), &len) != 1) return make_err(openssl_error());
  return out;
}

// Same two calls for the private half. The returned bytes are secret key material in a plain
// buffer, so wiping them is up to the caller.
Result<Bytes, std::string> okp_raw_private(EVP_PKEY* key) {
  std::size_t len = 0;
  if (EVP_PKEY_get_raw_private_key(key, nullptr, &len) != 1) return make_err(openssl_error());
  Bytes out(len);
  if (EVP_PKEY_get_raw_private_key(key, out.data(), &len) != 1) return make_err(openssl_error());
  return out;
}

}  // namespace quorv::jose
