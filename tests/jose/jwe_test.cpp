#include <gtest/gtest.h>

#include "jose/jwe.hpp"
#include "jose/jwk.hpp"
#include "test_data.hpp"
#include "util/codecs.hpp"

namespace quorv::jose {
namespace {

using json::Json;

Json oct(std::size_t n, const char* kid = "r1") {
  Bytes k(n);
  for (std::size_t i = 0; i < n; ++i) k[i] = static_cast<uint8_t>(i * 7 + n);
  return Json{{"kty", "oct"}, {"kid", kid}, {"k", codec::base64url_encode(k)}};
}

Json generated(const char* curve) {
  Json j = *json::parse(*jose_generate_jwk(curve));
  j["kid"] = "r1";
  return j;
}

Json public_of(Json j) {
  for (const char* m : {"d", "p", "q", "dp", "dq", "qi"}) j.erase(m);
  return j;
}

Json rsa_key() {
  Json k = test_data::json_at(test_data::test_file("rsa-2048.jwk.json"));
  k["kid"] = "r1";
  return k;
}

TEST(Jwe, RoundTripsEveryKeyManagementFamily) {
  struct Case {
    const char* alg;
    Json key;
  };
  std::vector<Case> cases = {
      {"dir", oct(16)},
      {"ECDH-ES", generated("P-256")},
      {"ECDH-ES+A128KW", generated("P-384")},
      {"ECDH-ES+A192KW", generated("X25519")},
      {"ECDH-ES+A256KW", generated("X448")},
      {"PBES2-HS256+A128KW", oct(12)},
      {"PBES2-HS384+A192KW", oct(12)},
      {"PBES2-HS512+A256KW", oct(12)},
      {"A128KW", oct(16)},
      {"A192KW", oct(24)},
      {"A256KW", oct(32)},
      {"A128GCMKW", oct(16)},
      {"A192GCMKW", oct(24)},
      {"A256GCMKW", oct(32)},
  };
  for (const char* a : {"RSA-OAEP", "RSA-OAEP-256", "RSA-OAEP-384", "RSA-OAEP-512"})
    cases.push_back({a, rsa_key()});
  const std::string payload = "{\"a\": 1,\n \"b\": \"\xC3\xA9\"}  ";
  for (const char* enc : {"A128GCM", "A256CBC-HS512"}) {
    for (const auto& c : cases) {
      if (std::string(c.alg) == "dir" && std::string(enc) == "A256CBC-HS512") continue;
      Json pub = c.key["kty"] == "oct" ? c.key : public_of(c.key);
      auto jwe = jose_general_encrypt_json(c.alg, enc, "JWT", payload,
                                           "[" + json::to_string(pub) + "]", std::nullopt);
      ASSERT_TRUE(jwe.ok()) << c.alg << ": " << jwe.error().display();
      auto plain = jose_decrypt_json(*jwe, json::to_string(c.key));
      ASSERT_TRUE(plain.ok()) << c.alg << " " << enc << ": " << plain.error().display();
      EXPECT_EQ(*plain, payload) << c.alg;
    }
  }
}

TEST(Jwe, LayoutAndRecipients) {
  Json k1 = oct(32, "a"), k2 = oct(32, "b");
  k2["k"] = codec::base64url_encode(Bytes(32, 9));
  auto jwe = jose_general_encrypt_json(
      "A256KW", "A128GCM", "application/didcomm-encrypted+json", "hi",
      "[" + json::to_string(k1) + "," + json::to_string(k2) + "]", "extra");
  ASSERT_TRUE(jwe.ok()) << jwe.error().display();
  Json doc = *json::parse(*jwe);
  std::vector<std::string> names;
  for (const auto& [k, v] : doc.items()) names.push_back(k);
  EXPECT_EQ(names, (std::vector<std::string>{"protected", "recipients", "aad", "iv", "ciphertext",
                                             "tag"}));
  EXPECT_EQ(std::string(as_text(*codec::base64url_decode(doc["protected"].get<std::string>()))),
            R"({"alg":"A256KW","enc":"A128GCM","typ":"application/didcomm-encrypted+json"})");
  EXPECT_EQ(doc["recipients"][1]["header"], Json({{"kid", "b"}}));
  EXPECT_EQ(*jose_decrypt_json(*jwe, json::to_string(k1)), "hi");
  EXPECT_EQ(*jose_decrypt_json(*jwe, json::to_string(k2)), "hi");
  Json k3 = k2;
  k3["kid"] = "c";
  auto none = jose_decrypt_json(*jwe, json::to_string(k3));
  EXPECT_NE(none.error().display().find("A recipient that matched the header claims is not found."),
            std::string::npos);
  Json nokid = k1;
  nokid.erase("kid");
  EXPECT_EQ(*jose_decrypt_json(*jwe, json::to_string(nokid)), "hi");  // the first recipient

  auto dirs = jose_general_encrypt_json("dir", "A256GCM", "JWT", "x",
                                        "[" + json::to_string(k1) + "," + json::to_string(k2) + "]",
                                        std::nullopt);
  EXPECT_NE(dirs.error().display().find("A content encryption key must be only one."),
            std::string::npos);
  auto one_dir = jose_general_encrypt_json("dir", "A256GCM", "JWT", "x",
                                           "[" + json::to_string(k1) + "]", std::nullopt);
  EXPECT_FALSE(json::parse(*one_dir)->at("recipients")[0].contains("encrypted_key"));
}

TEST(Jwe, RefusalsAndMessages) {
  Json k = oct(16);
  std::string list = "[" + json::to_string(k) + "]";
  EXPECT_EQ(
      jose_general_encrypt_json("A128KW", "A128GCM", "JWT", "x", "[]", std::nullopt)
          .error()
          .display(),
      "Jose general encrypt json: Invalid JWE format: A size of recipients must be 1 or more: 0");
  Json nokid = k;
  nokid.erase("kid");
  EXPECT_EQ(jose_general_encrypt_json("A128KW", "A128GCM", "JWT", "x",
                                      "[" + json::to_string(k) + "," + json::to_string(nokid) + "]",
                                      std::nullopt)
                .error()
                .display(),
            "Jose general encrypt json: Key identifier (`kid`) required for jwk");
  EXPECT_EQ(
      jose_general_encrypt_json("RSA1_5", "A128GCM", "JWT", "x", list, std::nullopt)
          .error()
          .display(),
      "Jose key encryption algorithm: The `Rsa1_5` algorithm is no longer recommended due to a "
      "security vulnerability");
  Json ops = k;
  ops["key_ops"] = {"decrypt"};
  EXPECT_EQ(jose_general_encrypt_json("dir", "A128GCM", "JWT", "x",
                                      "[" + json::to_string(ops) + "]", std::nullopt)
                .error()
                .display(),
            "Jose key encryption algorithm: dir encrypter from jwk. error: Invalid key format: A "
            "parameter key_ops must contains encrypt.");
  Json sig = k;
  sig["use"] = "sig";
  EXPECT_EQ(jose_general_encrypt_json("dir", "A128GCM", "JWT", "x",
                                      "[" + json::to_string(sig) + "]", std::nullopt)
                .error()
                .display(),
            "Jose key encryption algorithm: dir encrypter from jwk. error: Invalid key format: A "
            "parameter use must be enc: sig");
  EXPECT_EQ(
      jose_general_encrypt_json("A128KW", "a128gcm", "JWT", "x", list, std::nullopt).error().kind,
      JoseError::Kind::GeneralEncryptJson);
  EXPECT_EQ(
      jose_general_encrypt_json("A128KW", "A128GCM", "jwt", "x", list, std::nullopt).error().kind,
      JoseError::Kind::TokenType);
  // PBES2 work is bounded on decryption.
  Json pw = oct(10);
  auto jwe = jose_general_encrypt_json("PBES2-HS256+A128KW", "A128GCM", "JWT", "x",
                                       "[" + json::to_string(pw) + "]", std::nullopt);
  Json doc = *json::parse(*jwe);
  doc["recipients"][0]["header"]["p2c"] = 50000000;
  auto slow = jose_decrypt_json(json::to_string(doc), json::to_string(pw));
  EXPECT_NE(slow.error().display().find("p2c header claim is too large"), std::string::npos);
  // The bound is a setting, and it holds for all recipients of a call together:
  // copies of one recipient would otherwise each cost the full count.
  Json good = *json::parse(*jwe);
  Json wrong = good["recipients"][0];
  wrong["encrypted_key"] = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
  Json copies = good;
  copies["recipients"] = Json::array({wrong, wrong, wrong, good["recipients"][0]});
  EXPECT_TRUE(jose_decrypt_json(*jwe, json::to_string(pw)).ok());
  EXPECT_FALSE(jose_decrypt_json(*jwe, json::to_string(pw), {50000}).ok());
  auto spent = jose_decrypt_json(json::to_string(copies), json::to_string(pw));
  ASSERT_FALSE(spent.ok());
  EXPECT_NE(spent.error().display().find("(at most 0 left)"), std::string::npos)
      << spent.error().display();
  EXPECT_TRUE(jose_decrypt_json(json::to_string(copies), json::to_string(pw), {400000}).ok());
  // A GCM tag must be complete.
  Json gcm =
      *json::parse(*jose_general_encrypt_json("A128KW", "A128GCM", "JWT", "x", list, std::nullopt));
  std::string tag = gcm["tag"];
  gcm["tag"] = tag.substr(0, 16);
  EXPECT_EQ(jose_decrypt_json(json::to_string(gcm), json::to_string(k)).error().kind,
            JoseError::Kind::DecryptJson);
  gcm["protected"] = gcm["protected"].get<std::string>() + "=";
  EXPECT_EQ(jose_decrypt_json(json::to_string(gcm), json::to_string(k))
                .error()
                .display()
                .rfind("Jose decrypt json: decode protected from base64 string. error ", 0),
            0u);
  EXPECT_EQ(jose_decrypt_json("[\"eyJ9\",1]", json::to_string(k))
                .error()
                .display()
                .rfind("Jose decrypt json: JWE from JSON string. error: trailing characters", 0),
            0u);
}

// The flattened syntax holds no "recipients", and the general one no top-level
// "header" or "encrypted_key": with both, one reader would unwrap the key of
// the top level and another a recipient's, so such an object is refused.
TEST(Jwe, FlattenedAndGeneralMembersAreNotMixed) {
  const Json k1 = oct(16, "r1");
  const Json k2 = oct(16, "r2");
  Json made = *json::parse(*jose_general_encrypt_json(
      "A128KW", "A128GCM", "JWT", "\"a\"",
      "[" + json::to_string(k1) + "," + json::to_string(k2) + "]", std::nullopt));
  const Json& first = made["recipients"][0];
  const Json& second = made["recipients"][1];
  auto with = [&made](std::initializer_list<std::pair<const char*, Json>> members) {
    Json out = made;
    for (const auto& [name, value] : members) out[name] = value;
    return out;
  };
  const std::string mixed =
      "Jose decrypt json: A128KW deserialize jwe_str. error: Invalid JWE format: The recipients "
      "field must not be present with header or encrypted_key.";
  struct Case {
    const char* name;
    Json jwe;
    const char* error;  // nullptr: decrypts
  };
  const Case cases[] = {
      {"general", made, nullptr},
      {"with a top-level header", with({{"header", first["header"]}}), mixed.c_str()},
      {"with a top-level encrypted_key", with({{"encrypted_key", second["encrypted_key"]}}),
       mixed.c_str()},
      {"with another recipient's key and header at the top",
       with({{"header", second["header"]}, {"encrypted_key", second["encrypted_key"]}}),
       mixed.c_str()},
  };
  for (const Case& c : cases) {
    auto r = jose_decrypt_json(json::to_string(c.jwe), json::to_string(k1));
    if (c.error == nullptr) {
      ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().display();
      EXPECT_EQ(*r, "\"a\"") << c.name;
    } else {
      ASSERT_FALSE(r.ok()) << c.name;
      EXPECT_EQ(r.error().display(), c.error) << c.name;
    }
  }
}

}  // namespace
}  // namespace quorv::jose
