// JWS and JWE as another implementation writes them by default: no
// unprotected header, no kid, "alg" only per recipient, several recipients.
#include <gtest/gtest.h>

#include "jose/jose.hpp"
#include "vector_support.hpp"

namespace quorv::jose {
namespace {

using json::Json;

// One base64url character changed in the middle, so the decoded bytes differ.
std::string flip_middle_char(std::string text) {
  char& c = text[text.size() / 2];
  c = c == 'A' ? 'B' : 'A';
  return text;
}

// The keys of a case: "jwk" alone or "jwks" (one per signature or recipient).
std::vector<Json> case_keys(const Json& input) {
  if (input.contains("jwks")) return {input["jwks"].begin(), input["jwks"].end()};
  return {input["jwk"]};
}

TEST(JoseInterop, JwsVerifiesWithEachKey) {
  QUORV_LOAD_VECTORS_OR_SKIP(cases, "interop/jws.json");
  for (const auto& c : cases) {
    const std::string name = c["name"];
    std::string jws = json::to_string(c["input"]["jws_json"]);
    for (const Json& key : case_keys(c["input"])) {
      auto r = jose_verify_json(jws, json::to_string(key));
      ASSERT_TRUE(r.ok()) << name << ": " << r.error().display();
      EXPECT_EQ(*r, c["expected"]["payload"].get<std::string>()) << name;
      // The same without kid, as above, and with a kid the JWS does not name.
      Json with_kid = key;
      with_kid["kid"] = "k-1";
      EXPECT_TRUE(jose_verify_json(jws, json::to_string(with_kid)).ok()) << name;
    }
    // A changed signature verifies with no key.
    Json bad = c["input"]["jws_json"];
    Json& sig = bad.contains("signatures") ? bad["signatures"][0]["signature"] : bad["signature"];
    sig = flip_middle_char(sig.get<std::string>());
    EXPECT_FALSE(
        jose_verify_json(json::to_string(bad), json::to_string(case_keys(c["input"])[0])).ok())
        << name;
  }
}

TEST(JoseInterop, JweDecryptsWithEachKey) {
  QUORV_LOAD_VECTORS_OR_SKIP(cases, "interop/jwe.json");
  for (const auto& c : cases) {
    const std::string name = c["name"];
    std::string jwe = json::to_string(c["input"]["jwe_json"]);
    for (const Json& key : case_keys(c["input"])) {
      auto r = jose_decrypt_json(jwe, json::to_string(key));
      ASSERT_TRUE(r.ok()) << name << ": " << r.error().display();
      EXPECT_EQ(*r, c["expected"]["plaintext"].get<std::string>()) << name;
      Json no_kid = key;
      no_kid.erase("kid");
      EXPECT_TRUE(jose_decrypt_json(jwe, json::to_string(no_kid)).ok()) << name;
    }
    Json bad = c["input"]["jwe_json"];
    bad["tag"] = flip_middle_char(bad["tag"].get<std::string>());
    EXPECT_FALSE(
        jose_decrypt_json(json::to_string(bad), json::to_string(case_keys(c["input"])[0])).ok())
        << name;
  }
}

}  // namespace
}  // namespace quorv::jose
