#include <gtest/gtest.h>

#include "jose/jwk.hpp"
#include "jose/jws.hpp"
#include "keys.hpp"
#include "sd_jwt/sd_jwt.hpp"
#include "util/codecs.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;

using testing::holder;
using testing::issuer;

std::string payload_of(const std::string& sd_jwt) {
  std::string jwt = sd_jwt.substr(0, sd_jwt.find('~'));
  std::size_t a = jwt.find('.') + 1, b = jwt.find('.', a);
  return std::string(as_text(*codec::base64url_decode(jwt.substr(a, b - a))));
}

std::vector<std::string> member_names(const Json& o) {
  std::vector<std::string> out;
  for (const auto& [k, v] : o.items()) out.push_back(k);
  return out;
}

TEST(SdJwtIssue, MemberOrderAndDecoys) {
  Json claims = {{"a", 1}, {"b", 2}, {"c", 3}, {"o", {{"x", 1}, {"y", 2}}}};
  auto r = sd_jwt_issue(claims, {"a", "o.x"}, issuer().priv, "ES256", std::nullopt, 3);
  ASSERT_TRUE(r.ok()) << r.error().display();
  Json payload = *json::parse(payload_of(r->sd_jwt));
  EXPECT_EQ(member_names(payload), (std::vector<std::string>{"o", "b", "c", "_sd", "_sd_alg"}));
  EXPECT_EQ(payload["_sd"].size(), 4u);
  EXPECT_EQ(payload["o"]["_sd"].size(), 4u);
  EXPECT_EQ(r->disclosures.size(), 2u);
  EXPECT_EQ(r->disclosures[0].claim_name, "x");  // the longer parent path first
  auto v = sd_jwt_verify(r->sd_jwt, issuer().pub, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(v.ok()) << v.error().display();
  EXPECT_TRUE(v->verified);
  EXPECT_TRUE(json::strict_equal(v->claims, claims));
  // Restoration order: _sd removed (last member moves in), a appended, _sd_alg removed.
  auto flat = sd_jwt_issue(Json{{"a", 1}, {"b", 2}, {"c", 3}}, {"a"}, issuer().priv, "ES256",
                           std::nullopt, 0);
  auto fv = sd_jwt_verify(flat->sd_jwt, issuer().pub, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(member_names(fv->claims), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(SdJwtIssue, PathErrorsComeBeforeKeyErrors) {
  Json claims = {{"a", "s"}, {"items", {1, 2, 3}}};
  struct Case {
    std::vector<std::string> paths;
    const char* display;
  };
  const Case cases[] = {
      {{"a.b"}, "SD-JWT issue: value at 'a' is not an object"},
      {{"a.b.c"}, "SD-JWT issue: parent path 'a.b' not found in claims"},
      {{"items[x]"}, "SD-JWT issue: claim 'items[x]' not found at path ''"},
      {{"items[-1]"}, "SD-JWT issue: claim 'items[-1]' not found at path ''"},
      {{"items[99999999999999999999]"},
       "SD-JWT issue: claim 'items[99999999999999999999]' not found at path ''"},
      {{"[0]"}, "SD-JWT issue: array path '' not found in claims"},
      {{"items[0].name"}, "SD-JWT issue: parent path 'items[0]' not found in claims"},
      {{"items[3]"}, "SD-JWT issue: array index 3 out of bounds for 'items' (length 3)"},
      {{"a[0]"}, "SD-JWT issue: value at 'a' is not an array"},
      {{"a", "a"}, "SD-JWT issue: claim 'a' not found at path ''"},
  };
  for (const auto& c : cases) {
    auto r = sd_jwt_issue(claims, c.paths, "not a key", "ES256", std::nullopt, 0);
    ASSERT_FALSE(r.ok()) << c.display;
    EXPECT_EQ(r.error().display(), c.display);
  }
  EXPECT_EQ(sd_jwt_issue(Json::array(), {}, "", "ES256", std::nullopt, 0).error().display(),
            "SD-JWT issue: claims must be a JSON object");
  EXPECT_EQ(
      sd_jwt_issue(claims, {}, issuer().priv, "es256", std::nullopt, 0).error().display(),
      "SD-JWT JOSE: signing: Jose signing algorithm: no matching signing algorithm for value: "
      "es256");
  EXPECT_EQ(sd_jwt_issue(claims, {}, issuer().priv, "ES256", std::nullopt, 1u << 30).error().kind,
            SdJwtError::Kind::Issue);
  // items[+2] names the third element; two elements come out highest index first.
  auto r = sd_jwt_issue(claims, {"items[0]", "items[+2]"}, issuer().priv, "ES256", std::nullopt, 0);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->disclosures[0].claim_value, 3);
  EXPECT_EQ(r->disclosures[1].claim_value, 1);
  EXPECT_FALSE(r->disclosures[0].claim_name);
  Json written = *json::parse(write_sd_jwt_issue_result(*r));
  EXPECT_EQ(member_names(written["disclosures"][0]),
            (std::vector<std::string>{"salt", "claim_name", "claim_value", "encoded", "digest"}));
  EXPECT_TRUE(written["disclosures"][0]["claim_name"].is_null());
}

struct Issued {
  std::string sd_jwt;
  std::vector<std::string> disclosures;
};

Issued issue_with_holder() {
  Json claims = {{"given_name", "Ann"}, {"family_name", "Lee"}, {"nationalities", {"US", "DE"}}};
  auto r = sd_jwt_issue(claims, {"given_name", "family_name", "nationalities[1]"}, issuer().priv,
                        "ES256", *json::parse(holder().pub), 2);
  Issued out{r->sd_jwt, {}};
  for (const auto& d : r->disclosures) out.disclosures.push_back(d.encoded);
  return out;
}

TEST(SdJwtPresent, KeyBindingRoundTripAndChecks) {
  Issued i = issue_with_holder();
  auto p = sd_jwt_present(i.sd_jwt, {i.disclosures[2], i.disclosures[0]}, holder().priv, "ES256",
                          "https://v.example", "n-1");
  ASSERT_TRUE(p.ok()) << p.error().display();
  auto v = sd_jwt_verify(*p, issuer().pub, holder().pub, "https://v.example", "n-1");
  ASSERT_TRUE(v.ok()) << v.error().display();
  EXPECT_TRUE(v->verified) << v->error.value_or("");
  EXPECT_EQ(v->claims["nationalities"], Json::array({"US", "DE"}));
  EXPECT_EQ(v->claims["family_name"], "Lee");
  EXPECT_TRUE(v->claims.contains("cnf"));
  EXPECT_FALSE(v->claims.contains("given_name"));

  auto wrong_aud = sd_jwt_verify(*p, issuer().pub, holder().pub, "https://other", "bad");
  EXPECT_FALSE(wrong_aud->verified);
  EXPECT_EQ(*wrong_aud->error,
            "KB-JWT audience mismatch: expected 'https://other', got 'https://v.example'");
  auto wrong_nonce = sd_jwt_verify(*p, issuer().pub, holder().pub, std::nullopt, "n-2");
  EXPECT_EQ(*wrong_nonce->error, "KB-JWT nonce mismatch: expected 'n-2', got 'n-1'");
  // Reordering the disclosures breaks sd_hash.
  std::string jwt = i.sd_jwt.substr(0, i.sd_jwt.find('~'));
  std::string kb = p->substr(p->rfind('~') + 1);
  std::string reordered = jwt + "~" + i.disclosures[0] + "~" + i.disclosures[2] + "~" + kb;
  EXPECT_EQ(
      *sd_jwt_verify(reordered, issuer().pub, holder().pub, std::nullopt, std::nullopt)->error,
      "KB-JWT sd_hash mismatch");
  // The issuer bound the holder key under "cnf": the KB-JWT is checked with it.
  EXPECT_TRUE(sd_jwt_verify(*p, issuer().pub, std::nullopt, std::nullopt, std::nullopt)->verified);
  // Asking for key binding without a KB-JWT fails.
  auto plain = sd_jwt_present(i.sd_jwt, {i.disclosures[0]}, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt);
  auto no_kb = sd_jwt_verify(*plain, issuer().pub, holder().pub, std::nullopt, std::nullopt);
  EXPECT_FALSE(no_kb->verified);
  EXPECT_EQ(*no_kb->error, "KB-JWT required but not present");
  EXPECT_TRUE(
      sd_jwt_verify(*plain, issuer().pub, std::nullopt, std::nullopt, std::nullopt)->verified);
  // A KB-JWT with another "typ" or a future "iat" is refused.
  std::string prefix = *plain;
  Json payload = {{"iat", 1}, {"aud", ""}, {"nonce", ""}, {"sd_hash", disclosure_digest(prefix)}};
  auto jwt_typ =
      jose::jose_compact_sign_json("ES256", "JWT", json::to_string(payload), holder().priv);
  EXPECT_EQ(
      *sd_jwt_verify(prefix + *jwt_typ, issuer().pub, holder().pub, std::nullopt, std::nullopt)
           ->error,
      "KB-JWT typ mismatch: expected 'kb+jwt', got 'JWT'");
  payload["iat"] = 4102444800;  // 2100-01-01
  auto future =
      jose::jose_compact_sign_json("ES256", "kb+jwt", json::to_string(payload), holder().priv);
  EXPECT_EQ(*sd_jwt_verify(prefix + *future, issuer().pub, holder().pub, std::nullopt, std::nullopt)
                 ->error,
            "KB-JWT iat is in the future");
  payload.erase("iat");
  auto no_iat =
      jose::jose_compact_sign_json("ES256", "kb+jwt", json::to_string(payload), holder().priv);
  EXPECT_EQ(*sd_jwt_verify(prefix + *no_iat, issuer().pub, holder().pub, std::nullopt, std::nullopt)
                 ->error,
            "KB-JWT iat missing or not a number");
}

TEST(SdJwtPresent, SelectionRules) {
  Issued i = issue_with_holder();
  EXPECT_EQ(*sd_jwt_present(i.sd_jwt, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
            i.sd_jwt.substr(0, i.sd_jwt.find('~') + 1));
  // One of key and algorithm alone: no KB-JWT.
  auto half = sd_jwt_present(i.sd_jwt, {}, holder().priv, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(half->back(), '~');
  EXPECT_EQ(sd_jwt_present("a.b.c", {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt)
                .error()
                .display(),
            "SD-JWT present: invalid SD-JWT format");
  EXPECT_EQ(
      sd_jwt_present(i.sd_jwt, {"WyJ4Il0"}, std::nullopt, std::nullopt, std::nullopt, std::nullopt)
          .error()
          .display(),
      "SD-JWT present: disclosure not found in SD-JWT: WyJ4Il0");
  auto bad = sd_jwt_present(i.sd_jwt, {}, holder().priv, "ES999", std::nullopt, std::nullopt);
  EXPECT_EQ(
      bad.error().display(),
      "SD-JWT JOSE: KB-JWT signing: Jose signing algorithm: no matching signing algorithm for "
      "value: ES999");
}

TEST(SdJwtVerify, RepeatedDisclosuresAndDigestsAreRefused) {
  Issued i = issue_with_holder();
  std::string jwt = i.sd_jwt.substr(0, i.sd_jwt.find('~'));
  auto twice = sd_jwt_verify(jwt + "~" + i.disclosures[0] + "~" + i.disclosures[0] + "~",
                             issuer().pub, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_FALSE(twice.ok());
  EXPECT_EQ(twice.error().kind, SdJwtError::Kind::Disclosure);
  // An issuer payload naming one digest twice.
  std::string d = disclosure_digest("x");
  Json payload = {{"_sd", {d, d}}, {"_sd_alg", "sha-256"}};
  auto bad =
      jose::jose_compact_sign_json("ES256", "sd+jwt", json::to_string(payload), issuer().priv);
  auto r = sd_jwt_verify(*bad + "~", issuer().pub, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), "SD-JWT verify: digest " + d + " occurs more than once");
  EXPECT_EQ(sd_jwt_verify("a.b.c", issuer().pub, std::nullopt, std::nullopt, std::nullopt)
                .error()
                .display(),
            "SD-JWT verify: invalid presentation format");
}

TEST(SdJwtRestore, PlaceholdersAndNestedClaims) {
  DisclosureMap map;
  map["d1"] = {std::nullopt, Json{{"_sd", {"d2"}}}};
  map["d2"] = {std::string("inner"), 5};
  map["d3"] = {std::string("named"), 1};
  Json v = {{"list", {{{"...", "d1"}}, {{"...", "d3"}}, {{"...", "nope"}}, 7}},
            {"_sd", {"decoy", 3}}};
  ASSERT_TRUE(restore_disclosed_claims(v, map).ok());
  // An array element's value is restored too; a named disclosure does not fit
  // an array element, so d3 stays unused and its placeholder goes away.
  EXPECT_EQ(json::to_string(v), R"({"list":[{"inner":5},7]})");
  EXPECT_TRUE(map["d1"].used);
  EXPECT_TRUE(map["d2"].used);
  EXPECT_FALSE(map["d3"].used);
  Json empty = {{"_sd", {"d2"}}, {"a", {{{"...", "d1"}}}}};
  DisclosureMap none;
  ASSERT_TRUE(restore_disclosed_claims(empty, none).ok());
  EXPECT_EQ(json::to_string(empty), R"({"a":[]})");
}

}  // namespace
}  // namespace quorv::sd_jwt
