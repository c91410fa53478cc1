// Verification never reports success for a presentation that was changed,
// padded with foreign disclosures, bound to another key or hashed otherwise.
#include <gtest/gtest.h>

#include "jose/jose.hpp"
#include "keys.hpp"
#include "sd_jwt/sd_jwt.hpp"
#include "util/codecs.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;

using testing::holder;
using testing::issuer;
using testing::stranger;

// Turns a disclosure into its JSON text and then base64url, the form that stands between the "~"
// separators. disclosure_digest is taken over this encoded text, so another salt, name or value
// gives another digest. Three elements (salt, name, value) make an object claim, two (salt, value)
// an array element.
std::string encode(const Json& disclosure) {
  return codec::base64url_encode(as_bytes(json::to_string(disclosure)));
}

// An issuer JWT over `payload` followed by the given disclosures and a final "~".
std::string signed_with(const Json& payload, const std::vector<std::string>& disclosures) {
  // The payload is signed as it stands, with none of its claims checked here, so a test can put a
  // malformed "_sd" or an unknown "_sd_alg" under a valid issuer signature and reach the
  // verifier's own checks.
  std::string out =
      *jose::jose_compact_sign_json("ES256", "sd+jwt", json::to_string(payload), issuer().priv);
  // Each disclosure brings its own leading "~" and the return adds the closing one: two
  // disclosures give "jwt~d0~d1~" and none gives "jwt~". A KB-JWT can be appended straight after
  // that last "~".
  for (const auto& d : disclosures) out += "~" + d;
  return out + "~";
}

// Checks against the issuer's public key. The key binding arguments stay unset unless a test gives
// them, because asking for an audience or a nonce already makes a KB-JWT mandatory.
Result<SdJwtVerifyResult, SdJwtError> verify(const std::string& presentation,
                                             std::optional<std::string> holder_jwk = std::nullopt,
                                             std::optional<std::string> audience = std::nullopt,
                                             std::optional<std::string> nonce = std::nullopt) {
  return sd_jwt_verify(presentation, issuer().pub, std::move(holder_jwk), std::move(audience),
                       std::move(nonce));
}

// Nesting depth is chosen by whoever builds the disclosures, so the verifier has to stop at a
// fixed limit and return an error instead of following the chain until the stack runs out.
TEST(SdJwtVerifyChecks, DeeplyNestedDisclosuresFailCleanly) {
  // Each disclosure holds the digest of the next one: n levels of claims.
  auto chain = [](int n) {
    // Filled from the last index down, since a disclosure can only be encoded once the digest it
    // holds is known. For n = 2, disclosure 1 is ["salt1","a",1], disclosure 0 is
    // ["salt0","a",{"_sd":[digest of 1]}], and the payload's "_sd" holds the digest of 0.
    std::vector<std::string> disclosures(n);
    std::string next;
    for (int i = n - 1; i >= 0; --i) {
      // next is empty only on the first pass, which is the innermost level and gets the plain
      // value 1.
      Json value = next.empty() ? Json(1) : Json{{"_sd", {next}}};
      disclosures[i] = encode(Json::array({"salt" + std::to_string(i), "a", value}));
      next = disclosure_digest(disclosures[i]);
    }
    return signed_with(Json{{"_sd", {next}}, {"_sd_alg", "sha-256"}}, disclosures);
  };
  // 100 levels are inside the limit of 256 and must still verify; 20000 are far beyond it and must
  // end in an error result, not merely in verified being false.
  auto shallow = verify(chain(100));
  ASSERT_TRUE(shallow.ok()) << shallow.error().display();
  EXPECT_TRUE(shallow->verified);
  auto deep = verify(chain(20000));
  ASSERT_FALSE(deep.ok());
  EXPECT_EQ(deep.error().display(), "SD-JWT verify: disclosed claims nest deeper than 256 levels");
}

// A disclosure that no digest in the right kind of place refers to leaves the call successful but
// sets verified to false, and the error names that disclosure's digest.
TEST(SdJwtVerifyChecks, UnreferencedDisclosuresAreNotVerified) {
  std::string named = encode(Json::array({"s1", "name", "Ann"}));
  std::string element = encode(Json::array({"s2", "DE"}));
  // The braces nest by meaning: the innermost pair is a member, the next level an object and the
  // outermost an array, so "list" becomes [{"...": digest}].
  Json payload = {{"_sd", {disclosure_digest(named)}},
                  {"list", {{{"...", disclosure_digest(element)}}}},
                  {"_sd_alg", "sha-256"}};
  // The unchanged presentation has to verify first, so that the refusals below can only come from
  // the disclosures that were swapped in.
  auto whole = verify(signed_with(payload, {named, element}));
  ASSERT_TRUE(whole.ok());
  EXPECT_TRUE(whole->verified);
  // Comparing text also fixes the member order: "name" comes out where "_sd" stood, ahead of
  // "list", and neither "_sd" nor "_sd_alg" is left in the claims.
  EXPECT_EQ(json::to_string(whole->claims), R"({"name":"Ann","list":["DE"]})");

  // Salt and name are those of the real disclosure and only the value differs, which is enough to
  // give a digest the payload does not contain.
  std::string changed = encode(Json::array({"s1", "name", "Bob"}));
  std::string foreign = encode(Json::array({"s9", "admin", true}));
  // The same digests, but a named disclosure put where an element belongs and back.
  Json swapped = {{"_sd", {disclosure_digest(element)}},
                  {"list", {{{"...", disclosure_digest(named)}}}},
                  {"_sd_alg", "sha-256"}};
  struct Case {
    const char* what;
    std::string presentation;
    std::string digest;
  };
  // In the "misplaced" case the digest does occur in the payload, but at an array element, while
  // the disclosure has three parts and so names an object claim. It counts as unreferenced all the
  // same.
  const Case cases[] = {
      {"changed", signed_with(payload, {changed, element}), disclosure_digest(changed)},
      {"foreign", signed_with(payload, {named, foreign}), disclosure_digest(foreign)},
      {"misplaced", signed_with(swapped, {named}), disclosure_digest(named)},
  };
  for (const auto& c : cases) {
    auto r = verify(c.presentation);
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.error().display();
    EXPECT_FALSE(r->verified) << c.what;
    EXPECT_EQ(r->error.value_or(""), "disclosure not referenced: " + c.digest) << c.what;
  }
  // Empty parts between "~" are refused; the final "~" is not one.
  std::string jwt = signed_with(payload, {});
  // jwt already ends in "~", so this reads "jwt~~name disclosure~". The empty part right after the
  // issuer JWT is what the error calls position 1, and it fails the whole call.
  auto empty = verify(jwt + "~" + named + "~");
  ASSERT_FALSE(empty.ok());
  EXPECT_EQ(empty.error().display(), "SD-JWT disclosure: empty disclosure at position 1");
}

TEST(SdJwtVerifyChecks, DigestAlgorithmIsTheIssuers) {
  std::string named = encode(Json::array({"s1", "name", "Ann"}));
  for (auto [name, alg] :
       {std::pair{"sha-384", DigestAlg::Sha384}, std::pair{"sha-512", DigestAlg::Sha512}}) {
    // The digest in "_sd" and the name in "_sd_alg" have to agree, because the verifier hashes the
    // presented disclosures with the algorithm named here.
    Json payload = {{"_sd", {disclosure_digest(named, alg)}}, {"_sd_alg", name}};
    auto r = verify(signed_with(payload, {named}));
    ASSERT_TRUE(r.ok()) << name;
    EXPECT_TRUE(r->verified) << name << ": " << r->error.value_or("");
    EXPECT_EQ(json::to_string(r->claims), R"({"name":"Ann"})") << name;
    // A disclosure digested with SHA-256 matches nothing under another algorithm.
    Json other = {{"_sd", {disclosure_digest(named)}}, {"_sd_alg", name}};
    EXPECT_FALSE(verify(signed_with(other, {named}))->verified) << name;
  }
  // The name is matched exactly, so upper case is refused like an unknown algorithm, and so is a
  // number. The call succeeds with verified false and empty claims: without a usable algorithm no
  // disclosure can be matched.
  for (Json bad : {Json("md5"), Json("SHA-256"), Json(256)}) {
    Json payload = {{"_sd", {disclosure_digest(named)}}, {"_sd_alg", bad}};
    auto r = verify(signed_with(payload, {named}));
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r->verified);
    EXPECT_EQ(r->error.value_or("").rfind("unsupported _sd_alg: ", 0), 0u) << *r->error;
    EXPECT_EQ(json::to_string(r->claims), "{}");
  }
}

// The digests of city and inner appear only inside other disclosures, never in the payload. They
// count as referenced once the disclosure around them has been put in place.
TEST(SdJwtVerifyChecks, NestedArrayDisclosuresAreResolved) {
  std::string city = encode(Json::array({"s1", "city", "b"}));
  std::string address =
      encode(Json::array({"s2", Json{{"street", "a"}, {"_sd", {disclosure_digest(city)}}}}));
  std::string inner = encode(Json::array({"s3", 7}));
  // The value is itself an array with one placeholder. Inner turns it into [7], and as the single
  // element of "matrix" it gives [[7]].
  std::string outer =
      encode(Json::array({"s4", Json::array({Json{{"...", disclosure_digest(inner)}}})}));
  Json payload = {{"addresses", {{{"...", disclosure_digest(address)}}}},
                  {"matrix", {{{"...", disclosure_digest(outer)}}}},
                  {"_sd_alg", "sha-256"}};
  auto r = verify(signed_with(payload, {address, city, outer, inner}));
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_TRUE(r->verified) << r->error.value_or("");
  EXPECT_EQ(json::to_string(r->claims),
            R"({"addresses":[{"street":"a","city":"b"}],"matrix":[[7]]})");
}

TEST(SdJwtVerifyChecks, KeyBindingFollowsCnf) {
  std::string named = encode(Json::array({"s1", "name", "Ann"}));
  // The issuer signs the holder's public key into "cnf", which makes it the key a KB-JWT is
  // checked against, whatever key the caller names.
  Json payload = {{"_sd", {disclosure_digest(named)}},
                  {"_sd_alg", "sha-256"},
                  {"cnf", {{"jwk", *json::parse(holder().pub)}}}};
  std::string issued = signed_with(payload, {named});
  // Presents the same issued token with a KB-JWT signed by k, so the cases differ only in who
  // signed and in what the verifier is told.
  auto by = [&](const testing::Keys& k) {
    return *sd_jwt_present(issued, {named}, k.priv, "ES256", "aud", "n");
  };
  // Holder key as issued: with or without the caller naming it.
  EXPECT_TRUE(verify(by(holder()), std::nullopt, "aud", "n")->verified);
  EXPECT_TRUE(verify(by(holder()), holder().pub, "aud", "n")->verified);
  // The same key with other members still names the cnf key.
  Json with_kid = *json::parse(holder().pub);
  with_kid["kid"] = "h1";
  EXPECT_TRUE(verify(by(holder()), json::to_string(with_kid), "aud", "n")->verified);
  // A presenter with its own key, named by a careless verifier.
  auto other = verify(by(stranger()), stranger().pub, "aud", "n");
  // The named key fits the KB-JWT's signature here, so only the comparison with "cnf" can refuse
  // it, giving a result with verified false. When no key is named, as below, the "cnf" key is
  // used, the signature does not fit, and the call itself fails.
  ASSERT_TRUE(other.ok());
  EXPECT_FALSE(other->verified);
  EXPECT_EQ(other->error.value_or(""), "holder JWK does not match the cnf key");
  auto unsigned_by_cnf = verify(by(stranger()));
  ASSERT_FALSE(unsigned_by_cnf.ok());
  EXPECT_EQ(
      unsigned_by_cnf.error().display().rfind("SD-JWT verify: KB-JWT verification failed: ", 0),
      0u);
  // A KB-JWT is checked even when the caller asked for nothing.
  std::string stale = signed_with(payload, {});
  // Takes the KB-JWT made for the presentation with the name disclosure and puts it behind one
  // without any. Its signature is still good, but its sd_hash covers other text. The two by()
  // calls may sign differently, yet both start with the same issued text, so the last "~" is at
  // the same place.
  std::string moved = stale + by(holder()).substr(by(holder()).rfind('~') + 1);
  EXPECT_EQ(verify(moved)->error.value_or(""), "KB-JWT sd_hash mismatch");
  // Without a KB-JWT: fine for a holder checking its fresh SD-JWT, refused when binding is asked.
  EXPECT_TRUE(verify(issued)->verified);
  // Either an audience or a nonce alone is enough to demand a KB-JWT.
  for (auto asked :
       {std::pair<std::optional<std::string>, std::optional<std::string>>{"aud", std::nullopt},
        {std::nullopt, "n"}}) {
    auto r = verify(issued, std::nullopt, asked.first, asked.second);
    EXPECT_FALSE(r->verified);
    EXPECT_EQ(r->error.value_or(""), "KB-JWT required but not present");
  }
}

// "#i" in `payload` (a digest or a placeholder's value) becomes the digest of
// disclosure i, so a case writes its payload and disclosures side by side.
// No other text of a case starts with "#".
Json with_digests(const Json& payload, const std::vector<std::string>& encoded) {
  if (payload.is_string()) {
    const std::string& text = payload.get_ref<const std::string&>();
    // "#1" becomes the digest of encoded[1]. The at() throws on an index beyond the disclosures,
    // so a mistyped case stops instead of testing something else.
    if (text.starts_with("#")) return disclosure_digest(encoded.at(std::stoul(text.substr(1))));
    return payload;
  }
  // Works on a copy and replaces values only; member names, numbers, booleans and null stay as
  // they are.
  Json out = payload;
  if (payload.is_object())
    for (auto it = out.begin(); it != out.end(); ++it)
      it.value() = with_digests(it.value(), encoded);
  if (payload.is_array())
    for (auto& e : out) e = with_digests(e, encoded);
  return out;
}

// The clock the rules below are checked at.
constexpr int64_t kNow = 1800000000;

// The rules a verifier enforces on what the issuer signed: digests stand in
// arrays of strings ("_sd") and {"...": string} elements only, no disclosure
// replaces a claim that stands in its object or takes a name that carries
// digests, and the token is used only between "nbf" and "exp" (60 s leeway).
TEST(SdJwtVerifyChecks, ClaimRulesOfTheVerifier) {
  // Case times are offsets from the clock passed to the verifier, so the edges of the 60 s leeway
  // are exact: exp at t - 59 is accepted and at t - 60 refused, nbf at t + 60 is accepted and at t
  // + 61 refused.
  const int64_t t = kNow;
  // At most one of error and refused is set in a case; with both null the presentation must
  // verify.
  struct Case {
    const char* what;
    Json payload;
    std::vector<Json> disclosures;
    const char* error;    // the SdJwtError's display, or nullptr
    const char* refused;  // the error of a result with verified false, or nullptr
  };
  // These payloads carry no "_sd_alg", so the digests match through the SHA-256 default. A name
  // clash counts only within one object: "city" at the top and inside "address" is accepted.
  const Case cases[] = {
      {"a disclosed claim beside its clear namesake",
       {{"iss", "https://issuer"}, {"_sd", {"#0"}}},
       {{"s0", "iss", "MALLORY"}},
       "SD-JWT verify: disclosed claim name already present: iss",
       nullptr},
      {"two disclosures of one name in one object",
       {{"_sd", {"#0", "#1"}}},
       {{"s0", "age", 30}, {"s1", "age", 17}},
       "SD-JWT verify: disclosed claim name already present: age",
       nullptr},
      {"a nested object",
       {{"address", {{"city", "A"}, {"_sd", {"#0"}}}}},
       {{"s0", "city", "B"}},
       "SD-JWT verify: disclosed claim name already present: city",
       nullptr},
      {"inside a disclosed value",
       {{"_sd", {"#0"}}},
       {{"s0", "address", {{"city", "A"}, {"_sd", {"#1"}}}}, {"s1", "city", "B"}},
       "SD-JWT verify: disclosed claim name already present: city",
       nullptr},
      {"one name in two objects",
       {{"city", "A"}, {"address", {{"_sd", {"#0"}}}}},
       {{"s0", "city", "B"}},
       nullptr,
       nullptr},
      {"a claim named _sd",
       {{"_sd", {"#0"}}},
       {{"s0", "_sd", {"x"}}},
       "SD-JWT disclosure: claim name is reserved: _sd",
       nullptr},
      {"a claim named ...",
       {{"list", {{{"...", "#1"}}}}, {"_sd", {"#0"}}},
       {{"s0", "...", "x"}, {"s1", 1}},
       "SD-JWT disclosure: claim name is reserved: ...",
       nullptr},
      {"an element whose value is a text \"...\"",
       {{"list", {{{"...", "#0"}}}}},
       {{"s0", "..."}},
       nullptr,
       nullptr},
      // Digests stand only in arrays of strings and in {"...": string} elements.
      {"a number beside a digest in _sd",
       {{"_sd", Json::array({"#0", 7})}},
       {{"s0", "age", 30}},
       "SD-JWT verify: _sd element 1 is a number, not a digest string",
       nullptr},
      {"an object in _sd",
       {{"_sd", Json::array({Json::object({{"d", "#0"}})})}},
       {{"s0", "age", 30}},
       "SD-JWT verify: _sd element 0 is an object, not a digest string",
       nullptr},
      {"_sd a text",
       {{"_sd", "#0"}},
       {{"s0", "age", 30}},
       "SD-JWT verify: _sd is a string, not an array of digest strings",
       nullptr},
      {"_sd null",
       {{"_sd", nullptr}},
       {},
       "SD-JWT verify: _sd is null, not an array of digest strings",
       nullptr},
      {"_sd empty", {{"_sd", Json::array()}}, {}, nullptr, nullptr},
      {"a boolean in a nested _sd",
       {{"address", {{"_sd", Json::array({true})}}}},
       {},
       "SD-JWT verify: _sd element 0 is a boolean, not a digest string",
       nullptr},
      {"a number in _sd inside a disclosed value",
       {{"_sd", {"#0"}}},
       {{"s0", "address", {{"_sd", Json::array({"#1", 1.5})}}}, {"s1", "city", "B"}},
       "SD-JWT verify: _sd element 1 is a number, not a digest string",
       nullptr},
      {"an element digest that is a number",
       {{"list", Json::array({Json::object({{"...", 7}}), "x"})}},
       {},
       "SD-JWT verify: array element digest \"...\" is a number, not a string",
       nullptr},
      {"an element digest beside another member",
       {{"list", Json::array({Json::object({{"...", "#0"}, {"x", 1}})})}},
       {{"s0", 1}},
       "SD-JWT verify: array element digest object has members besides \"...\"",
       nullptr},
      {"an element digest and a decoy",
       {{"list", Json::array({Json::object({{"...", "#0"}}), Json::object({{"...", "x"}})})}},
       {{"s0", 1}},
       nullptr,
       nullptr},
      {"a member \"...\" outside an array", {{"o", {{"...", 7}}}}, {}, nullptr, nullptr},
      {"exp past", {{"exp", t - 120}}, {}, nullptr, "issuer JWT exp is in the past"},
      {"exp past by the leeway", {{"exp", t - 60}}, {}, nullptr, "issuer JWT exp is in the past"},
      {"exp within the leeway", {{"exp", t - 59}}, {}, nullptr, nullptr},
      {"exp ahead, as a fraction",
       {{"exp", static_cast<double>(t) + 3600.5}},
       {},
       nullptr,
       nullptr},
      {"exp disclosed and past",
       {{"_sd", {"#0"}}},
       {{"s0", "exp", t - 120}},
       nullptr,
       "issuer JWT exp is in the past"},
      {"exp a text",
       {{"exp", std::to_string(t + 3600)}},
       {},
       nullptr,
       "issuer JWT exp is not a number"},
      {"exp null", {{"exp", nullptr}}, {}, nullptr, "issuer JWT exp is not a number"},
      {"nbf ahead", {{"nbf", t + 120}}, {}, nullptr, "issuer JWT nbf is in the future"},
      {"nbf ahead by more than the leeway",
       {{"nbf", t + 61}},
       {},
       nullptr,
       "issuer JWT nbf is in the future"},
      {"nbf within the leeway", {{"nbf", t + 60}, {"exp", t + 3600}}, {}, nullptr, nullptr},
      {"nbf a text", {{"nbf", "0"}}, {}, nullptr, "issuer JWT nbf is not a number"},
  };
  for (const Case& c : cases) {
    // A disclosure may name later ones: they are encoded first.
    std::vector<std::string> encoded(c.disclosures.size());
    // Runs from the last disclosure to the first; the test-and-decrement keeps the unsigned index
    // from wrapping below 0. With "#1" inside disclosure 0, disclosure 1 is already encoded when
    // its digest is needed. A reference to itself or to an earlier one would digest a slot not yet
    // filled.
    for (std::size_t i = c.disclosures.size(); i-- > 0;)
      encoded[i] = encode(with_digests(c.disclosures[i], encoded));
    // The payload is resolved last, when every slot is filled, so it may refer to any disclosure.
    // No holder key, audience or nonce is given, which keeps key binding out of these cases.
    auto r = sd_jwt_verify_at(signed_with(with_digests(c.payload, encoded), encoded), issuer().pub,
                              std::nullopt, std::nullopt, std::nullopt, t);
    // Malformed digests and clashing or reserved names fail the call, leaving no claims to read; a
    // token outside its time gives a result with verified false.
    if (c.error != nullptr) {
      ASSERT_FALSE(r.ok()) << c.what;
      EXPECT_EQ(r.error().display(), c.error) << c.what;
      continue;
    }
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.error().display();
    EXPECT_EQ(r->verified, c.refused == nullptr) << c.what;
    EXPECT_EQ(r->error.value_or(""), c.refused ? c.refused : "") << c.what;
  }
}

// A KB-JWT made up to 300 s ahead of the verifier's clock is taken; further ahead it is refused.
TEST(SdJwtVerifyChecks, KeyBindingIssuedAheadOfTheClock) {
  std::string named = encode(Json::array({"s1", "name", "Ann"}));
  std::string issued = signed_with({{"_sd", {disclosure_digest(named)}},
                                    {"_sd_alg", "sha-256"},
                                    {"cnf", {{"jwk", *json::parse(holder().pub)}}}},
                                   {named});
  // The limit itself is included: 300 s ahead passes and 301 s does not. The first case shows that
  // a KB-JWT a day old is not refused for its age.
  const struct {
    int64_t ahead;
    const char* refused;
  } cases[] = {{-86400, nullptr}, {300, nullptr}, {301, "KB-JWT iat is in the future"}};
  for (const auto& c : cases) {
    // The holder's clock is shifted while the verifier's stays at kNow, so the KB-JWT's iat
    // differs from the verifier's time by exactly c.ahead.
    auto presented =
        sd_jwt_present_at(issued, {named}, holder().priv, "ES256", "aud", "n", kNow + c.ahead);
    ASSERT_TRUE(presented.ok()) << presented.error().display();
    auto r = sd_jwt_verify_at(*presented, issuer().pub, std::nullopt, "aud", "n", kNow);
    ASSERT_TRUE(r.ok()) << c.ahead << ": " << r.error().display();
    EXPECT_EQ(r->error.value_or(""), c.refused ? c.refused : "") << c.ahead;
    EXPECT_EQ(r->verified, c.refused == nullptr) << c.ahead;
  }
}

}  // namespace
}  // namespace quorv::sd_jwt
