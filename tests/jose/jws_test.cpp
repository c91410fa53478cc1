#include <gtest/gtest.h>

#include "jose/jwk.hpp"
#include "jose/jws.hpp"
#include "jose/jws_keys.hpp"
#include "test_data.hpp"
#include "util/codecs.hpp"

namespace quorv::jose {
namespace {

using json::Json;

Json generated_jwk(const char* curve) { return *json::parse(*jose_generate_jwk(curve)); }

Json public_jwk(Json jwk) {
  jwk.erase("d");
  return jwk;
}

std::string header_of(const std::string& compact) {
  auto b = codec::base64url_decode(compact.substr(0, compact.find('.')));
  return std::string(as_text(*b));
}

Json secret(std::size_t n) {
  return Json{{"kty", "oct"}, {"k", codec::base64url_encode(Bytes(n, 7))}};
}

TEST(JwsKeys, ChecksAndMessages) {
  Json ed = generated_jwk("Ed25519");
  Json ec = generated_jwk("P-256");
  Json p384 = generated_jwk("P-384");
  struct Case {
    bool signer;
    JoseSigningAlgorithm alg;
    Json jwk;
    const char* display;  // nullptr: builds
  };
  Json ed_alg = ed;
  ed_alg["alg"] = "EDDSA";
  Json ec_no_x = ec;
  ec_no_x.erase("x");
  Json use_enc = ed;
  use_enc["use"] = "enc";
  Json ops_verify = ec;
  ops_verify["key_ops"] = {"verify"};
  Json ops_string = ec;
  ops_string["key_ops"] = "sign";
  Json okp_no_crv = ed;
  okp_no_crv.erase("crv");
  Json padded = ed;
  padded["d"] = ed["d"].get<std::string>() + "=";
  using A = JoseSigningAlgorithm;
  const Case cases[] = {
      {true, A::Eddsa, ed_alg,
       "Jose signer from JWK: Invalid key format: A parameter alg must be EdDSA but EDDSA"},
      {true, A::Eddsa, ed, nullptr},
      {true, A::Eddsa, ec,
       "Jose signer from JWK: Invalid key format: Invalid key format: A parameter kty must be OKP: "
       "EC"},
      {false, A::Eddsa, ec,
       "Jose verifier from JWK: Invalid key format: A parameter kty must be OKP: EC"},
      {true, A::Es256, p384,
       "Jose signer from JWK: Invalid key format: A parameter crv must be P-256 but P-384"},
      {false, A::Es256, ec_no_x,
       "Jose verifier from JWK: Invalid key format: A parameter x is required."},
      {true, A::Es256, ec_no_x, nullptr},
      {true, A::Eddsa, use_enc,
       "Jose signer from JWK: Invalid key format: A parameter use must be sig: enc"},
      {true, A::Es256, ops_verify,
       "Jose signer from JWK: Invalid key format: A parameter key_ops must contains sign."},
      {false, A::Es256, public_jwk(ops_verify), nullptr},
      {true, A::Es256, ops_string,
       "Jose signer from JWK: Invalid key format: A parameter key_ops must contains sign."},
      {true, A::Eddsa, okp_no_crv,
       "Jose signer from JWK: Invalid key format: Invalid key format: A parameter crv is "
       "required."},
      {true, A::Hs256, secret(31),
       "Jose signer from JWK: Invalid key format: Secret key size must be larger than or equal to "
       "32: 31"},
      {true, A::Hs256, secret(32), nullptr},
      {false, A::Hs512, secret(63),
       "Jose verifier from JWK: Invalid key format: Secret key size must be larger than or equal "
       "to 64: 63"},
      {true, A::Hs256, Json{{"kty", "oct"}, {"k", 5}},
       "Jose signer from JWK: Invalid key format: A parameter k must be string type but number"},
      {true, A::Es256, Json::object(),
       "Jose signer from JWK: Invalid key format: A parameter crv is required."},
      {true, A::Eddsa, Json::object(),
       "Jose signer from JWK: Invalid key format: The JWK kty parameter is required."},
      {false, A::Hs256, Json::object(),
       "Jose verifier from JWK: Invalid key format: The JWK kty parameter is required."},
      {true, A::Eddsa, Json{{"kty", 1}},
       "Jose signer from JWK: Invalid key format: The JWK kty parameter must be a string."},
  };
  for (const auto& c : cases) {
    Jwk jwk{c.jwk};
    std::optional<std::string> err;
    if (c.signer) {
      auto r = signer_from_jwk(c.alg, jwk);
      if (!r.ok()) err = r.error().display();
    } else {
      auto r = verifier_from_jwk(c.alg, jwk);
      if (!r.ok()) err = r.error().display();
    }
    if (c.display == nullptr) {
      EXPECT_FALSE(err) << *err;
    } else {
      EXPECT_EQ(err.value_or("built"), c.display);
    }
  }
  auto padded_r = signer_from_jwk(A::Eddsa, Jwk{padded});
  ASSERT_FALSE(padded_r.ok());
  EXPECT_EQ(padded_r.error().display().rfind(
                "Jose signer from JWK: Invalid key format: Invalid key format: ", 0),
            0u);
  auto kid =
      signer_from_jwk(A::Hs256, Jwk{Json{{"kty", "oct"}, {"kid", "k1"}, {"k", secret(32)["k"]}}});
  EXPECT_EQ(kid->key_id(), "k1");
}

TEST(JwsKeys, RsaModulusSize) {
  // 2040-bit modulus: n of 255 bytes.
  Bytes n(255, 0xff);
  Json small{{"kty", "RSA"}, {"n", codec::base64url_encode(n)}, {"e", "AQAB"}};
  EXPECT_EQ(verifier_from_jwk(JoseSigningAlgorithm::Rs256, Jwk{small}).error().display(),
            "Jose verifier from JWK: Invalid key format: key length must be 2048 or more.");
}

TEST(Jws, RoundTripsEveryCurveAlgorithm) {
  struct Alg {
    const char* name;
    const char* curve;
  };
  for (const Alg& a :
       {Alg{"ES256", "P-256"}, Alg{"ES384", "P-384"}, Alg{"ES512", "P-521"},
        Alg{"ES256K", "secp256k1"}, Alg{"EdDSA", "Ed25519"}, Alg{"EDDSA", "Ed448"}}) {
    Json jwk = generated_jwk(a.curve);
    jwk["kid"] = "k1";
    std::string pub = json::to_string(public_jwk(jwk));
    auto compact = jose_compact_sign_json(a.name, "JWT", "{\"a\":1}", json::to_string(jwk));
    ASSERT_TRUE(compact.ok()) << a.name << ": " << compact.error().display();
    EXPECT_EQ(*jose_compact_verify_json(*compact, pub), "{\"a\":1}") << a.name;
    auto flat = jose_flattened_sign_json(a.name, "JWT", "p", json::to_string(jwk));
    ASSERT_TRUE(flat.ok());
    EXPECT_EQ(*jose_verify_json(*flat, pub), "p");
    Json withalg = jwk;
    withalg["alg"] = std::string(a.name) == "EDDSA" ? "EdDSA" : a.name;
    auto general = jose_general_sign_json("JWT", "g", "[" + json::to_string(withalg) + "]");
    ASSERT_TRUE(general.ok()) << general.error().display();
    EXPECT_EQ(*jose_verify_json(*general, pub), "g");
  }
}

TEST(Jws, HeadersAndLayouts) {
  Json ed = generated_jwk("Ed25519");
  Json with_kid = ed;
  with_kid["kid"] = "k1";
  auto c1 = jose_compact_sign_json("EDDSA", "JWT", "", json::to_string(with_kid));
  EXPECT_EQ(header_of(*c1), R"({"typ":"JWT","alg":"EdDSA","kid":"k1"})");
  EXPECT_NE(c1->find(".."), std::string::npos);
  auto c2 =
      jose_compact_sign_json("EdDSA", "application/didcomm-signed+json", "x", json::to_string(ed));
  EXPECT_EQ(header_of(*c2), R"({"typ":"application/didcomm-signed+json","alg":"EdDSA"})");
  EXPECT_EQ(jose_flattened_sign_json("EdDSA", "JWT", "x", json::to_string(ed)).error().display(),
            "Jose flattened sign json: key identifier missing on JWK");
  auto flat = jose_flattened_sign_json("EdDSA", "JWT", "", json::to_string(with_kid));
  Json f = *json::parse(*flat);
  std::vector<std::string> names;
  for (const auto& [k, v] : f.items()) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"protected", "header", "payload", "signature"}));
  EXPECT_EQ(f["header"], Json({{"kid", "k1"}}));
  EXPECT_EQ(f["payload"], "");
  EXPECT_EQ(jose_compact_sign_json("EdDSA", "jwt", "x", json::to_string(ed)).error().display(),
            "Jose token type: no matching token type value: jwt");
  EXPECT_EQ(jose_compact_sign_json("ES999", "JWT", "x", "not json").error().kind,
            JoseError::Kind::SigningAlgorithm);
  EXPECT_EQ(*jose_general_sign_json("JWT", "x", "[]"), R"({"signatures":[],"payload":"eA"})");
  Json a = with_kid;
  a["alg"] = "EdDSA";
  EXPECT_EQ(jose_general_sign_json("JWT", "x",
                                   "[" + json::to_string(a) + "," + json::to_string(with_kid) + "]")
                .error()
                .display(),
            "Jose general sign json: algorithm missing from jwk");
  EXPECT_EQ(jose_general_sign_json("JWT", "x", "[" + json::to_string(ed) + "]").error().display(),
            "Jose general sign json: key id missing from jwk");
}

TEST(Jws, VerificationRules) {
  Json ed = generated_jwk("Ed25519");
  Json with_kid = ed;
  with_kid["kid"] = "k1";
  std::string pub = json::to_string(public_jwk(ed));
  Json pub_kid = public_jwk(with_kid);
  Json pub_other = pub_kid;
  pub_other["kid"] = "k2";
  auto signed_kid = *jose_compact_sign_json("EdDSA", "JWT", "x", json::to_string(with_kid));
  auto signed_plain = *jose_compact_sign_json("EdDSA", "JWT", "x", json::to_string(ed));
  EXPECT_TRUE(jose_compact_verify_json(signed_kid, pub).ok());
  auto no_kid = jose_compact_verify_json(signed_plain, json::to_string(pub_kid));
  EXPECT_NE(no_kid.error().display().find("The JWS kid header claim is required."),
            std::string::npos);
  auto other = jose_compact_verify_json(signed_kid, json::to_string(pub_other));
  EXPECT_NE(other.error().display().find("The JWS kid header claim is mismatched: k1"),
            std::string::npos);
  auto b64 = [](std::string_view s) { return codec::base64url_encode(as_bytes(s)); };
  EXPECT_EQ(jose_compact_verify_json(b64(R"({"typ":"JWT"})") + ".e.e", pub).error().display(),
            "Jose compact verify json: protected json missing attribute alg");
  EXPECT_EQ(jose_compact_verify_json(b64(R"({"alg":"none"})") + ".e.", pub).error().kind,
            JoseError::Kind::SigningAlgorithm);
  auto three = jose_compact_verify_json(b64(R"({"alg":"EdDSA"})"), pub);
  EXPECT_NE(three.error().display().find("must be three parts"), std::string::npos);
  EXPECT_EQ(jose_compact_verify_json(b64(R"({"alg":"ES256","alg":"ES384"})") + ".e.e", pub)
                .error()
                .display()
                .rfind("Jose decrypt json: Protected from Bytes. error: duplicate field `alg`", 0),
            0u);
  // An EDDSA header passes the first stage but not the library's name check.
  auto ed_upper = *jose_compact_sign_json("EdDSA", "JWT", "x", json::to_string(ed));
  std::string forged = b64(R"({"typ":"JWT","alg":"EDDSA"})") + ed_upper.substr(ed_upper.find('.'));
  EXPECT_NE(jose_compact_verify_json(forged, pub)
                .error()
                .display()
                .find("The JWS alg header claim is not EdDSA: EDDSA"),
            std::string::npos);
  // A registered "crit" is honoured in both serializations.
  std::string crit = b64(R"({"alg":"EdDSA","crit":["exp"],"exp":1})");
  EXPECT_NE(jose_compact_verify_json(crit + ".e.e", pub)
                .error()
                .display()
                .find("The critical name 'exp' is not supported."),
            std::string::npos);
  Json flat{{"protected", crit}, {"header", {{"kid", "k1"}}}, {"payload", "e"}, {"signature", "e"}};
  EXPECT_NE(jose_verify_json(json::to_string(flat), pub)
                .error()
                .display()
                .find("The critical name 'exp' is not supported."),
            std::string::npos);
  // Non-UTF-8 payloads fail after the signature verified.
  Json hs = secret(32);
  auto hs_signed = *jose_compact_sign_json("HS256", "JWT", "x", json::to_string(hs));
  std::string head = hs_signed.substr(0, hs_signed.find('.'));
  std::string body = codec::base64url_encode(Bytes{0xff, 0xfe});
  auto sig = Bytes();
  {
    auto signer = signer_from_jwk(JoseSigningAlgorithm::Hs256, Jwk{hs});
    sig = *signer->sign(as_bytes(head + "." + body));
  }
  auto bad_utf8 = jose_compact_verify_json(head + "." + body + "." + codec::base64url_encode(sig),
                                           json::to_string(hs));
  EXPECT_EQ(
      bad_utf8.error().display().rfind("Jose compact verify json: payload from bytes. error: ", 0),
      0u);
  EXPECT_EQ(jose_verify_json("{\"signatures\":[],\"payload\":\"\"}", json::to_string(pub_kid))
                .error()
                .display(),
            "Jose json verify: no signature with matching kid");
  // A key without kid may verify any signature; here there is none.
  EXPECT_EQ(jose_verify_json("{\"signatures\":[],\"payload\":\"\"}", pub).error().display(),
            "Jose json verify: no signature to verify");
  EXPECT_EQ(jose_verify_json("{} x", pub).error().display(),
            "Jose json verify:  JWS from jws_str. error: trailing characters at line 1 column 4");
}

}  // namespace
}  // namespace quorv::jose

namespace quorv::jose {
namespace {

TEST(Jws, RoundTripsRsaAndHmacAlgorithms) {
  const Json rsa = test_data::json_at(test_data::test_file("rsa-2048.jwk.json"));
  Json rsa_pub = rsa;
  for (const char* m : {"d", "p", "q", "dp", "dq", "qi"}) rsa_pub.erase(m);
  for (const char* alg : {"RS256", "RS384", "RS512", "PS256", "PS384", "PS512"}) {
    auto jws = jose_compact_sign_json(alg, "JWT", "payload", json::to_string(rsa));
    ASSERT_TRUE(jws.ok()) << alg << ": " << jws.error().display();
    EXPECT_EQ(*jose_compact_verify_json(*jws, json::to_string(rsa_pub)), "payload") << alg;
  }
  for (auto [alg, n] : {std::pair{"HS256", 32}, std::pair{"HS384", 48}, std::pair{"HS512", 64}}) {
    Json k{{"kty", "oct"}, {"k", codec::base64url_encode(Bytes(n, 3))}};
    auto jws = jose_compact_sign_json(alg, "JWT", "p", json::to_string(k));
    ASSERT_TRUE(jws.ok()) << alg;
    EXPECT_EQ(*jose_compact_verify_json(*jws, json::to_string(k)), "p");
    // An RSA key never verifies an HMAC token, nor the reverse.
    EXPECT_EQ(jose_compact_verify_json(*jws, json::to_string(rsa_pub)).error().kind,
              JoseError::Kind::VerifierFromJwk);
  }
}

}  // namespace
}  // namespace quorv::jose

namespace quorv::jose {
namespace {

// Key import is cached for public keys and checked Edwards pairs; a private
// JWK whose public half names another key must still sign with its own.
TEST(Jws, SigningIgnoresAPublicHalfOfAnotherKey) {
  for (const char* curve : {"Ed25519", "P-256"}) {
    const char* alg = std::string_view(curve) == "Ed25519" ? "EdDSA" : "ES256";
    json::Json own = *json::parse(*jose_generate_jwk(curve));
    json::Json other = *json::parse(*jose_generate_jwk(curve));
    json::Json mixed = own;
    mixed["x"] = other["x"];
    if (own.contains("y")) mixed["y"] = other["y"];
    json::Json own_public = own;
    own_public.erase("d");
    for (int round = 0; round < 2; ++round) {  // the second round meets the caches
      for (const json::Json& signer : {own, mixed}) {
        auto jws = jose_compact_sign_json(alg, "JWT", "m", json::to_string(signer));
        ASSERT_TRUE(jws.ok()) << curve << ": " << jws.error().display();
        auto back = jose_compact_verify_json(*jws, json::to_string(own_public));
        EXPECT_TRUE(back.ok()) << curve << " round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace quorv::jose

namespace quorv::jose {
namespace {

// n - s for a P-256 signature r || s (32 bytes each, big-endian).
Bytes negate_s(Bytes sig) {
  static const Bytes n =
      *codec::hex_decode("ffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551");
  int borrow = 0;
  for (int i = 31; i >= 0; --i) {
    int d = n[i] - sig[32 + i] - borrow;
    borrow = d < 0;
    sig[32 + i] = static_cast<uint8_t>(d + (borrow ? 256 : 0));
  }
  return sig;
}

// The flattened syntax holds no "signatures", and the general one no
// top-level signature members: an object with both is refused, whichever
// of its signatures is genuine.
TEST(Jws, FlattenedAndGeneralMembersAreNotMixed) {
  Json key = generated_jwk("P-256");
  key["kid"] = "k1";
  const std::string pub = json::to_string(public_jwk(key));
  Json flat =
      *json::parse(*jose_flattened_sign_json("ES256", "JWT", "\"a\"", json::to_string(key)));
  Json k2 = key;
  k2["alg"] = "ES256";
  Json general =
      *json::parse(*jose_general_sign_json("JWT", "\"a\"", "[" + json::to_string(k2) + "]"));
  const Json& entry = general["signatures"][0];
  auto with = [](Json base, const char* name, Json value) {
    base[name] = std::move(value);
    return base;
  };
  Json forged_flat = with(flat, "signature", codec::base64url_encode(Bytes(64, 1)));
  const std::string mixed =
      "Jose json verify: Failed to deserialize JSON JWS. error: Invalid JWS format: The signatures "
      "field must not be present with protected, header or signature.";
  struct Case {
    const char* name;
    Json jws;
    const char* error;  // nullptr: verifies
  };
  const Case cases[] = {
      {"flattened", flat, nullptr},
      {"general", general, nullptr},
      {"flattened with empty signatures", with(flat, "signatures", Json::array()), mixed.c_str()},
      {"flattened with its own entry", with(flat, "signatures", Json::array({entry})),
       mixed.c_str()},
      {"forged flattened with a genuine entry",
       with(forged_flat, "signatures", Json::array({entry})), mixed.c_str()},
      {"general with top-level signature", with(general, "signature", entry["signature"]),
       mixed.c_str()},
      {"general with top-level protected", with(general, "protected", entry["protected"]),
       mixed.c_str()},
      {"general with top-level header", with(general, "header", entry["header"]), mixed.c_str()},
      {"signatures not an array beside flattened members", with(flat, "signatures", 1),
       mixed.c_str()},
  };
  for (const Case& c : cases) {
    auto r = jose_verify_json(json::to_string(c.jws), pub);
    if (c.error == nullptr) {
      ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().display();
      EXPECT_EQ(*r, "\"a\"") << c.name;
    } else {
      ASSERT_FALSE(r.ok()) << c.name;
      EXPECT_EQ(r.error().display(), c.error) << c.name;
    }
  }
}

// ECDSA signatures (r, s) and (r, n - s) are both valid, as JOSE verifiers
// take them.
TEST(Jws, EcdsaHighAndLowSVerify) {
  Json key = generated_jwk("P-256");
  const std::string pub = json::to_string(public_jwk(key));
  std::string compact = *jose_compact_sign_json("ES256", "JWT", "{}", json::to_string(key));
  std::size_t dot = compact.rfind('.');
  Bytes sig = *codec::base64url_decode(compact.substr(dot + 1));
  ASSERT_EQ(sig.size(), 64u);
  std::string other = compact.substr(0, dot + 1) + codec::base64url_encode(negate_s(sig));
  ASSERT_NE(other, compact);
  EXPECT_EQ(*jose_compact_verify_json(compact, pub), "{}");
  EXPECT_EQ(*jose_compact_verify_json(other, pub), "{}");
}

}  // namespace
}  // namespace quorv::jose
