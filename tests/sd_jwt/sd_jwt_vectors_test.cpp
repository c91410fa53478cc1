// Runs the SD-JWT draft examples and derived cases.
#include <gtest/gtest.h>

#include "jose/vector_support.hpp"
#include "sd_jwt/sd_jwt.hpp"
#include "util/codecs.hpp"

namespace quorv::sd_jwt {
namespace {

using json::Json;
using quorv::testing::expect_error_text;

// The vectors' issuer JWTs are valid from iat 1683000000 to exp 1883000000 and
// a KB-JWT of theirs was made at 1748537243: they are verified, and presented,
// at one time inside all of these rather than at the system clock.
constexpr std::int64_t kVectorTime = 1800000000;

// Cases where the library deliberately differs from the vectors, with the result it gives.
struct Deviation {
  const char* id;
  bool verified;
  const char* error;          // the verify result's error text, or its start
  bool draft_claims = false;  // the claims are the draft's processed payload
};
const Deviation kDeviations[] = {
    // Key binding asked for (holder key, audience and nonce given) but the
    // presentation has no KB-JWT: refused, as the draft requires of a verifier
    // whose policy needs key binding.
    {"derived-5.1-holder-jwk-without-kb", false, "KB-JWT required but not present"},
    // A disclosure no digest references makes the presentation fail, as the draft says.
    {"derived-5.1-unreferenced-disclosure", false, "disclosure not referenced: "},
    // The KB-JWT is checked with the key the issuer bound in "cnf".
    {"draft22-5.2-no-holder-jwk", true, ""},
    {"draft22-5.2-kb-wrong-holder-key", false, "holder JWK does not match the cnf key"},
    // Disclosures inside array-element values are restored at every level.
    {"draft22-A.2-presentation", true, "", true},
};

const Deviation* deviation(const std::string& id) {
  for (const auto& d : kDeviations)
    if (id == d.id) return &d;
  return nullptr;
}

class SdJwtVectors : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORV_LOAD_VECTORS_OR_SKIP(k, "sd-jwt/keys.json");
    keys_ = k["keys"];
  }
  std::optional<std::string> key(const Json& name) {
    if (!name.is_string()) return std::nullopt;
    return json::to_string(keys_[name.get<std::string>()]["jwk"]);
  }
  static std::optional<std::string> opt(const Json& in, const char* member) {
    if (!in.contains(member) || !in[member].is_string()) return std::nullopt;
    return in[member].get<std::string>();
  }
  // Issued "_sd" arrays are shuffled, so restored claims of a fresh issuance
  // come back in another member order: compare those regardless of order.
  void check_verify(const Json& in, const Json& expect, const std::string& id,
                    const std::string& presentation, bool ordered = true) {
    auto r =
        sd_jwt_verify_at(presentation, *key(in["issuerJwk"]), key(in.value("holderJwk", Json())),
                         opt(in, "audience"), opt(in, "nonce"), kVectorTime);
    if (const Deviation* d = deviation(id)) {
      ASSERT_TRUE(r.ok()) << id << ": " << r.error().display();
      EXPECT_EQ(r->verified, d->verified) << id;
      EXPECT_EQ(r->error.value_or("").rfind(d->error, 0), 0u) << id << ": " << *r->error;
      Json claims = expect.value(d->draft_claims ? "draft_processed_payload" : "claims", Json());
      if (!claims.is_null()) {
        EXPECT_TRUE(json::strict_equal(r->claims, claims))
            << id << ": " << json::to_string(r->claims);
      }
      return;
    }
    if (expect.contains("error") && !expect.contains("claims")) {
      ASSERT_FALSE(r.ok()) << id;
      expect_error_text(expect["error"], r.error().display(), id);
      return;
    }
    ASSERT_TRUE(r.ok()) << id << ": " << r.error().display();
    if (ordered) {
      EXPECT_EQ(json::to_string(r->claims), json::to_string(expect["claims"])) << id;
    } else {
      EXPECT_TRUE(json::strict_equal(r->claims, expect["claims"])) << id;
    }
    EXPECT_EQ(r->verified, expect["verified"].get<bool>()) << id;
    if (expect.contains("error")) {
      EXPECT_EQ(r->error.value_or(""), expect["error"].get<std::string>()) << id;
    } else {
      EXPECT_FALSE(r->error) << id << ": " << *r->error;
    }
  }
  Json keys_;
};

TEST_F(SdJwtVectors, DisclosureDigests) {
  QUORV_LOAD_VECTORS_OR_SKIP(v, "sd-jwt/disclosures.json");
  for (const auto& d : v["disclosures"])
    EXPECT_EQ(disclosure_digest(d["encoded"].get<std::string>()), d["digest"].get<std::string>());
}

TEST_F(SdJwtVectors, Verify) {
  QUORV_LOAD_VECTORS_OR_SKIP(v, "sd-jwt/verify.json");
  for (const auto& c : v["cases"]) {
    Json expect = c["expect"];
    if (c.contains("draft_processed_payload"))
      expect["draft_processed_payload"] = c["draft_processed_payload"];
    check_verify(c["input"], expect, c["id"], c["input"]["presentation"]);
  }
}

Json shape(const Json& v) {
  if (v.is_object()) {
    Json out = Json::array();
    for (const auto& [k, m] : v.items())
      out.push_back(Json::array({k, k == "_sd" ? Json(m.size()) : shape(m)}));
    return out;
  }
  if (v.is_array()) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(shape(e));
    return out;
  }
  return nullptr;
}

std::string decode_part(const std::string& jwt, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = jwt.find('.', start) + 1;
  std::size_t end = jwt.find('.', start);
  return std::string(as_text(*codec::base64url_decode(jwt.substr(start, end - start))));
}

TEST_F(SdJwtVectors, Issue) {
  QUORV_LOAD_VECTORS_OR_SKIP(v, "sd-jwt/issue.json");
  for (const auto& c : v["cases"]) {
    const std::string id = c["id"];
    const Json& in = c["input"];
    const Json& expect = c["expect"];
    std::vector<std::string> paths;
    for (const auto& p : in["disclosable"]) paths.push_back(p);
    std::optional<Json> holder;
    if (in["holderJwk"].is_string()) holder = keys_[in["holderJwk"].get<std::string>()]["jwk"];
    auto r = sd_jwt_issue(in["claims"], paths, *key(in["jwk"]), in["alg"], holder,
                          in["decoyCount"].get<uint64_t>());
    if (expect.contains("error")) {
      ASSERT_FALSE(r.ok()) << id;
      expect_error_text(expect["error"], r.error().display(), id);
      continue;
    }
    ASSERT_TRUE(r.ok()) << id << ": " << r.error().display();
    std::string jwt = r->sd_jwt.substr(0, r->sd_jwt.find('~'));
    EXPECT_EQ(decode_part(jwt, 0), expect["issuer_jwt_header_json"].get<std::string>()) << id;
    EXPECT_EQ(shape(*json::parse(decode_part(jwt, 1))), expect["payload_shape"]) << id;
    ASSERT_EQ(r->disclosures.size(), expect["disclosures_in_order"].size()) << id;
    for (std::size_t i = 0; i < r->disclosures.size(); ++i) {
      const Json& want = expect["disclosures_in_order"][i];
      const Disclosure& d = r->disclosures[i];
      EXPECT_EQ(d.claim_name ? Json(*d.claim_name) : Json(nullptr), want["claim_name"]) << id;
      // Values that embed digests of fresh salts can only match in shape.
      if (json::to_string(want["claim_value"]).find("\"_sd\"") != std::string::npos) {
        EXPECT_EQ(shape(d.claim_value), shape(want["claim_value"])) << id;
      } else {
        EXPECT_EQ(d.claim_value, want["claim_value"]) << id;
      }
      EXPECT_EQ(d.salt.size(), 22u);
      EXPECT_EQ(d.digest.size(), 43u);
    }
    EXPECT_EQ(std::count(r->sd_jwt.begin(), r->sd_jwt.end(), '~') + 1,
              expect["sd_jwt_part_count"].get<long>())
        << id;
    const Json& then = expect["then_sd_jwt_verify_all_disclosures"];
    check_verify(then, then["expect"], id, r->sd_jwt, false);
  }
}

TEST_F(SdJwtVectors, Present) {
  QUORV_LOAD_VECTORS_OR_SKIP(v, "sd-jwt/present.json");
  for (const auto& c : v["cases"]) {
    const std::string id = c["id"];
    const Json& in = c["input"];
    const Json& expect = c["expect"];
    std::vector<std::string> reveal;
    for (const auto& d : in["disclosuresToReveal"]) reveal.push_back(d);
    auto r =
        sd_jwt_present_at(in["sdJwt"], reveal, key(in.value("kbJwk", Json())), opt(in, "kbAlg"),
                          opt(in, "audience"), opt(in, "nonce"), kVectorTime);
    if (expect.contains("error")) {
      ASSERT_FALSE(r.ok()) << id;
      expect_error_text(expect["error"], r.error().display(), id);
      continue;
    }
    ASSERT_TRUE(r.ok()) << id << ": " << r.error().display();
    if (expect.contains("presentation")) {
      EXPECT_EQ(*r, expect["presentation"].get<std::string>()) << id;
    } else {
      std::string prefix = expect["presentation_starts_with"];
      ASSERT_EQ(r->rfind(prefix, 0), 0u) << id;
      std::string kb = r->substr(prefix.size());
      EXPECT_EQ(decode_part(kb, 0), expect["kb_jwt_header_json"].get<std::string>()) << id;
      Json payload = *json::parse(decode_part(kb, 1));
      std::vector<std::string> names;
      for (const auto& [k, m] : payload.items()) names.push_back(k);
      EXPECT_EQ(Json(names), expect["kb_jwt_payload_members"]) << id;
      for (const auto& [k, m] : expect["kb_jwt_payload"].items()) EXPECT_EQ(payload[k], m) << id;
      EXPECT_EQ(payload["iat"], kVectorTime) << id;
    }
    if (expect.contains("then_sd_jwt_verify")) {
      Json then = expect["then_sd_jwt_verify"];
      if (!then.contains("issuerJwk")) then["issuerJwk"] = "issuer-public";
      check_verify(then, then["expect"], id, *r);
    }
  }
}

}  // namespace
}  // namespace quorv::sd_jwt
