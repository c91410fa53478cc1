/*
 * Reads, writes and generates JSON Web Keys. Both readers share one routine that parses a single
 * document and passes the value to a check, so reading one key and reading a list differ in that
 * check and in how the value is wrapped. Generation goes from a curve name to an OpenSSL key and
 * then to its JWK views; the full key pair adds PEM and DER texts of the same key. The inner
 * helpers report plain strings, which the two public generators turn into a JoseError.
 */
#include "jose/jwk.hpp"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include "jose/key_material.hpp"
#include "jose/names.hpp"

namespace quorv::jose {
namespace {

using json::Json;
using json::ReadError;

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Err<ReadError> fail_at(std::string_view text, std::size_t pos, std::string message) {
  auto [line, column] = json::position_in(text, pos);
  return make_err(ReadError{std::move(message), line, column});
}

// One JSON document; `check` may refuse the value with a message reported at its end.
template <class Check>
Result<Json, ReadError> read_document(std::string_view text, Check check) {
  std::size_t pos = 0;
  while (pos < text.size() && is_ws(text[pos])) ++pos;
  // Empty or blank text is refused here, before the parser is called.
  if (pos >= text.size()) return fail_at(text, pos, "EOF while parsing a value");
  // The parser moves pos past the value, so the check below and the scan for trailing text both
  // start from its end.
  Json value = QUORV_TRY(json::parse_value_at(text, pos, json::kRecordMaxDepth, 0));
  if (auto refused = check(value); !refused.empty()) return fail_at(text, pos, refused);
  while (pos < text.size() && is_ws(text[pos])) ++pos;
  // The offset is one past the first extra character: for "{} x" the scan stops at 3 and 4 is
  // reported.
  if (pos < text.size()) return fail_at(text, pos + 1, "trailing characters");
  return value;
}

// Returns an empty string to accept the value and the refusal text otherwise, which is the
// convention read_document expects of its check.
std::string expect_jwk(const Json& v) {
  if (v.is_object()) return {};
  return "invalid type: " + json::describe_unexpected(v) + ", expected struct Jwk";
}

using crypto::PkeyPtr;

std::string b64u(const Bytes& b) { return codec::base64url_encode(b); }

struct Generated {
  PkeyPtr key;
  JoseNamedCurve curve;
};

enum class CurveFamily { Ec, Ed, Ecx };

// Curves without a case of their own count as EC, so a new curve of another family must be listed
// here or generate will look it up as an EC group.
CurveFamily family_of(JoseNamedCurve c) {
  switch (c) {
    case JoseNamedCurve::Ed25519:
    case JoseNamedCurve::Ed448:
      return CurveFamily::Ed;
    case JoseNamedCurve::X25519:
    case JoseNamedCurve::X448:
      return CurveFamily::Ecx;
    default:
      return CurveFamily::Ec;
  }
}

// Meant for curves that family_of does not place in Ec: an EC curve passed here would come back as
// "X448".
const char* okp_type(JoseNamedCurve c) {
  switch (c) {
    case JoseNamedCurve::Ed25519:
      return "ED25519";
    case JoseNamedCurve::Ed448:
      return "ED448";
    case JoseNamedCurve::X25519:
      return "X25519";
    default:
      return "X448";
  }
}

// EVP_PKEY_Q_keygen is variadic: type "EC" needs the group name as a further argument, while the
// other types take none. The curve's JWK name must be known to find_ec_curve, since the result is
// used directly.
Result<PkeyPtr, std::string> generate(JoseNamedCurve curve) {
  EVP_PKEY* key = nullptr;
  if (family_of(curve) == CurveFamily::Ec) {
    const EcCurve* c = find_ec_curve(jwk_curve_name(curve));
    key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", c->group);
  } else {
    key = EVP_PKEY_Q_keygen(nullptr, nullptr, okp_type(curve));
  }
  if (key == nullptr) return make_err("Invalid key format: " + crypto::openssl_error());
  return PkeyPtr(key);
}

// pair holds the private and public members, priv has "d" without the public ones, and pub never
// receives "d".
struct Views {
  Jwk pair, priv, pub;
};

// The three JWK views of one generated key.
Result<Views, std::string> views_of(EVP_PKEY* key, JoseNamedCurve curve) {
  Views v;
  std::string crv(jwk_curve_name(curve));
  CurveFamily f = family_of(curve);
  if (f == CurveFamily::Ec) {
    auto point = ec_export(key, *find_ec_curve(crv), true);
    if (!point.ok()) return make_err("Invalid key format: " + point.error());
    std::string d = b64u(point->d), x = b64u(point->x), y = b64u(point->y);
    // The raw scalar is wiped once encoded, and its encoded copy after the last set; the copies
    // inside pair and priv stay, as they are the result.
    crypto::cleanse(point->d);
    for (Jwk* j : {&v.pair, &v.priv, &v.pub}) {
      j->set("kty", "EC");
      j->set("crv", crv);
    }
    v.pair.set("d", d);
    v.pair.set("x", x);
    v.pair.set("y", y);
    v.priv.set("d", d);
    v.pub.set("x", x);
    v.pub.set("y", y);
    crypto::cleanse(d);
    return v;
  }
  auto raw_priv = okp_raw_private(key);
  auto raw_pub = okp_raw_public(key);
  if (!raw_priv.ok()) return make_err("Invalid key format: " + raw_priv.error());
  if (!raw_pub.ok()) return make_err("Invalid key format: " + raw_pub.error());
  std::string d = b64u(*raw_priv), x = b64u(*raw_pub);
  crypto::cleanse(*raw_priv);
  for (Jwk* j : {&v.pair, &v.priv, &v.pub}) {
    j->set("kty", "OKP");
    // Only OKP views carry "use": an Ed25519 key gets "sig" and an X25519 key "enc". The EC views
    // above leave it out.
    j->set("use", f == CurveFamily::Ed ? "sig" : "enc");
    j->set("crv", crv);
  }
  v.pair.set("d", d);
  v.pair.set("x", x);
  v.priv.set("d", d);
  v.pub.set("x", x);
  crypto::cleanse(d);
  return v;
}

struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};

// The private key is written as unencrypted PKCS#8, because no cipher is given. The result is the
// base64 of the whole PEM text, armour lines included, so a reader must decode once to get the PEM
// back.
Result<std::string, std::string> pem_of(EVP_PKEY* key, bool private_key) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
  if (!bio) return make_err(crypto::openssl_error());
  int ok = private_key ? PEM_write_bio_PKCS8PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr,
                                                       nullptr)
                       : PEM_write_bio_PUBKEY(bio.get(), key);
  if (ok != 1) return make_err(crypto::openssl_error());
  char* data = nullptr;
  // data points into the BIO's own buffer, so the text has to be copied before bio is released.
  long n = BIO_get_mem_data(bio.get(), &data);
  std::string pem(data, static_cast<std::size_t>(n));
  std::string out = codec::base64_encode(as_bytes(pem));
  crypto::cleanse(pem);
  return out;
}

// Given a null buffer, the i2d functions allocate one that the caller must free. i2d_PrivateKey
// prefers the key type's own format, so an EC private key here is not the PKCS#8 structure that
// pem_of writes.
Result<std::string, std::string> der_of(EVP_PKEY* key, bool private_key) {
  unsigned char* buf = nullptr;
  int n = private_key ? i2d_PrivateKey(key, &buf) : i2d_PUBKEY(key, &buf);
  if (n <= 0) return make_err(crypto::openssl_error());
  std::string out = codec::base64_encode(ByteView(buf, static_cast<std::size_t>(n)));
  OPENSSL_clear_free(buf, static_cast<std::size_t>(n));
  return out;
}

}  // namespace

// The pointer refers into members and is good only while this record lives and is not changed.
const Json* Jwk::find(std::string_view name) const {
  auto it = members.find(name);
  return it == members.end() ? nullptr : &*it;
}

// A missing member and one that is not a string give the same nullopt, so a numeric "kid" counts
// as no kid.
std::optional<std::string> Jwk::text(std::string_view name) const {
  const Json* v = find(name);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// Setting a name that is already present replaces its value.
void Jwk::set(std::string_view name, Json value) { members[std::string(name)] = std::move(value); }

Result<Jwk, ReadError> read_jwk(std::string_view text) {
  Json v = QUORV_TRY(read_document(text, expect_jwk));
  return Jwk{std::move(v)};
}

Result<std::vector<Jwk>, ReadError> read_jwk_list(std::string_view text) {
  Json v = QUORV_TRY(read_document(text, [](const Json& v) -> std::string {
    if (!v.is_array())
      return "invalid type: " + json::describe_unexpected(v) + ", expected a sequence";
    // The first element that is not an object refuses the whole list. The check runs after
    // parsing, so the position reported is the end of the array, not that element. An empty array
    // passes and yields an empty list.
    for (const auto& e : v)
      if (auto refused = expect_jwk(e); !refused.empty()) return refused;
    return {};
  }));
  std::vector<Jwk> out;
  out.reserve(v.size());
  for (auto& e : v) out.push_back(Jwk{std::move(e)});
  return out;
}

std::string write_jwk_json(const Jwk& jwk) { return json::to_string(jwk.members); }

Result<std::string, JoseError> jose_generate_jwk(std::string curve_text) {
  JoseNamedCurve curve = QUORV_TRY(parse_named_curve(std::move(curve_text)));
  auto fail = [&](const std::string& why) {
    const char* family = family_of(curve) == CurveFamily::Ec   ? "EC"
                         : family_of(curve) == CurveFamily::Ed ? "ED"
                                                               : "ECX";
    return make_err(jose_error(JoseError::Kind::GenerateKeyPairJwk,
                               std::string("Unable to generate ") + family +
                                   " keypair for curve: " + std::string(jwk_curve_name(curve)) +
                                   " error: " + why));
  };
  auto key = generate(curve);
  if (!key.ok()) return fail(key.error());
  auto views = views_of(key->get(), curve);
  if (!views.ok()) return fail(views.error());
  // The text includes the private member "d".
  return write_jwk_json(views->pair);
}

Result<std::string, JoseError> jose_generate_key_pair(std::string curve_text) {
  JoseNamedCurve curve = QUORV_TRY(parse_named_curve(std::move(curve_text)));
  auto fail = [&](const std::string& why) {
    const char* family = family_of(curve) == CurveFamily::Ec   ? "EcKeyPair"
                         : family_of(curve) == CurveFamily::Ed ? "EdKeyPair"
                                                               : "EcxKeyPair";
    return make_err(jose_error(JoseError::Kind::GenerateKeyPair,
                               std::string(family) + " generate error " + why));
  };
  auto key = generate(curve);
  if (!key.ok()) return fail(key.error());
  auto views = views_of(key->get(), curve);
  if (!views.ok()) return fail(views.error());
  // From here on the key exists and only its encoding can fail, so the message names the export
  // and no longer the key family.
  auto export_fail = [](const std::string& why) {
    return make_err(jose_error(JoseError::Kind::GenerateKeyPair, "Key export error " + why));
  };
  auto pem_priv = pem_of(key->get(), true);
  if (!pem_priv.ok()) return export_fail(pem_priv.error());
  auto pem_pub = pem_of(key->get(), false);
  if (!pem_pub.ok()) return export_fail(pem_pub.error());
  auto der_priv = der_of(key->get(), true);
  if (!der_priv.ok()) return export_fail(der_priv.error());
  auto der_pub = der_of(key->get(), false);
  if (!der_pub.ok()) return export_fail(der_pub.error());
  // The three JWK views are nested as objects, while the PEM and DER members are base64 strings.
  Json out = Json::object();
  out["jwk_key_pair"] = views->pair.members;
  out["jwk_private_key"] = views->priv.members;
  out["jwk_public_key"] = views->pub.members;
  out["pem_private_key"] = *pem_priv;
  out["pem_public_key"] = *pem_pub;
  out["der_private_key"] = *der_priv;
  out["der_public_key"] = *der_pub;
  return json::to_string(out);
}

}  // namespace quorv::jose
