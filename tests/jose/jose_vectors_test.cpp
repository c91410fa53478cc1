// Runs the public JOSE vectors (RFC 7515/7516/7518/7520/8037 and derived cases).
#include <gtest/gtest.h>

#include "jose/jose.hpp"
#include "vector_support.hpp"

namespace quorv::jose {
namespace {

using json::Json;
using testing::expect_error_text;

// Layouts the RFCs allow and other implementations write, which the library
// reads although the vectors expect a refusal: a JWS JSON signature without an
// unprotected header or kid, a JWE "alg" outside the protected header (the
// RSA1_5 recipient of 5.13 stays refused). Each gives the RFC's payload.
struct ReadAnyway {
  const char* id;
  const char* payload_part;  // or, when refused for another reason, the error's start
  bool refused = false;
};
const ReadAnyway kReadAnyway[] = {
    {"rfc7520-4.1-general-no-unprotected-header", "Frodo"},
    {"rfc7520-4.1-flattened-no-unprotected-header", "Frodo"},
    {"rfc7520-4.6-general-jwk-without-kid", "Frodo"},
    {"rfc8037-a4-flattened-no-unprotected-header", "Example of Ed25519 signing"},
    {"rfc7520-5.11-flattened-alg-unprotected", "Frodo"},
    {"rfc7520-5.11-general-alg-unprotected", "Frodo"},
    {"rfc7520-5.13-general-three-recipients-key1",
     "Jose key encryption algorithm: The `Rsa1_5` algorithm is no longer recommended", true},
    {"rfc7520-5.13-general-three-recipients-key2", "Frodo"},
    {"rfc7520-5.13-general-three-recipients-key3", "Frodo"},
};

const ReadAnyway* read_anyway(const std::string& id) {
  for (const auto& d : kReadAnyway)
    if (id == d.id) return &d;
  return nullptr;
}

class JoseVectors : public ::testing::Test {
 protected:
  void SetUp() override {
    QUORV_LOAD_VECTORS_OR_SKIP(k, "jose/keys.json");
    keys_ = k["keys"];
  }
  std::string key_text(const Json& input) {
    if (input.contains("jwk_inline")) return json::to_string(input["jwk_inline"]);
    return json::to_string(keys_[input["jwk"].get<std::string>()]["jwk"]);
  }
  std::string keys_text(const Json& names) {
    Json arr = Json::array();
    for (const auto& n : names) arr.push_back(keys_[n.get<std::string>()]["jwk"]);
    return json::to_string(arr);
  }
  Result<std::string, JoseError> run(const Json& c) {
    const std::string fn = c["function"];
    const Json& in = c["input"];
    auto s = [&](const char* k) { return in[k].get<std::string>(); };
    if (fn == "jose_compact_verify_json") return jose_compact_verify_json(s("jws"), key_text(in));
    if (fn == "jose_verify_json")
      return jose_verify_json(json::to_string(in["jws_json"]), key_text(in));
    if (fn == "jose_compact_sign_json")
      return jose_compact_sign_json(s("alg"), s("typ"), s("payload"), key_text(in));
    if (fn == "jose_flattened_sign_json")
      return jose_flattened_sign_json(s("alg"), s("typ"), s("payload"), key_text(in));
    if (fn == "jose_general_sign_json")
      return jose_general_sign_json(s("typ"), s("payload"), keys_text(in["jwks"]));
    if (fn == "jose_decrypt_json")
      return jose_decrypt_json(json::to_string(in["jwe_json"]), key_text(in));
    ADD_FAILURE() << "unknown function " << fn;
    return make_err(jose_error(JoseError::Kind::Encrypt, "unknown"));
  }
  void run_file(const char* file, const char* result_key) {
    QUORV_LOAD_VECTORS_OR_SKIP(v, std::string("jose/") + file);
    int unspecified = 0;
    for (const auto& c : v["cases"]) {
      const std::string id = c["id"];
      const Json& expect = c["expect"];
      auto r = run(c);
      if (expect.value("unspecified", false)) {
        ++unspecified;
        std::cout << "unspecified (not asserted) " << id << ": "
                  << (r.ok() ? "ok" : r.error().display()) << "\n";
        continue;
      }
      if (const ReadAnyway* d = read_anyway(id); d && d->refused) {
        ASSERT_FALSE(r.ok()) << id;
        EXPECT_EQ(r.error().display().rfind(d->payload_part, 0), 0u) << id;
        continue;
      }
      if (const ReadAnyway* d = read_anyway(id)) {
        ASSERT_TRUE(r.ok()) << id << ": " << r.error().display();
        EXPECT_NE(r->find(d->payload_part), std::string::npos) << id;
        continue;
      }
      if (expect.contains("error")) {
        EXPECT_FALSE(r.ok()) << id << " gave " << *r;
        if (r.ok()) continue;
        expect_error_text(expect["error"], r.error().display(), id);
      } else {
        ASSERT_TRUE(r.ok()) << id << ": " << r.error().display();
        EXPECT_EQ(*r, expect[result_key].get<std::string>()) << id;
      }
    }
  }
  Json keys_;
};

TEST_F(JoseVectors, JwsVerify) { run_file("jws-verify.json", "payload"); }
TEST_F(JoseVectors, JwsSign) { run_file("jws-sign.json", "text"); }
TEST_F(JoseVectors, JweDecrypt) { run_file("jwe-decrypt.json", "plaintext"); }

TEST_F(JoseVectors, RawContentEncryption) {
  QUORV_LOAD_VECTORS_OR_SKIP(v, "jose/raw-content-encryption.json");
  for (const auto& c : v["vectors"]) {
    const std::string id = c["id"];
    auto enc = jose_encrypt(c["enc"], c["key_hex"], c["iv_hex"], c["message_b64"], c["aad"]);
    ASSERT_TRUE(enc.ok()) << id << ": " << enc.error().display();
    const Json& want = c["expect"];
    EXPECT_EQ(enc->ciphertext, want["ciphertext_b64"].get<std::string>()) << id;
    EXPECT_EQ(enc->tag, want["tag_b64"].get<std::string>()) << id;
    auto dec = jose_decrypt(c["enc"], c["key_hex"], c["iv_hex"], want["ciphertext_b64"], c["aad"],
                            want["tag_b64"].get<std::string>());
    ASSERT_TRUE(dec.ok()) << id << ": " << dec.error().display();
    EXPECT_EQ(*dec, c["message_b64"].get<std::string>()) << id;
  }
  for (const auto& c : v["error_cases"]) {
    const std::string id = c["id"];
    std::string display;
    if (c["function"] == "jose_encrypt") {
      auto r = jose_encrypt(c["enc"], c["key_hex"], c["iv_hex"], c["message_b64"], c["aad"]);
      ASSERT_FALSE(r.ok()) << id;
      display = r.error().display();
    } else {
      std::optional<std::string> tag;
      if (c["tag_b64"].is_string()) tag = c["tag_b64"].get<std::string>();
      auto r =
          jose_decrypt(c["enc"], c["key_hex"], c["iv_hex"], c["ciphertext_b64"], c["aad"], tag);
      if (c["expect"].contains("plaintext_b64")) {
        ASSERT_TRUE(r.ok()) << id << ": " << r.error().display();
        EXPECT_EQ(*r, c["expect"]["plaintext_b64"].get<std::string>()) << id;
        continue;
      }
      ASSERT_FALSE(r.ok()) << id;
      display = r.error().display();
    }
    expect_error_text(c["expect"]["error"], display, id);
  }
}

}  // namespace
}  // namespace quorv::jose
