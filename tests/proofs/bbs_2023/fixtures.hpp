#pragma once
// Shared test data: the public bbs-2023 vectors, the published contexts they
// need, the project's own credentials and a key pair; verification under that key.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "json/json.hpp"
#include "proofs/bbs_2023/bbs_2023.hpp"
#include "proofs/bbs_2023/session.hpp"
#include "test_data.hpp"

namespace quorv::bbs_2023::testing {

inline std::filesystem::path vectors_dir() { return test_data::suite("bbs-2023/w3c-vc-di-bbs"); }

// The typical credential, and one with arrays of nodes and numbers.
inline json::Json credential() { return test_data::own_json("credential.jsonld"); }
inline json::Json vessel_credential() {
  return test_data::json_at(test_data::test_file("vessel-credential.jsonld"));
}

using test_files::read_file;
using test_files::read_json;

// The two contexts the vectors use that the library does not embed.
inline document_loader::DocumentMap vector_contexts() {
  document_loader::DocumentMap map;
  const auto dir = test_data::shared() / "contexts";
  if (auto v2 = read_json(dir / "credentials-v2.jsonld")) {
    map["https://www.w3.org/ns/credentials/v2"] = *v2;
  }
  if (auto c = read_json(dir / "citizenship-v4rc1.jsonld")) {
    map["https://w3id.org/citizenship/v4rc1"] = *c;
  }
  return map;
}

inline const Session& vector_session() {
  static const Session session(vector_contexts());
  return session;
}

// A valid SK / PK = SK * P2 pair (from the vectors' key material).
inline constexpr const char* kSecretKey =
    "66d36e118832af4c5e28b2dfe1b9577857e57b042a33e06bdea37b811ed09ee0";
inline constexpr const char* kPublicKey =
    "a4ef1afa3da575496f122b9b78b8c24761531a8a093206ae7c45b80759c168ba4f7a260f9c3367b6c019b4677841"
    "104b10665edbe70ba3ebe7d9cfbffbf71eb016f70abfbb163317f372697dc63efd21fc55764f63926a8f02eaea32"
    "5a2a888f";

// Verification that must not fail as an error (a proof that does not hold is
// a result); `adjust` changes the options before the call.
inline VerifyResult verify(const json::Json& doc,
                           std::optional<std::string> key = std::string(kPublicKey),
                           std::function<void(VerifyOptions&)> adjust = {}) {
  VerifyOptions o;
  o.document = doc;
  o.public_key = std::move(key);
  if (adjust) adjust(o);
  auto r = verify_bbs_2023_proof(std::move(o), vector_session());
  EXPECT_TRUE(r) << r.error().display();
  return r ? *r : VerifyResult{false, "error"};
}

}  // namespace quorv::bbs_2023::testing

#define QUORV_REQUIRE_VECTORS(value) \
  if (!(value))                      \
  GTEST_SKIP() << ::quorv::test_data::not_found(::quorv::bbs_2023::testing::vectors_dir())
