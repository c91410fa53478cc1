// JWS and JWE texts from outside with objects of many members, and JWEs with
// many recipients: each member is read once, whatever else the text holds.
#include <gtest/gtest.h>

#include <string>

#include "jose/jose.hpp"
#include "util/codecs.hpp"

namespace quorv::jose {
namespace {

using json::Json;

constexpr int kMembers = 100000;

void add_members(Json& object, const std::string& prefix, int count) {
  for (int i = 0; i < count; ++i) object[prefix + std::to_string(i)] = i;
}

TEST(JoseLargeObjects, ExtraMembersOfAJwsAndAJwe) {
  Json ec = *json::parse(*jose_generate_jwk("P-256"));
  ec["kid"] = "k";
  Json ec_pub = ec;
  ec_pub.erase("d");
  Json jws =
      *json::parse(*jose_flattened_sign_json("ES256", "JWT", "{\"a\":1}", json::to_string(ec)));
  add_members(jws, "x", kMembers);
  auto verified = jose_verify_json(json::to_string(jws), json::to_string(ec_pub));
  ASSERT_TRUE(verified.ok()) << verified.error().display();
  EXPECT_EQ(*verified, "{\"a\":1}");

  Json key{{"kty", "oct"}, {"kid", "r"}, {"k", codec::base64url_encode(Bytes(16, 1))}};
  Json jwe = *json::parse(*jose_general_encrypt_json(
      "A128KW", "A128GCM", "JWT", "hi", "[" + json::to_string(key) + "]", std::nullopt));
  add_members(jwe, "x", kMembers);
  auto plain = jose_decrypt_json(json::to_string(jwe), json::to_string(key));
  ASSERT_TRUE(plain.ok()) << plain.error().display();
  EXPECT_EQ(*plain, "hi");
}

// Each signature tried hashes the whole payload: at most 64 are tried.
TEST(JoseLargeObjects, SignaturesTriedAreBounded) {
  Json ec = *json::parse(*jose_generate_jwk("P-256"));
  Json other = *json::parse(*jose_generate_jwk("P-256"));
  ec["kid"] = "k";
  other["kid"] = "k";
  Json ec_pub = ec;
  ec_pub.erase("d");
  const std::string payload = "{\"a\":1}";
  Json good = *json::parse(*jose_flattened_sign_json("ES256", "JWT", payload, json::to_string(ec)));
  Json bad =
      *json::parse(*jose_flattened_sign_json("ES256", "JWT", payload, json::to_string(other)));
  for (int wrong : {63, 64}) {
    Json general{{"payload", good["payload"]}, {"signatures", Json::array()}};
    for (int i = 0; i < wrong; ++i)
      general["signatures"].push_back(
          Json{{"protected", bad["protected"]}, {"signature", bad["signature"]}});
    general["signatures"].push_back(
        Json{{"protected", good["protected"]}, {"signature", good["signature"]}});
    auto out = jose_verify_json(json::to_string(general), json::to_string(ec_pub));
    if (wrong < 64) {
      EXPECT_TRUE(out.ok()) << out.error().display();
    } else {
      ASSERT_FALSE(out.ok());
      EXPECT_NE(out.error().display().find("Too many signatures to try."), std::string::npos)
          << out.error().display();
    }
  }
}

// A shared header of many members and many recipients for other keys: the
// header union of a recipient is made only for a recipient that is tried.
TEST(JoseLargeObjects, SharedHeaderTimesRecipients) {
  Json key{{"kty", "oct"}, {"kid", "r"}, {"k", codec::base64url_encode(Bytes(16, 1))}};
  Json jwe = *json::parse(*jose_general_encrypt_json(
      "A128KW", "A128GCM", "JWT", "hi", "[" + json::to_string(key) + "]", std::nullopt));
  Json shared = Json::object();
  add_members(shared, "u", 20000);
  jwe["unprotected"] = shared;
  Json recipients = Json::array();
  for (int i = 0; i < 20000; ++i) recipients.push_back(Json{{"header", {{"kid", "other"}}}});
  recipients.push_back(jwe["recipients"][0]);
  jwe["recipients"] = recipients;
  auto plain = jose_decrypt_json(json::to_string(jwe), json::to_string(key));
  ASSERT_TRUE(plain.ok()) << plain.error().display();
  EXPECT_EQ(*plain, "hi");

  // Members shared by two parts of the union are still refused.
  for (const char* where : {"shared", "own"}) {
    Json twice = *json::parse(*jose_general_encrypt_json(
        "A128KW", "A128GCM", "JWT", "hi", "[" + json::to_string(key) + "]", std::nullopt));
    if (std::string(where) == "shared") {
      twice["unprotected"] = Json{{"typ", "JWT"}};
    } else {
      twice["unprotected"] = Json{{"u", 1}};
      twice["recipients"][0]["header"]["u"] = 2;
    }
    auto refused = jose_decrypt_json(json::to_string(twice), json::to_string(key));
    ASSERT_FALSE(refused.ok()) << where;
    EXPECT_NE(refused.error().display().find("A duplicate key exists: "), std::string::npos)
        << refused.error().display();
  }
}

}  // namespace
}  // namespace quorv::jose
