/*
 * Turns a JWK into a signer or verifier bound to one algorithm, then signs or verifies messages
 * with it. Both factory functions go through build, which checks the JWK members, imports the key
 * material and fills just the JwsKey fields that the algorithm needs; the optional kid is read
 * afterwards. sign and verify branch on the same algorithm groups as build, so a change to one has
 * to be matched in the others. Failures travel as plain text until the factories wrap them in a
 * JoseError.
 */
#include "jose/jws_keys.hpp"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/rsa.h>

#include "jose/ec_signing.hpp"
#include "jose/key_check.hpp"
#include "jose/key_material.hpp"

namespace quorv::jose {

// One holder for every kind of key, where the algorithm and direction decide which fields are set.
// ECDSA signers fill ec_signing and ec_size, ECDSA verifiers pkey and ec_size, HMAC only secret,
// EdDSA and RSA only pkey. Copies of a signer or verifier share it through shared_ptr, so the
// secret is wiped when the last copy goes.
class JwsKey {
 public:
  crypto::PkeyPtr pkey;
  EcSigningKey ec_signing;  // ECDSA signer
  Bytes secret;             // HMAC
  std::size_t ec_size = 0;  // ECDSA coordinate size
  ~JwsKey() { crypto::cleanse(secret); }
};

namespace {

using crypto::openssl_error;
using Alg = JoseSigningAlgorithm;

const char* digest_of(Alg alg) {
  switch (alg) {
    case Alg::Es256:
    case Alg::Es256k:
    case Alg::Hs256:
    case Alg::Rs256:
    case Alg::Ps256:
      return "SHA256";
    case Alg::Es384:
    case Alg::Hs384:
    case Alg::Rs384:
    case Alg::Ps384:
      return "SHA384";
    case Alg::Es512:
    case Alg::Hs512:
    case Alg::Rs512:
    case Alg::Ps512:
      return "SHA512";
    // Ed25519 and Ed448 hash internally, so OpenSSL must be given a null digest name for them.
    case Alg::Eddsa:
      return nullptr;
  }
  return nullptr;
}

bool is_ecdsa(Alg a) {
  return a == Alg::Es256 || a == Alg::Es384 || a == Alg::Es512 || a == Alg::Es256k;
}
bool is_hmac(Alg a) { return a == Alg::Hs256 || a == Alg::Hs384 || a == Alg::Hs512; }
bool is_pss(Alg a) { return a == Alg::Ps256 || a == Alg::Ps384 || a == Alg::Ps512; }

std::string_view curve_of(Alg a) {
  switch (a) {
    case Alg::Es256:
      return "P-256";
    case Alg::Es384:
      return "P-384";
    case Alg::Es512:
      return "P-521";
    // Reached only for Es256k, because build calls this after is_ecdsa. An ECDSA algorithm added
    // without its own case would silently get secp256k1.
    default:
      return "secp256k1";
  }
}

// Minimum secret length in bytes, equal to the digest size. Everything except Hs256 and Hs384 gets
// 64, so the result is meaningful only for HMAC algorithms.
std::size_t hmac_min(Alg a) { return a == Alg::Hs256 ? 32 : a == Alg::Hs384 ? 48 : 64; }

// Salt length and MGF1 hash both follow the message digest, as the PS algorithms require. It must
// run after the init call that yields pctx and before the message is processed.
Result<void, std::string> set_pss(EVP_PKEY_CTX* pctx, const char* md) {
  if (EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) != 1 ||
      EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, RSA_PSS_SALTLEN_DIGEST) != 1 ||
      EVP_PKEY_CTX_set_rsa_mgf1_md(pctx, EVP_get_digestbyname(md)) != 1)
    return make_err(openssl_error());
  return {};
}

Result<void, std::string> rsa_size_check(EVP_PKEY* key) {
  // For RSA this size is the modulus length in bytes, and 256 bytes are 2048 bits.
  if (EVP_PKEY_get_size(key) < 256)
    return make_err(std::string("key length must be 2048 or more."));
  return {};
}

// Builders: the checks run in the documented order; `fail1` wraps a message once,
// `fail2` twice (key reading of the signers).
using Built = Result<std::shared_ptr<JwsKey>, std::string>;

std::string p1(const std::string& m) { return "Invalid key format: " + m; }
std::string p2(const std::string& m) { return "Invalid key format: Invalid key format: " + m; }

// The flag has to match the prefix that the calling branch uses for its member errors, so that
// import errors read the same way.
Built wrap(Result<crypto::PkeyPtr, std::string> key, bool twice) {
  if (!key.ok()) return make_err(twice ? p2(key.error()) : p1(key.error()));
  auto k = std::make_shared<JwsKey>();
  k->pkey = std::move(*key);
  return k;
}

// Returns from the enclosing function on failure, so it fits only where the return type accepts an
// error string.
#define CHECK1(expr)                                                   \
  do {                                                                 \
    auto quorv_check_ = (expr);                                        \
    if (!quorv_check_.ok()) return make_err(p1(quorv_check_.error())); \
  } while (0)
// Expands to several statements and declares both var and var_r in the caller's scope, so it
// cannot be the body of an unbraced if, and a name can be taken only once per scope.
#define TAKE(var, expr, prefix)                                \
  auto var##_r = (expr);                                       \
  if (!var##_r.ok()) return make_err(prefix(var##_r.error())); \
  auto var = std::move(var##_r).value()

// The JWK's "x" when it reads; checked against "d" before it is used.
Bytes given_public(const KeyChecks& checks, const Jwk& jwk) {
  // An x that is missing, not a string or not decodable gives empty bytes and no error, which
  // leaves the decision to okp_private_key.
  if (!jwk.has("x") || !jwk.find("x")->is_string()) return {};
  auto x = checks.material("x");
  return x.ok() ? std::move(*x) : Bytes();
}

// Handles ECDSA, EdDSA and HMAC in turn and treats whatever is left as RSA, both RS and PS. The
// order of checks decides which fault is reported: asymmetric signers look at use, key_ops and alg
// before kty, while verifiers and HMAC start with kty. An RSA JWK with use "enc" therefore fails
// on use for an Es256 signer, but on kty for an Es256 verifier.
Built build(Alg alg, const Jwk& jwk, bool signer) {
  KeyChecks checks{jwk, "sig", signer ? "sign" : "verify"};
  std::string name(jws_name(alg));
  if (is_ecdsa(alg)) {
    std::string_view curve = curve_of(alg);
    const EcCurve* c = find_ec_curve(curve);
    if (signer) {
      CHECK1(checks.use());
      CHECK1(checks.key_ops());
      CHECK1(checks.alg(name));
      // The curve is compared before kty here, so an RSA JWK without crv that passes the earlier
      // checks is reported for the missing crv.
      CHECK1(checks.crv_equals(curve));
      // key reading
      CHECK1(checks.kty_present());
      // Dereferencing the text relies on kty_present having just shown that kty is a string.
      if (*jwk.text("kty") != "EC")
        return make_err(p2("A parameter kty must be EC: " + *jwk.text("kty")));
      TAKE(d, checks.material("d"), p2);
      if (jwk.has("x") && !jwk.find("x")->is_string())
        return make_err(p2("A parameter x must be a string."));
      if (jwk.has("y") && !jwk.find("y")->is_string())
        return make_err(p2("A parameter y must be a string."));
      // A lone x or y only has to be a string; decoding is tried when both are there.
      if (jwk.has("x") && jwk.has("y")) {
        // Read for their errors only.
        TAKE(xv, checks.material("x"), p2);
        TAKE(yv, checks.material("y"), p2);
        (void)xv;
        (void)yv;
      }
      // ECDSA signs with the scalar alone: no public point is needed.
      auto key = ec_signing_key(*c, d);
      // Wiped before the result is looked at, so d is cleared whether or not the import worked.
      crypto::cleanse(d);
      if (!key.ok()) return make_err(p2(key.error()));
      auto k = std::make_shared<JwsKey>();
      k->ec_signing = std::move(*key);
      k->ec_size = c->size;
      return k;
    }
    CHECK1(checks.kty("EC"));
    CHECK1(checks.use());
    CHECK1(checks.key_ops());
    CHECK1(checks.alg(name));
    CHECK1(checks.crv_equals(curve));
    // Verification needs the whole public point, so unlike in the signer both coordinates are
    // required.
    TAKE(x, checks.material("x"), p1);
    TAKE(y, checks.material("y"), p1);
    auto k = QUORV_TRY(wrap(ec_public_key(*c, x, y), false));
    k->ec_size = c->size;
    return k;
  }
  if (alg == Alg::Eddsa) {
    if (signer) {
      CHECK1(checks.use());
      CHECK1(checks.key_ops());
      CHECK1(checks.alg(name));
      CHECK1(checks.kty_present());
      if (*jwk.text("kty") != "OKP")
        return make_err(p2("A parameter kty must be OKP: " + *jwk.text("kty")));
      // The algorithm does not fix a curve as the ECDSA ones do, so crv selects between Ed25519
      // and Ed448.
      TAKE(crv, checks.text_member("crv"), p2);
      if (crv != "Ed25519" && crv != "Ed448")
        return make_err(p2("A parameter crv is unrecognized: " + crv));
      TAKE(d, checks.material("d"), p2);
      auto key =
          okp_private_key(crv == "Ed25519" ? "ED25519" : "ED448", d, given_public(checks, jwk));
      crypto::cleanse(d);
      return wrap(std::move(key), true);
    }
    CHECK1(checks.kty("OKP"));
    CHECK1(checks.use());
    CHECK1(checks.key_ops());
    CHECK1(checks.alg(name));
    TAKE(crv, checks.text_member("crv"), p1);
    if (crv != "Ed25519" && crv != "Ed448")
      return make_err(p1("A parameter crv must is invalid: " + crv));
    TAKE(x, checks.material("x"), p1);
    return wrap(okp_public_key(crv == "Ed25519" ? "ED25519" : "ED448", x), false);
  }
  // Signing and verifying use the same secret, so the signer flag matters here only through the
  // key_ops value already placed in checks.
  if (is_hmac(alg)) {
    CHECK1(checks.kty("oct"));
    CHECK1(checks.use());
    CHECK1(checks.key_ops());
    CHECK1(checks.alg(name));
    TAKE(k, checks.secret_k(), p1);
    if (k.size() < hmac_min(alg)) {
      // The length is saved first so that the message does not depend on what cleanse leaves in k.
      // A 16-byte secret for Hs256 gives a message ending in "equal to 32: 16".
      std::size_t n = k.size();
      crypto::cleanse(k);
      return make_err(p1("Secret key size must be larger than or equal to " +
                         std::to_string(hmac_min(alg)) + ": " + std::to_string(n)));
    }
    auto key = std::make_shared<JwsKey>();
    key->secret = std::move(k);
    return key;
  }
  // RSA
  if (signer) {
    CHECK1(checks.use());
    CHECK1(checks.key_ops());
    CHECK1(checks.alg(name));
    CHECK1(checks.kty_present());
    if (*jwk.text("kty") != "RSA")
      return make_err(p2("A parameter kty must be RSA: " + *jwk.text("kty")));
    RsaMembers m;
    // The table order is also the order in which bad members are reported. All eight are required,
    // so a key holding only n, e and d is refused at p.
    const std::pair<const char*, Bytes*> parts[] = {{"n", &m.n},   {"e", &m.e},  {"d", &m.d},
                                                    {"p", &m.p},   {"q", &m.q},  {"dp", &m.dp},
                                                    {"dq", &m.dq}, {"qi", &m.qi}};
    for (const auto& [member, out] : parts) {
      TAKE(v, checks.material(member), p2);
      *out = std::move(v);
    }
    auto key = rsa_private_key(m);
    // n and e are public and need no wiping; the other six are cleared before the import result is
    // examined.
    for (Bytes* b : {&m.d, &m.p, &m.q, &m.dp, &m.dq, &m.qi}) crypto::cleanse(*b);
    auto k = QUORV_TRY(wrap(std::move(key), true));
    // The size can be asked only of an imported key. This error carries one prefix, while the
    // import error above carries two.
    CHECK1(rsa_size_check(k->pkey.get()));
    return k;
  }
  CHECK1(checks.kty("RSA"));
  CHECK1(checks.use());
  CHECK1(checks.key_ops());
  CHECK1(checks.alg(name));
  TAKE(n, checks.material("n"), p1);
  TAKE(e, checks.material("e"), p1);
  auto k = QUORV_TRY(wrap(rsa_public_key(n, e), false));
  CHECK1(rsa_size_check(k->pkey.get()));
  return k;
}

Result<std::optional<std::string>, std::string> key_id(const Jwk& jwk) {
  const json::Json* kid = jwk.find("kid");
  // A missing kid is a success holding an empty optional, as opposed to the error for a kid of the
  // wrong type.
  if (kid == nullptr) return std::optional<std::string>();
  if (!kid->is_string()) return make_err(p1("The JWK kid parameter must be a string."));
  return std::optional<std::string>(kid->get<std::string>());
}

// ECDSA signatures travel as R||S at the curve's size.
Result<Bytes, std::string> raw_to_der(ByteView raw, std::size_t size) {
  // Both halves have a fixed width, so the length must match exactly: with 32-byte coordinates
  // only 64 bytes pass, split at offset 32.
  if (raw.size() != 2 * size) return make_err(std::string("invalid ECDSA signature length"));
  ECDSA_SIG* sig = ECDSA_SIG_new();
  BIGNUM* r = BN_bin2bn(raw.data(), static_cast<int>(size), nullptr);
  BIGNUM* s = BN_bin2bn(raw.data() + size, static_cast<int>(size), nullptr);
  // ECDSA_SIG_set0 takes ownership of r and s only on success. They are freed by hand on this path
  // alone; afterwards freeing sig frees them too. The free functions accept null.
  if (sig == nullptr || r == nullptr || s == nullptr || ECDSA_SIG_set0(sig, r, s) != 1) {
    ECDSA_SIG_free(sig);
    BN_free(r);
    BN_free(s);
    return make_err(openssl_error());
  }
  // Given a null pointer, i2d_ECDSA_SIG allocates the buffer itself, which is why it is copied and
  // then released with OPENSSL_free.
  unsigned char* buf = nullptr;
  int n = i2d_ECDSA_SIG(sig, &buf);
  ECDSA_SIG_free(sig);
  if (n <= 0) return make_err(openssl_error());
  Bytes out(buf, buf + n);
  OPENSSL_free(buf);
  return out;
}

// Digests fetched once: a fetch by name per call costs more than hashing a token.
const EVP_MD* fetched_md(const char* name) {
  // Never freed: threads may still use them while the process exits.
  static const EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  static const EVP_MD* const sha384 = EVP_MD_fetch(nullptr, "SHA384", nullptr);
  static const EVP_MD* const sha512 = EVP_MD_fetch(nullptr, "SHA512", nullptr);
  // The name must not be null, so EdDSA cannot use this path. Names other than SHA256 and SHA384
  // select SHA-512.
  std::string_view n(name);
  return n == "SHA256" ? sha256 : n == "SHA384" ? sha384 : sha512;
}

Result<Bytes, std::string> message_digest(const char* md, ByteView message) {
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  const EVP_MD* type = fetched_md(md);
  // A fetch that failed stays null in its static, so later calls for that digest fail here as
  // well.
  if (type == nullptr ||
      EVP_Digest(message.data(), message.size(), out.data(), &len, type, nullptr) != 1)
    return make_err(openssl_error());
  // The buffer was sized for the largest digest; this cuts it to the real length, 32 bytes for
  // SHA256.
  out.resize(len);
  return out;
}

// ECDSA over the digest: the same check as a digest-verify, without the
// per-call fetch that one costs.
bool ecdsa_verify(EVP_PKEY* key, const char* md, ByteView message, ByteView der) {
  auto digest = message_digest(md, message);
  // Errors in hashing or context setup count as not verified, so the caller cannot tell them from
  // a wrong signature.
  if (!digest.ok()) return false;
  crypto::PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
  return ctx && EVP_PKEY_verify_init(ctx.get()) == 1 &&
         EVP_PKEY_verify(ctx.get(), der.data(), der.size(), digest->data(), digest->size()) == 1;
}

}  // namespace

// The key must have been built for the same alg: sign picks the JwsKey field by alg_ and does not
// check that it was filled.
JwsSigner::JwsSigner(JoseSigningAlgorithm alg, std::optional<std::string> key_id,
                     std::shared_ptr<JwsKey> key)
    : alg_(alg), key_id_(std::move(key_id)), key_(std::move(key)) {}

JwsVerifier::JwsVerifier(JoseSigningAlgorithm alg, std::optional<std::string> key_id,
                         std::shared_ptr<JwsKey> key)
    : alg_(alg), key_id_(std::move(key_id)), key_(std::move(key)) {}

Result<Bytes, std::string> JwsSigner::sign(ByteView message) const {
  const char* md = digest_of(alg_);
  if (is_hmac(alg_)) {
    Bytes mac = crypto::hmac(md, key_->secret, message);
    if (mac.empty()) return make_err(openssl_error());
    return mac;
  }
  if (is_ecdsa(alg_)) {
    // ECDSA signs the hash, not the message, and ec_size tells the signer how wide R and S must
    // be.
    Bytes digest = QUORV_TRY(message_digest(md, message));
    return ecdsa_sign_digest(key_->ec_signing.get(), digest, key_->ec_size);
  }
  crypto::MdCtxPtr ctx(EVP_MD_CTX_new());
  EVP_PKEY_CTX* pctx = nullptr;
  if (!ctx ||
      EVP_DigestSignInit_ex(ctx.get(), &pctx, md, nullptr, nullptr, key_->pkey.get(), nullptr) != 1)
    return make_err(openssl_error());
  // pctx belongs to ctx and is not freed separately. Without this step OpenSSL would use its
  // default PKCS#1 v1.5 padding for an RSA key, giving an RS signature under a PS name.
  if (is_pss(alg_)) QUORV_TRY_VOID(set_pss(pctx, md));
  std::size_t len = 0;
  // The call with a null buffer only reports the maximum size. The second call signs and sets len
  // to the length used, hence the resize. The one-shot form is needed because Ed25519 and Ed448
  // have no streaming mode.
  if (EVP_DigestSign(ctx.get(), nullptr, &len, message.data(), message.size()) != 1)
    return make_err(openssl_error());
  Bytes sig(len);
  if (EVP_DigestSign(ctx.get(), sig.data(), &len, message.data(), message.size()) != 1)
    return make_err(openssl_error());
  sig.resize(len);
  return sig;
}

Result<void, std::string> JwsVerifier::verify(ByteView message, ByteView signature) const {
  const char* md = digest_of(alg_);
  static const std::string& kBad =
      *new std::string("signature verification failed");  // never destroyed
  if (is_hmac(alg_)) {
    Bytes mac = crypto::hmac(md, key_->secret, message);
    if (mac.empty()) return make_err(openssl_error());
    // The lengths are compared first because CRYPTO_memcmp reads mac.size() bytes from both sides.
    // Its running time does not depend on where the bytes differ, which a plain memcmp would not
    // promise.
    if (mac.size() != signature.size() ||
        CRYPTO_memcmp(mac.data(), signature.data(), mac.size()) != 0)
      return make_err(kBad);
    return {};
  }
  if (is_ecdsa(alg_)) {
    auto d = raw_to_der(signature, key_->ec_size);
    // A signature of the wrong length gets the same message as one that fails the check.
    if (!d.ok()) return make_err(kBad);
    bool good = ecdsa_verify(key_->pkey.get(), md, message, *d);
    crypto::openssl_error();  // drop what a failed check left behind
    if (!good) return make_err(kBad);
    return {};
  }
  crypto::MdCtxPtr ctx(EVP_MD_CTX_new());
  EVP_PKEY_CTX* pctx = nullptr;
  if (!ctx || EVP_DigestVerifyInit_ex(ctx.get(), &pctx, md, nullptr, nullptr, key_->pkey.get(),
                                      nullptr) != 1)
    return make_err(openssl_error());
  if (is_pss(alg_)) QUORV_TRY_VOID(set_pss(pctx, md));
  int rc = EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(),
                            message.size());
  crypto::openssl_error();  // drop what a failed check left behind
  // EVP_DigestVerify can return 0 or a negative value on failure, so only 1 may count as success.
  if (rc != 1) return make_err(kBad);
  return {};
}

Result<JwsSigner, JoseError> signer_from_jwk(JoseSigningAlgorithm alg, const Jwk& jwk) {
  auto fail = [](std::string m) {
    return make_err(jose_error(JoseError::Kind::SignerFromJwk, std::move(m)));
  };
  // The key is built before kid is read, so a JWK with faults in both is reported for the key.
  auto key = build(alg, jwk, true);
  if (!key.ok()) return fail(key.error());
  auto kid = key_id(jwk);
  if (!kid.ok()) return fail(kid.error());
  return JwsSigner(alg, std::move(*kid), std::move(*key));
}

Result<JwsVerifier, JoseError> verifier_from_jwk(JoseSigningAlgorithm alg, const Jwk& jwk) {
  auto fail = [](std::string m) {
    return make_err(jose_error(JoseError::Kind::VerifierFromJwk, std::move(m)));
  };
  auto key = build(alg, jwk, false);
  if (!key.ok()) return fail(key.error());
  auto kid = key_id(jwk);
  if (!kid.ok()) return fail(kid.error());
  return JwsVerifier(alg, std::move(*kid), std::move(*key));
}

}  // namespace quorv::jose

// Local to this file (a unity build compiles files together).
#undef CHECK1
#undef TAKE
