/*
 * Turns a JWK into a JweKey for one key-encryption algorithm, then uses that key to produce or
 * recover the content encryption key of a JWE. On the way in, from_jwk calls build_key, which
 * checks the JWK's members and imports its material. When encrypting, fixes_content_key tells the
 * caller whether agreed_content_key yields the content key or wrap_content_key must wrap one it
 * already has; both may write algorithm members into the JSON header. When decrypting,
 * unwrap_content_key reads those members back and repeats the same derivation, so names, salts and
 * lengths must be built alike on both sides. Family steers nearly every branch.
 */
#include "jose/key_management.hpp"

#include <openssl/core_names.h>
#include <openssl/rsa.h>

#include "jose/content_cipher.hpp"
#include "jose/key_check.hpp"

namespace quorv::jose {
namespace {

using A = JoseKeyEncryption;
using crypto::openssl_error;
using json::Json;

// Groups the algorithms by the kind of key they need and the code path they take. ECDH-ES with and
// without AES key wrap share a family, so code that must tell them apart compares the algorithm
// itself with A::EcdhEs.
enum class Family { Dir, Ecdh, Rsa, Pbes2, Kw, GcmKw };

// The AES-GCM key wraps are reached through the default, and so is any enumerator not listed above
// it. A new algorithm therefore needs its own case here, or it will be handled as GCM key wrap.
Family family(A a) {
  switch (a) {
    case A::Dir:
      return Family::Dir;
    case A::EcdhEs:
    case A::EcdhEsA128kw:
    case A::EcdhEsA192kw:
    case A::EcdhEsA256kw:
      return Family::Ecdh;
    case A::Rsa1_5:
    case A::RsaOaep:
    case A::RsaOaep256:
    case A::RsaOaep384:
    case A::RsaOaep512:
      return Family::Rsa;
    case A::Pbes2Hs256A128kw:
    case A::Pbes2Hs384A192kw:
    case A::Pbes2Hs512A256kw:
      return Family::Pbes2;
    case A::A128kw:
    case A::A192kw:
    case A::A256kw:
      return Family::Kw;
    default:
      return Family::GcmKw;
  }
}

// Bytes of the wrapping key the algorithm uses.
std::size_t wrap_key_length(A a) {
  // The default covers the 256-bit variants, but also algorithms that have no wrapping key, such
  // as dir or RSA. The result means something only for the ECDH with key wrap, PBES2, AES-KW and
  // GCM-KW algorithms.
  switch (a) {
    case A::EcdhEsA128kw:
    case A::Pbes2Hs256A128kw:
    case A::A128kw:
    case A::A128gcmkw:
      return 16;
    case A::EcdhEsA192kw:
    case A::Pbes2Hs384A192kw:
    case A::A192kw:
    case A::A192gcmkw:
      return 24;
    default:
      return 32;
  }
}

// Digest name for RSA-OAEP, which rsa_oaep uses for both the label hash and MGF1. Call it only for
// OAEP algorithms, since everything unlisted gets SHA512.
const char* oaep_md(A a) {
  switch (a) {
    case A::RsaOaep:
      return "SHA1";
    case A::RsaOaep256:
      return "SHA256";
    case A::RsaOaep384:
      return "SHA384";
    default:
      return "SHA512";
  }
}

// The PRF digest grows with the wrapping key: SHA256 goes with a 16-byte key, SHA384 with 24 and
// SHA512 with 32, matching wrap_key_length.
const char* pbes2_md(A a) {
  return a == A::Pbes2Hs256A128kw ? "SHA256" : a == A::Pbes2Hs384A192kw ? "SHA384" : "SHA512";
}

std::string key_format(const std::string& m) { return "Invalid key format: " + m; }

// Returns from the enclosing function with the prefixed message when the check fails. The do/while
// wrapper makes it one statement, so it can stand under an if or else without braces.
#define CHECK(expr)                                                            \
  do {                                                                         \
    auto quorv_check_ = (expr);                                                \
    if (!quorv_check_.ok()) return make_err(key_format(quorv_check_.error())); \
  } while (0)
// Declares `var` in the current scope, or returns the prefixed error. It expands to several
// statements, so it needs a braced block around it and must not be the lone body of an if. The
// helper var_r stays in scope, so a name can be taken once per block.
#define TAKE(var, expr)                                            \
  auto var##_r = (expr);                                           \
  if (!var##_r.ok()) return make_err(key_format(var##_r.error())); \
  auto var = std::move(var##_r).value()

// A key member that is given and reads; empty otherwise.
Bytes optional_material(const KeyChecks& checks, const Jwk& jwk, const char* name) {
  // A member that is missing, is no string or fails to read is not an error here. Both private-key
  // importers take an empty value to mean that they must derive the public half from d.
  if (!jwk.has(name) || !jwk.find(name)->is_string()) return {};
  auto bytes = checks.material(name);
  return bytes.ok() ? std::move(*bytes) : Bytes();
}

// Works in a fixed order: pick the operation, check kty, then use, key_ops and alg, and only then
// read key material. The first failure ends the build, so its message is the one reported. The
// resulting JweKey holds either `secret` or `pkey`, depending on the family.
Result<JweKey, std::string> build_key(A alg, const Jwk& jwk, bool encrypt) {
  Family f = family(alg);
  // The operation name handed to KeyChecks depends on direction for all but two families. ECDH and
  // PBES2 derive a key on both sides, so they use deriveKey whether encrypting or decrypting.
  const char* op = nullptr;
  switch (f) {
    case Family::Dir:
    case Family::Rsa:
    case Family::GcmKw:
      op = encrypt ? "encrypt" : "decrypt";
      break;
    case Family::Ecdh:
    case Family::Pbes2:
      op = "deriveKey";
      break;
    case Family::Kw:
      op = encrypt ? "wrapKey" : "unwrapKey";
      break;
  }
  KeyChecks checks{jwk, "enc", op};
  std::string name(canonical_text(alg));
  JweKey key;
  key.alg = alg;
  // ECDH is the one family with two possible key types, so kty is first required to be present and
  // then compared by hand. That presence check is also what allows the dereference of
  // jwk.text("kty") here and in the ECDH case below.
  if (f == Family::Ecdh) {
    CHECK(checks.kty_present());
    std::string kty = *jwk.text("kty");
    if (kty != "EC" && kty != "OKP")
      return make_err(key_format("A parameter kty must be EC or OKP: " + kty));
  } else {
    CHECK(checks.kty(f == Family::Rsa ? "RSA" : "oct"));
  }
  CHECK(checks.use());
  CHECK(checks.key_ops());
  CHECK(checks.alg(name));
  switch (f) {
    case Family::Dir:
    case Family::Pbes2:
    case Family::Kw:
    case Family::GcmKw: {
      TAKE(k, checks.secret_k());
      key.secret = std::move(k);
      // PBES2 takes a password of any length above zero, while the two AES wrap families need an
      // exact size: 16, 24 or 32 bytes. A dir key gets no length check at this point because its
      // size depends on the content encryption, which is not known until agreed_content_key or
      // unwrap_content_key runs.
      if (f == Family::Pbes2 && key.secret.empty())
        return make_err(key_format("A parameter k must not be empty."));
      if ((f == Family::Kw || f == Family::GcmKw) && key.secret.size() != wrap_key_length(alg))
        return make_err(key_format("The key size must be " + std::to_string(wrap_key_length(alg)) +
                                   ": " + std::to_string(key.secret.size())));
      break;
    }
    case Family::Rsa: {
      // Encryption needs just the public half, so a private JWK is also accepted and its private
      // members are not read.
      if (encrypt) {
        TAKE(n, checks.material("n"));
        TAKE(e, checks.material("e"));
        auto pk = rsa_public_key(n, e);
        if (!pk.ok()) return make_err(key_format(pk.error()));
        key.pkey = std::move(*pk);
      } else {
        RsaMembers m;
        // Pairs each JWK member with the field of m that receives it. All eight are taken through
        // TAKE, so one that fails to read ends the build instead of falling back to a key made
        // from n, e and d alone.
        const std::pair<const char*, Bytes*> parts[] = {{"n", &m.n},   {"e", &m.e},  {"d", &m.d},
                                                        {"p", &m.p},   {"q", &m.q},  {"dp", &m.dp},
                                                        {"dq", &m.dq}, {"qi", &m.qi}};
        for (const auto& [member, out] : parts) {
          TAKE(v, checks.material(member));
          *out = std::move(v);
        }
        auto pk = rsa_private_key(m);
        // Wipes the private members before the result is looked at, so the success and the failure
        // path are both covered. The modulus and exponent are public and are left alone.
        for (Bytes* b : {&m.d, &m.p, &m.q, &m.dp, &m.dq, &m.qi}) crypto::cleanse(*b);
        if (!pk.ok()) return make_err(key_format(pk.error()));
        key.pkey = std::move(*pk);
      }
      // EVP_PKEY_get_size gives the modulus length in bytes, so 256 stands for 2048 / 8. The test
      // sits after both branches and applies to public and private keys alike.
      if (EVP_PKEY_get_size(key.pkey.get()) < 256)
        return make_err(key_format("key length must be 2048 or more."));
      break;
    }
    case Family::Ecdh: {
      TAKE(crv, checks.text_member("crv"));
      // From here on a non-null key.ec marks an EC key and a null one an OKP key; ecdh_sender and
      // ecdh_recipient choose their branch by that alone. The pointer refers to a static curve
      // table, so the JweKey does not own it.
      if (*jwk.text("kty") == "EC") {
        key.ec = find_ec_curve(crv);
        if (key.ec == nullptr) return make_err(key_format("A Unknown curve: " + crv));
        if (encrypt) {
          TAKE(x, checks.material("x"));
          TAKE(y, checks.material("y"));
          auto pk = ec_public_key(*key.ec, x, y);
          if (!pk.ok()) return make_err(key_format(pk.error()));
          key.pkey = std::move(*pk);
        } else {
          TAKE(d, checks.material("d"));
          // The public point, when given, saves computing it (ECDH uses only d).
          Bytes x = optional_material(checks, jwk, "x"), y = optional_material(checks, jwk, "y");
          auto pk = ec_private_key(*key.ec, d, x, y);
          crypto::cleanse(d);
          if (!pk.ok()) return make_err(key_format(pk.error()));
          key.pkey = std::move(*pk);
        }
      } else {
        if (crv != "X25519" && crv != "X448")
          return make_err(key_format("A parameter crv is unrecognized: " + crv));
        // Stores a string literal instead of a pointer into crv, which is a local string that dies
        // with this block while the JweKey lives on.
        key.okp_type = crv == "X25519" ? "X25519" : "X448";
        if (encrypt) {
          TAKE(x, checks.material("x"));
          auto pk = okp_public_key(key.okp_type, x);
          if (!pk.ok()) return make_err(key_format(pk.error()));
          key.pkey = std::move(*pk);
        } else {
          TAKE(d, checks.material("d"));
          auto pk = okp_private_key(key.okp_type, d, optional_material(checks, jwk, "x"));
          crypto::cleanse(d);
          if (!pk.ok()) return make_err(key_format(pk.error()));
          key.pkey = std::move(*pk);
        }
      }
      break;
    }
  }
  // An absent kid leaves the optional empty, whereas one that is present with another JSON type
  // rejects the whole key.
  const Json* kid = jwk.find("kid");
  if (kid != nullptr) {
    if (!kid->is_string()) return make_err(key_format("The JWK kid parameter must be a string."));
    key.kid = kid->get<std::string>();
  }
  return key;
}

Result<JweKey, JoseError> from_jwk(A alg, const Jwk& jwk, bool encrypt) {
  if (alg == A::Rsa1_5)
    return make_err(jose_error(
        JoseError::Kind::KeyEncryptionAlgorithm,
        "The `Rsa1_5` algorithm is no longer recommended due to a security vulnerability"));
  // build_key reports plain text; this adds the algorithm name and the side, giving "<alg>
  // decrypter from jwk. error: Invalid key format: ...". The key is moved out because JweKey
  // cannot be copied.
  auto key = build_key(alg, jwk, encrypt);
  if (!key.ok())
    return make_err(jose_error(JoseError::Kind::KeyEncryptionAlgorithm,
                               std::string(canonical_text(alg)) +
                                   (encrypt ? " encrypter" : " decrypter") +
                                   " from jwk. error: " + key.error()));
  return std::move(*key);
}

std::string jwe_format(const std::string& m) { return "Invalid JWE format: " + m; }

// AES key wrap with the default IV, which a null IV argument selects. The cipher follows from the
// length of kek, and any length other than 16 or 24 is treated as 32, so callers must pass a key
// of the proper size. Unwrapping also verifies the built-in integrity value, so a wrong kek shows
// up as a failure and not as garbage output.
Result<Bytes, std::string> aes_kw(bool wrap, ByteView kek, ByteView in) {
  const EVP_CIPHER* c = kek.size() == 16   ? EVP_aes_128_wrap()
                        : kek.size() == 24 ? EVP_aes_192_wrap()
                                           : EVP_aes_256_wrap();
  crypto::CipherCtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return make_err(openssl_error());
  // EVP refuses wrap-mode ciphers unless this flag is set on the context, so it has to come before
  // the init call.
  EVP_CIPHER_CTX_set_flags(ctx.get(), EVP_CIPHER_CTX_FLAG_WRAP_ALLOW);
  // Wrapping adds 8 bytes, for example 32 in and 40 out, so 16 spare bytes are enough. The final
  // resize cuts the buffer to what was really written.
  Bytes out(in.size() + 16);
  int len = 0, fin = 0;
  int ok = wrap ? EVP_EncryptInit_ex(ctx.get(), c, nullptr, kek.data(), nullptr)
                : EVP_DecryptInit_ex(ctx.get(), c, nullptr, kek.data(), nullptr);
  if (ok == 1)
    ok = wrap ? EVP_EncryptUpdate(ctx.get(), out.data(), &len, in.data(),
                                  static_cast<int>(in.size()))
              : EVP_DecryptUpdate(ctx.get(), out.data(), &len, in.data(),
                                  static_cast<int>(in.size()));
  if (ok == 1)
    ok = wrap ? EVP_EncryptFinal_ex(ctx.get(), out.data() + len, &fin)
              : EVP_DecryptFinal_ex(ctx.get(), out.data() + len, &fin);
  if (ok != 1) {
    // Called for its effect on OpenSSL's error state; the returned detail is dropped so that the
    // caller gets the same fixed text for every unwrap failure.
    openssl_error();
    return make_err(jwe_format(wrap ? "Failed to wrap the content encryption key."
                                    : "Failed to unwrap the content encryption key."));
  }
  out.resize(static_cast<std::size_t>(len + fin));
  return out;
}

// Concat KDF of RFC 7518 section 4.6.2 with SHA-256.
Bytes concat_kdf(ByteView z, std::string_view alg_id, ByteView apu, ByteView apv,
                 std::size_t key_len) {
  // Writes v as four big-endian bytes, highest first: 256 becomes 00 00 01 00. The KDF needs this
  // exact form for its counter, its length prefixes and the key size.
  auto put32 = [](Bytes& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // Everything after the shared secret that is hashed in each round. The length prefixes keep
  // neighbouring fields apart, and an absent apu or apv still contributes a zero length. The last
  // field is the key size in bits, so 16 bytes are written as 128.
  Bytes other;
  put32(other, static_cast<uint32_t>(alg_id.size()));
  other.insert(other.end(), alg_id.begin(), alg_id.end());
  put32(other, static_cast<uint32_t>(apu.size()));
  other.insert(other.end(), apu.begin(), apu.end());
  put32(other, static_cast<uint32_t>(apv.size()));
  other.insert(other.end(), apv.begin(), apv.end());
  put32(other, static_cast<uint32_t>(key_len * 8));
  Bytes out;
  // Each SHA-256 round yields 32 bytes and the counter starts at 1. A 16-byte key takes one round
  // and keeps half of it, a 64-byte key takes two, and a 48-byte key takes two with the last 16
  // bytes cut off by the resize.
  for (uint32_t counter = 1; out.size() < key_len; ++counter) {
    Bytes round;
    put32(round, counter);
    round.insert(round.end(), z.begin(), z.end());
    round.insert(round.end(), other.begin(), other.end());
    Bytes h = crypto::sha2("SHA256", round);
    out.insert(out.end(), h.begin(), h.end());
    crypto::cleanse(round);
  }
  out.resize(key_len);
  return out;
}

// Raw Diffie-Hellman between our private key and the peer's public key, which must be on the same
// curve. The first derive call only asks for the size; the second writes the secret and updates
// len, hence the resize. The caller owns the secret and wipes it after running the KDF.
Result<Bytes, std::string> ecdh(EVP_PKEY* priv, EVP_PKEY* peer) {
  crypto::PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, priv, nullptr));
  std::size_t len = 0;
  if (!ctx || EVP_PKEY_derive_init(ctx.get()) != 1 ||
      EVP_PKEY_derive_set_peer(ctx.get(), peer) != 1 ||
      EVP_PKEY_derive(ctx.get(), nullptr, &len) != 1)
    return make_err(jwe_format(openssl_error("key agreement failed")));
  Bytes z(len);
  if (EVP_PKEY_derive(ctx.get(), z.data(), &len) != 1)
    return make_err(jwe_format(openssl_error("key agreement failed")));
  z.resize(len);
  return z;
}

// Decodes a base64url header member. A missing optional one gives empty bytes, the same as an
// empty string would, while a wrong type or bad encoding is an error even when the member is
// optional.
Result<Bytes, std::string> header_b64(const Json& header, const char* name, bool required) {
  auto it = header.find(name);
  if (it == header.end()) {
    if (required)
      return make_err(jwe_format(std::string("The JWE ") + name + " header claim is required."));
    return Bytes();
  }
  if (!it->is_string())
    return make_err(jwe_format(std::string("The JWE ") + name + " header claim must be a string."));
  auto b = codec::base64url_decode(it->get_ref<const std::string&>());
  if (!b.ok()) return make_err(jwe_format(b.error()));
  return std::move(*b);
}

// With direct agreement the derived bytes are the content key itself, so the KDF is bound to the
// content encryption name. With key wrap they are a wrapping key, bound to the key-encryption name
// instead.
std::string agreed_alg_id(A alg, JoseContentEncryption enc) {
  return std::string(alg == A::EcdhEs ? canonical_text(enc) : canonical_text(alg));
}

// Sender side: a fresh ephemeral key on the recipient's curve, "epk" in the header.
Result<Bytes, std::string> ecdh_sender(const JweKey& key, std::size_t len,
                                       const std::string& alg_id, Json& header) {
  EVP_PKEY* eph_raw = key.ec ? EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", key.ec->group)
                             : EVP_PKEY_Q_keygen(nullptr, nullptr, key.okp_type);
  if (eph_raw == nullptr) return make_err(jwe_format(openssl_error()));
  crypto::PkeyPtr eph(eph_raw);
  Json epk = Json::object();
  if (key.ec) {
    auto point = ec_export(eph.get(), *key.ec, false);
    if (!point.ok()) return make_err(jwe_format(point.error()));
    epk["kty"] = "EC";
    epk["crv"] = std::string(key.ec->jwk_name);
    epk["x"] = codec::base64url_encode(point->x);
    epk["y"] = codec::base64url_encode(point->y);
  } else {
    auto x = okp_raw_public(eph.get());
    if (!x.ok()) return make_err(jwe_format(x.error()));
    epk["kty"] = "OKP";
    epk["crv"] = key.okp_type;
    epk["x"] = codec::base64url_encode(*x);
  }
  // Both values are read from the header and not set here, so a caller that wants them in the
  // derivation has to put them there beforehand.
  Bytes apu = QUORV_TRY(header_b64(header, "apu", false));
  Bytes apv = QUORV_TRY(header_b64(header, "apv", false));
  Bytes z = QUORV_TRY(ecdh(eph.get(), key.pkey.get()));
  // Written only after the last step that can fail, so an error leaves the header untouched.
  header["epk"] = std::move(epk);
  Bytes out = concat_kdf(z, alg_id, apu, apv, len);
  crypto::cleanse(z);
  return out;
}

// Recipient side: the sender's "epk" must lie on our own curve.
Result<Bytes, std::string> ecdh_recipient(const JweKey& key, std::size_t len,
                                          const std::string& alg_id, const Json& header) {
  auto it = header.find("epk");
  if (it == header.end()) return make_err(jwe_format("The JWE epk header claim is required."));
  if (!it->is_object())
    return make_err(jwe_format("The JWE epk header claim must be a JSON object."));
  Jwk epk{*it};
  KeyChecks checks{epk, "enc", "deriveKey"};
  auto crv = checks.text_member("crv");
  if (!crv.ok()) return make_err(jwe_format(crv.error()));
  crypto::PkeyPtr peer;
  if (key.ec) {
    // Type and curve are compared with our own key before any coordinate is read. The import that
    // follows uses our curve, not one named by the sender.
    if (epk.text("kty") != "EC" || *crv != key.ec->jwk_name)
      return make_err(jwe_format("The JWE epk header claim does not match the key's curve."));
    auto x = checks.material("x");
    auto y = checks.material("y");
    if (!x.ok() || !y.ok()) return make_err(jwe_format(!x.ok() ? x.error() : y.error()));
    auto pk = ec_public_key(*key.ec, *x, *y);
    if (!pk.ok()) return make_err(jwe_format(pk.error()));
    peer = std::move(*pk);
  } else {
    if (epk.text("kty") != "OKP" || *crv != key.okp_type)
      return make_err(jwe_format("The JWE epk header claim does not match the key's curve."));
    auto x = checks.material("x");
    if (!x.ok()) return make_err(jwe_format(x.error()));
    auto pk = okp_public_key(key.okp_type, *x);
    if (!pk.ok()) return make_err(jwe_format(pk.error()));
    peer = std::move(*pk);
  }
  Bytes apu = QUORV_TRY(header_b64(header, "apu", false));
  Bytes apv = QUORV_TRY(header_b64(header, "apv", false));
  // The roles are swapped compared with ecdh_sender: our static private key meets the sender's
  // ephemeral public key, which gives the same shared secret.
  Bytes z = QUORV_TRY(ecdh(key.pkey.get(), peer.get()));
  Bytes out = concat_kdf(z, alg_id, apu, apv, len);
  crypto::cleanse(z);
  return out;
}

Result<Bytes, std::string> pbes2_key(const JweKey& key, ByteView salt_input, uint64_t iterations) {
  // The PBKDF2 salt is the algorithm name, a zero byte and then the salt input. Only the salt
  // input travels in "p2s", so both sides must rebuild the prefix from key.alg, and the same
  // password gives different keys under different algorithms.
  std::string alg(canonical_text(key.alg));
  Bytes salt(alg.begin(), alg.end());
  salt.push_back(0);
  salt.insert(salt.end(), salt_input.begin(), salt_input.end());
  Bytes out(wrap_key_length(key.alg));
  if (PKCS5_PBKDF2_HMAC(
          reinterpret_cast<const char*>(key.secret.data()), static_cast<int>(key.secret.size()),
          salt.data(), static_cast<int>(salt.size()), static_cast<int>(iterations),
          EVP_get_digestbyname(pbes2_md(key.alg)), static_cast<int>(out.size()), out.data()) != 1)
    return make_err(jwe_format(openssl_error()));
  return out;
}

Result<Bytes, std::string> rsa_oaep(const JweKey& key, bool encrypt, ByteView in) {
  crypto::PkeyCtxPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.pkey.get(), nullptr));
  const EVP_MD* md = EVP_get_digestbyname(oaep_md(key.alg));
  // The chain stops at the first failing call, and the init has to come first because the padding
  // and digest settings apply to an initialised operation. Padding must also precede the OAEP
  // digest, which OpenSSL accepts only in OAEP mode.
  if (!ctx ||
      (encrypt ? EVP_PKEY_encrypt_init(ctx.get()) : EVP_PKEY_decrypt_init(ctx.get())) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
      EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), md) != 1 ||
      EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), md) != 1)
    return make_err(jwe_format(openssl_error()));
  std::size_t len = 0;
  // Called twice: with null it stores an upper bound in len, then with a buffer it stores the real
  // size. On decryption the two differ: a 2048-bit key may ask for up to 256 bytes and then return
  // a 32-byte content key.
  auto run = [&](unsigned char* out) {
    return encrypt ? EVP_PKEY_encrypt(ctx.get(), out, &len, in.data(), in.size())
                   : EVP_PKEY_decrypt(ctx.get(), out, &len, in.data(), in.size());
  };
  if (run(nullptr) != 1) return make_err(jwe_format(openssl_error()));
  Bytes out(len);
  if (run(out.data()) != 1) {
    openssl_error();  // one wording for every decryption failure
    return make_err(jwe_format(encrypt ? "Failed to encrypt the content encryption key."
                                       : "Failed to decrypt the content encryption key."));
  }
  out.resize(len);
  return out;
}

}  // namespace

Result<JweKey, JoseError> encrypter_from_jwk(JoseKeyEncryption alg, const Jwk& jwk) {
  return from_jwk(alg, jwk, true);
}
Result<JweKey, JoseError> decrypter_from_jwk(JoseKeyEncryption alg, const Jwk& jwk) {
  return from_jwk(alg, jwk, false);
}

bool fixes_content_key(JoseKeyEncryption alg) { return alg == A::Dir || alg == A::EcdhEs; }

// Gives the content key for the two algorithms that fix it. Whatever is not dir goes down the ECDH
// path with the content key length and the content encryption name, so ask fixes_content_key
// before calling. For dir the shared secret is returned as it is and the header does not change.
Result<Bytes, std::string> agreed_content_key(const JweKey& key, JoseContentEncryption enc,
                                              Json& header) {
  if (key.alg == A::Dir) {
    if (key.secret.size() != content_key_length(enc))
      return make_err(jwe_format("The key size of dir must be " +
                                 std::to_string(content_key_length(enc)) + ": " +
                                 std::to_string(key.secret.size())));
    return key.secret;
  }
  return ecdh_sender(key, content_key_length(enc), agreed_alg_id(key.alg, enc), header);
}

// What lands in the header depends on the family: ECDH adds epk, PBES2 adds p2s and p2c, GCM key
// wrap adds iv and tag, while RSA and AES-KW add nothing. Since those values belong to a single
// wrapping, each recipient needs a header of its own.
Result<Bytes, std::string> wrap_content_key(const JweKey& key, ByteView cek, Json& header) {
  switch (family(key.alg)) {
    case Family::Ecdh: {
      Bytes kek = QUORV_TRY(
          ecdh_sender(key, wrap_key_length(key.alg), std::string(canonical_text(key.alg)), header));
      auto out = aes_kw(true, kek, cek);
      crypto::cleanse(kek);
      return out;
    }
    case Family::Rsa:
      return rsa_oaep(key, true, cek);
    case Family::Pbes2: {
      Bytes salt = QUORV_TRY(crypto::random_bytes(16));
      Bytes kek = QUORV_TRY(pbes2_key(key, salt, kPbes2WrittenCount));
      header["p2s"] = codec::base64url_encode(salt);
      header["p2c"] = kPbes2WrittenCount;
      auto out = aes_kw(true, kek, cek);
      crypto::cleanse(kek);
      return out;
    }
    case Family::Kw:
      return aes_kw(true, key.secret, cek);
    case Family::GcmKw: {
      // GCM must not see the same IV twice under one key, so a fresh 12-byte one is drawn for
      // every wrap. The content cipher is reused with the key's length choosing the variant and
      // with no additional data; the ciphertext becomes the encrypted key.
      Bytes iv = QUORV_TRY(crypto::random_bytes(12));
      JoseContentEncryption as = key.secret.size() == 16   ? JoseContentEncryption::A128gcm
                                 : key.secret.size() == 24 ? JoseContentEncryption::A192gcm
                                                           : JoseContentEncryption::A256gcm;
      Sealed s = QUORV_TRY(content_encrypt(as, key.secret, iv, cek, {}));
      header["iv"] = codec::base64url_encode(iv);
      header["tag"] = codec::base64url_encode(s.tag);
      return s.ciphertext;
    }
    case Family::Dir:
      break;
  }
  return make_err(jwe_format("The algorithm wraps no key."));
}

// Mirrors agreed_content_key and wrap_content_key in a single function. Each case only fills cek,
// and the shared length test at the end decides whether it fits the content encryption.
Result<Bytes, std::string> unwrap_content_key(const JweKey& key, JoseContentEncryption enc,
                                              const Json& header, ByteView encrypted_key) {
  Bytes cek;
  switch (family(key.alg)) {
    case Family::Dir:
      cek = key.secret;
      break;
    case Family::Ecdh: {
      if (key.alg == A::EcdhEs) {
        cek = QUORV_TRY(
            ecdh_recipient(key, content_key_length(enc), agreed_alg_id(key.alg, enc), header));
        break;
      }
      Bytes kek = QUORV_TRY(ecdh_recipient(key, wrap_key_length(key.alg),
                                           std::string(canonical_text(key.alg)), header));
      // The result is held in r so that kek can be wiped before QUORV_TRY gets the chance to
      // return early on a failed unwrap.
      auto r = aes_kw(false, kek, encrypted_key);
      crypto::cleanse(kek);
      cek = QUORV_TRY(std::move(r));
      break;
    }
    case Family::Rsa:
      cek = QUORV_TRY(rsa_oaep(key, false, encrypted_key));
      break;
    case Family::Pbes2: {
      Bytes salt = QUORV_TRY(header_b64(header, "p2s", true));
      auto p2c = header.find("p2c");
      if (p2c == header.end()) return make_err(jwe_format("The JWE p2c header claim is required."));
      // Values such as -1, 1.5 or "1000" fail the type test, and zero is refused because PBKDF2
      // needs at least one iteration. With the default bound, 100000 still passes the next test
      // and 100001 does not.
      if (!p2c->is_number_unsigned() || p2c->get<uint64_t>() == 0)
        return make_err(jwe_format("The JWE p2c header claim must be a positive integer."));
      // The count comes from the sender: bound the work it can ask of us.
      if (p2c->get<uint64_t>() > key.max_pbes2_count)
        return make_err(jwe_format(
            "The JWE p2c header claim is too large: " + std::to_string(p2c->get<uint64_t>()) +
            " (at most " + std::to_string(key.max_pbes2_count) + ")"));
      Bytes kek = QUORV_TRY(pbes2_key(key, salt, p2c->get<uint64_t>()));
      auto r = aes_kw(false, kek, encrypted_key);
      crypto::cleanse(kek);
      cek = QUORV_TRY(std::move(r));
      break;
    }
    case Family::Kw:
      cek = QUORV_TRY(aes_kw(false, key.secret, encrypted_key));
      break;
    case Family::GcmKw: {
      Bytes iv = QUORV_TRY(header_b64(header, "iv", true));
      Bytes tag = QUORV_TRY(header_b64(header, "tag", true));
      if (iv.size() != 12) return make_err(jwe_format("The JWE iv header claim must be 12 bytes."));
      JoseContentEncryption as = key.secret.size() == 16   ? JoseContentEncryption::A128gcm
                                 : key.secret.size() == 24 ? JoseContentEncryption::A192gcm
                                                           : JoseContentEncryption::A256gcm;
      cek = QUORV_TRY(content_decrypt(as, key.secret, iv, encrypted_key, {}, ByteView(tag)));
      break;
    }
  }
  // Unwrapping proves nothing about the length of what was wrapped. A 16-byte key recovered for a
  // content encryption that needs 32 is wiped and refused here, and so is a dir secret of the
  // wrong size.
  if (cek.size() != content_key_length(enc)) {
    crypto::cleanse(cek);
    return make_err(jwe_format("The content encryption key has the wrong length."));
  }
  return cek;
}

}  // namespace quorv::jose

// Local to this file (a unity build compiles files together).
#undef CHECK
#undef TAKE
