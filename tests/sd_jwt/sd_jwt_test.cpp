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

// {"deep": {"a": {"a": ... {"leaf": 1}}}} with `levels` objects under "deep".
Json deep_claims(int levels) {
  Json v = {{"leaf", 1}};
  for (int i = 1; i < levels; ++i) v = Json{{"a", std::move(v)}};
  return Json{{"deep", std::move(v)}};
}
// The path of "leaf" in deep_claims(levels).
std::string deep_leaf(int levels) {
  std::string path = "deep";
  for (int i = 1; i < levels; ++i) path += ".a";
  return path + ".leaf";
}

Json parsed(const char* text) { return *json::parse(text); }

TEST(SdJwtIssue, PathErrorsComeBeforeKeyErrors) {
  Json claims = {{"a", "s"}, {"items", {1, 2, 3}}};
  // Inputs whose token the verifier would refuse are refused here, also before the key.
  struct Case {
    std::vector<std::string> paths;
    std::string display;
    std::optional<Json> claims = std::nullopt;  // the claims above when absent
    std::optional<Json> holder = std::nullopt;
  };
  const Json holder_key = parsed(holder().pub.c_str());
  std::string bad_text = "caf\xc3";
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
      // One element disclosed twice: the second disclosure would hold the
      // first one's digest, which nothing references.
      {{"items[0]", "items[+0]"},
       "SD-JWT issue: array element 0 of 'items' is disclosable more than once"},
      {{"items[2]", "items[0]", "items[02]"},
       "SD-JWT issue: array element 2 of 'items' is disclosable more than once"},
      // "_sd" holds digest strings only, at any depth, disclosed or not.
      {{},
       "SD-JWT issue: claim '_sd' is a number, not an array of digest strings",
       parsed(R"({"_sd":5})")},
      {{"a"},
       "SD-JWT issue: claim '_sd' is a number, not an array of digest strings",
       parsed(R"({"_sd":5,"a":1})")},
      {{"o"},
       "SD-JWT issue: claim 'o._sd' element 1 is a number, not a digest string",
       parsed(R"({"o":{"_sd":["d",7]}})")},
      {{},
       "SD-JWT issue: claim 'l[1].x._sd' is a string, not an array of digest strings",
       parsed(R"({"l":[1,{"x":{"_sd":"d"}}]})")},
      {{},
       "SD-JWT issue: claim 'o._sd' repeats the digest d",
       parsed(R"({"_sd":["d"],"o":{"_sd":["d"]}})")},
      // An array element with "..." is a digest: alone, and a string.
      {{},
       "SD-JWT issue: claim 'l[1]' repeats the digest d",
       parsed(R"({"l":[{"...":"d"},{"...":"d"}]})")},
      {{},
       "SD-JWT issue: claim 'l[0]' holds \"...\" as a number, not a digest string",
       parsed(R"({"l":[{"...":7}]})")},
      {{"l[1]"},
       "SD-JWT issue: claim 'l[0]' holds \"...\" beside other members",
       parsed(R"({"l":[{"...":"d","x":1},2]})")},
      {{},
       "SD-JWT issue: claim 'a.b[0][0]' holds \"...\" as null, not a digest string",
       parsed(R"({"a":{"b":[[{"...":null}]]}})")},
      // Disclosable names that carry digests or that issuance sets itself.
      {{"_sd"},
       "SD-JWT issue: disclosable path '_sd' names the reserved claim '_sd'",
       parsed(R"({"_sd":["d"]})")},
      {{"o._sd"},
       "SD-JWT issue: disclosable path 'o._sd' names the reserved claim '_sd'",
       parsed(R"({"o":{"_sd":["d"]}})")},
      {{"o._sd[0]"},
       "SD-JWT issue: disclosable path 'o._sd[0]' names the reserved claim '_sd'",
       parsed(R"({"o":{"_sd":["d"]}})")},
      {{"_sd_alg"},
       "SD-JWT issue: disclosable path '_sd_alg' names the claim '_sd_alg', which issuance sets",
       parsed(R"({"_sd_alg":"x"})")},
      {{"_sd_alg.x"},
       "SD-JWT issue: disclosable path '_sd_alg.x' names the claim '_sd_alg', which issuance sets",
       parsed(R"({"_sd_alg":{"x":1}})")},
      {{"cnf"},
       "SD-JWT issue: disclosable path 'cnf' names the claim 'cnf', which issuance sets to the "
       "holder JWK",
       parsed(R"({"cnf":{"jwk":{"kty":"EC"}}})"),
       holder_key},
      {{"cnf.jwk"},
       "SD-JWT issue: disclosable path 'cnf.jwk' names the claim 'cnf', which issuance sets to "
       "the holder JWK",
       parsed(R"({"cnf":{"jwk":{"kty":"EC"}}})"),
       holder_key},
      // The validity window and the holder key, as the verifier reads them.
      {{}, "SD-JWT issue: claim 'exp' is a string, not a number", parsed(R"({"exp":"2100"})")},
      {{"nbf"}, "SD-JWT issue: claim 'nbf' is null, not a number", parsed(R"({"nbf":null})")},
      {{}, "SD-JWT issue: claim 'cnf' is a number, not an object", parsed(R"({"cnf":5})")},
      {{"cnf"},
       "SD-JWT issue: claim 'cnf.jwk' is a number, not a JWK object",
       parsed(R"({"cnf":{"jwk":42}})")},
      {{},
       "SD-JWT issue: claim 'cnf.jwk' is an object without a \"kty\" string, not a JWK",
       parsed(R"({"cnf":{"jwk":{"kty":1}}})")},
      {{}, "SD-JWT issue: holder JWK is a number, not a JWK object", std::nullopt, Json(42)},
      {{},
       "SD-JWT issue: holder JWK is an array, not a JWK object",
       std::nullopt,
       Json::array({holder_key})},
      {{},
       "SD-JWT issue: holder JWK is an object without a \"kty\" string, not a JWK",
       std::nullopt,
       parsed(R"({"crv":"P-256"})")},
      {{},
       "SD-JWT issue: holder JWK holds the private member 'd': give the holder's public key",
       std::nullopt,
       parsed(R"({"kty":"EC","crv":"P-256","x":"AA","y":"AA","d":"AA"})")},
      {{},
       "SD-JWT issue: holder JWK holds the private member 'k': give the holder's public key",
       std::nullopt,
       parsed(R"({"kty":"oct","k":"AA"})")},
      // The claims' own holder key is signed as it stands: public only, disclosed or not.
      {{},
       "SD-JWT issue: claim 'cnf.jwk' holds the private member 'd': give the holder's public key",
       parsed(R"({"cnf":{"jwk":{"kty":"EC","crv":"P-256","x":"AA","y":"AA","d":"AA"}}})")},
      {{"cnf"},
       "SD-JWT issue: claim 'cnf.jwk' holds the private member 'qi': give the holder's public key",
       parsed(R"({"cnf":{"jwk":{"kty":"RSA","n":"AQAB","e":"AQAB","qi":"AA"}}})")},
      {{"cnf.jwk"},
       "SD-JWT issue: claim 'cnf.jwk' holds the private member 'k': give the holder's public key",
       parsed(R"({"cnf":{"jwk":{"kty":"oct","k":"AA"}}})")},
      {{},
       "SD-JWT issue: claim 'cnf.jwk._sd' is a number, not an array of digest strings",
       std::nullopt,
       parsed(R"({"kty":"EC","_sd":5})")},
      // Text the verifier cannot read back.
      {{}, "SD-JWT issue: claim 'o.name' is not valid UTF-8", Json{{"o", {{"name", bad_text}}}}},
      {{}, "SD-JWT issue: a top-level claim name is not valid UTF-8", Json{{bad_text, 1}}},
      {{},
       "SD-JWT issue: a claim name in 'l[0]' is not valid UTF-8",
       Json{{"l", Json::array({Json{{bad_text, 1}}})}}},
      {{}, "SD-JWT issue: claim '_sd' is not valid UTF-8", Json{{"_sd", {bad_text}}}},
      // Depth: the verifier restores 256 levels and reads 127 in the issuer
      // JWT and in each disclosure.
      {{}, "SD-JWT issue: claim 'deep' nests deeper than 256 levels", deep_claims(256)},
      {{},
       "SD-JWT issue: claim 'deep' nests deeper than 127 levels in the issuer JWT",
       deep_claims(127)},
      {{deep_leaf(126)},
       "SD-JWT issue: claim 'deep' nests deeper than 127 levels in the issuer JWT",
       deep_claims(126)},
      {{"deep"},
       "SD-JWT issue: disclosure of claim 'deep' nests deeper than 127 levels",
       deep_claims(127)},
      {{},
       "SD-JWT issue: claim 'cnf' nests deeper than 127 levels in the issuer JWT",
       std::nullopt,
       Json{{"kty", "EC"}, {"x", deep_claims(124)}}},
  };
  for (const auto& c : cases) {
    auto r = sd_jwt_issue(c.claims.value_or(claims), c.paths, "not a key", "ES256", c.holder, 0);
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

// Inputs at the edges of the rules above: each token verifies with all its
// disclosures and gives back the claims expected.
TEST(SdJwtIssue, WhatIssuanceTakesItsVerifierTakes) {
  const Json holder_key = parsed(holder().pub.c_str());
  struct Case {
    const char* what;
    Json claims;
    std::vector<std::string> paths;
    Json restored;
    std::optional<Json> holder = std::nullopt;
  };
  Json bound_cnf = {{"jwk", holder_key}};
  const Case cases[] = {
      {"the caller's decoys in _sd",
       parsed(R"({"_sd":["d1","d2"],"a":1,"o":{"_sd":[]}})"),
       {"a"},
       parsed(R"({"o":{},"a":1})")},
      {"a caller's element digest", parsed(R"({"l":[{"...":"d"},1]})"), {}, parsed(R"({"l":[1]})")},
      {"disclosed elements that look like digests",
       parsed(R"({"l":[{"...":7},{"...":"d","x":1},{"...":"d"}]})"),
       {"l[0]", "l[1]", "l[2]"},
       parsed(R"({"l":[{"...":7},{"...":"d","x":1},{"...":"d"}]})")},
      {"_sd_alg and \"...\" below the top",
       parsed(R"({"o":{"_sd_alg":"x","...":1}})"),
       {"o._sd_alg"},
       parsed(R"({"o":{"_sd_alg":"x","...":1}})")},
      {"cnf of the claims, disclosed",
       Json{{"cnf", bound_cnf}, {"a", 1}},
       {"cnf", "a"},
       Json{{"cnf", bound_cnf}, {"a", 1}}},
      {"cnf without a key",
       parsed(R"({"cnf":{"kid":"k1"}})"),
       {},
       parsed(R"({"cnf":{"kid":"k1"}})")},
      {"what issuance replaces is not read",
       parsed(R"({"_sd_alg":{"_sd":5},"cnf":5})"),
       {},
       Json{{"cnf", bound_cnf}},
       holder_key},
      {"a private key in the claims' cnf, replaced by the holder JWK",
       parsed(R"({"cnf":{"jwk":{"kty":"oct","k":"AA"}}})"),
       {},
       Json{{"cnf", bound_cnf}},
       holder_key},
      {"private members' names below cnf.jwk",
       parsed(R"({"cnf":{"jwk":{"kty":"EC","x5c":[{"d":1}]},"d":1}})"),
       {},
       parsed(R"({"cnf":{"jwk":{"kty":"EC","x5c":[{"d":1}]},"d":1}})")},
      {"a validity window",
       parsed(R"({"exp":4102444800,"nbf":0.5})"),
       {"exp"},
       parsed(R"({"nbf":0.5,"exp":4102444800})")},
      {"126 levels under a claim", deep_claims(126), {}, deep_claims(126)},
      {"125 levels, the deepest disclosed", deep_claims(125), {deep_leaf(125)}, deep_claims(125)},
      {"126 levels, disclosed whole", deep_claims(126), {"deep"}, deep_claims(126)},
  };
  for (const auto& c : cases) {
    auto r = sd_jwt_issue(c.claims, c.paths, issuer().priv, "ES256", c.holder, 2);
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.error().display();
    auto v = sd_jwt_verify(r->sd_jwt, issuer().pub, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(v.ok()) << c.what << ": " << v.error().display();
    EXPECT_TRUE(v->verified) << c.what << ": " << v->error.value_or("");
    EXPECT_TRUE(json::strict_equal(v->claims, c.restored))
        << c.what << ": " << json::to_string(v->claims);
  }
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
