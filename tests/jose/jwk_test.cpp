#include <gtest/gtest.h>

#include "jose/jwk.hpp"
#include "util/codecs.hpp"

namespace quorv::jose {
namespace {

using json::Json;

TEST(Jwk, ReadersAndWriter) {
  auto empty = read_jwk("{}");
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(write_jwk_json(*empty), "{}");
  EXPECT_EQ(read_jwk(R"({"kty":"EC","crv":"a","kty":"OKP"})"
                     "\n")
                .error()
                .display(),
            "invalid JSON: duplicate member \"kty\" at byte 22");
  EXPECT_EQ(read_jwk("[]").error().display(),
            "invalid type: sequence, expected struct Jwk at line 1 column 2");
  EXPECT_EQ(read_jwk("\"k\"").error().message, "invalid type: string \"k\", expected struct Jwk");
  EXPECT_EQ(read_jwk("{} x").error().display(), "trailing characters at line 1 column 4");
  EXPECT_EQ(read_jwk_list("[]")->size(), 0u);
  EXPECT_EQ(read_jwk_list("{}").error().message, "invalid type: map, expected a sequence");
  EXPECT_EQ(read_jwk_list("[{},1]").error().message,
            "invalid type: integer `1`, expected struct Jwk");
  std::string deep = std::string(128, '[') + std::string(128, ']');
  EXPECT_EQ(read_jwk(deep).error().message, "recursion limit exceeded");
}

struct CurveCase {
  const char* curve;
  const char* kty;
  const char* use;  // nullptr for EC
  std::size_t size;
};

TEST(Jwk, GeneratedKeysHaveTheDocumentedMembers) {
  const CurveCase cases[] = {
      {"p-256", "EC", nullptr, 32},     {"P-384", "EC", nullptr, 48},  {"P-521", "EC", nullptr, 66},
      {"secp256k1", "EC", nullptr, 32}, {"Ed25519", "OKP", "sig", 32}, {"ED448", "OKP", "sig", 57},
      {"X25519", "OKP", "enc", 32},     {"X448", "OKP", "enc", 56},
  };
  for (const auto& c : cases) {
    auto text = jose_generate_jwk(c.curve);
    ASSERT_TRUE(text.ok()) << c.curve << ": " << text.error().display();
    Json jwk = *json::parse(*text);
    EXPECT_EQ(jwk["kty"], c.kty);
    std::vector<std::string> names;
    for (const auto& [k, v] : jwk.items()) names.push_back(k);
    if (c.use == nullptr) {
      EXPECT_EQ(names, (std::vector<std::string>{"kty", "crv", "d", "x", "y"})) << c.curve;
    } else {
      EXPECT_EQ(jwk["use"], c.use);
      EXPECT_EQ(names, (std::vector<std::string>{"kty", "use", "crv", "d", "x"})) << c.curve;
    }
    for (const char* m : {"d", "x", "y"}) {
      if (!jwk.contains(m)) continue;
      EXPECT_EQ(codec::base64url_decode(jwk[m].get<std::string>())->size(), c.size) << c.curve;
    }
  }
  EXPECT_EQ(jose_generate_jwk("P256").error().display(),
            "Jose named curve: unknown named curve: (P256)");
}

TEST(Jwk, KeyPairRecord) {
  for (const char* curve : {"P-256", "Ed25519", "X448"}) {
    auto text = jose_generate_key_pair(curve);
    ASSERT_TRUE(text.ok()) << text.error().display();
    Json rec = *json::parse(*text);
    std::vector<std::string> names;
    for (const auto& [k, v] : rec.items()) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"jwk_key_pair", "jwk_private_key", "jwk_public_key",
                                               "pem_private_key", "pem_public_key",
                                               "der_private_key", "der_public_key"}));
    EXPECT_FALSE(rec["jwk_private_key"].contains("x"));
    EXPECT_FALSE(rec["jwk_public_key"].contains("d"));
    EXPECT_EQ(rec["jwk_key_pair"]["x"], rec["jwk_public_key"]["x"]);
    auto pem = codec::base64_decode(rec["pem_public_key"].get<std::string>());
    ASSERT_TRUE(pem.ok());
    std::string pem_text(as_text(*pem));
    EXPECT_EQ(pem_text.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
    EXPECT_EQ(pem_text.back(), '\n');
    auto priv = codec::base64_decode(rec["pem_private_key"].get<std::string>());
    EXPECT_EQ(std::string(as_text(*priv)).rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u);
    EXPECT_TRUE(codec::base64_decode(rec["der_private_key"].get<std::string>()).ok());
  }
}

}  // namespace
}  // namespace quorv::jose
