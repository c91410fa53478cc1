#pragma once
// Test helpers: reading the public fixtures of the shared folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "crypto/bls12_381/arith.hpp"
#include "json/json.hpp"
#include "schemes/bbs_ietf/bbs_ietf.hpp"
#include "schemes/bbs_ietf/core.hpp"
#include "test_data.hpp"

namespace quorv::bbs_ietf::testing {

inline std::filesystem::path suite_dir() { return test_data::suite("bbs-ietf"); }

inline std::optional<json::Json> load(const std::filesystem::path& rel) {
  return test_files::read_json(suite_dir() / rel);
}

#define QUORV_LOAD_OR_SKIP(var, rel)                                                             \
  auto var##_opt = ::quorv::bbs_ietf::testing::load(rel);                                        \
  if (!var##_opt)                                                                                \
    GTEST_SKIP() << ::quorv::test_data::not_found(::quorv::bbs_ietf::testing::suite_dir(), rel); \
  const ::quorv::json::Json& var = *var##_opt

inline Bytes unhex(std::string_view s) {
  if (s.starts_with("0x")) s.remove_prefix(2);
  auto r = codec::hex_decode(s);
  EXPECT_TRUE(r.ok()) << s;
  return r ? *r : Bytes{};
}
inline Bytes unhex(const std::string& s) { return unhex(std::string_view(s)); }
inline Bytes unhex(const char* s) { return unhex(std::string_view(s)); }
inline Bytes unhex(const json::Json& j) {
  return unhex(std::string_view(j.get_ref<const std::string&>()));
}
inline std::string hex(ByteView b) { return codec::hex_encode(b); }
template <size_t N>
std::string hex(const std::array<uint8_t, N>& a) {
  return codec::hex_encode(ByteView(a.data(), N));
}

inline Scalar scalar_of(const json::Json& j) { return *octets_to_scalar(unhex(j)); }
inline G1Point g1_of(const json::Json& j) { return *octets_to_point_g1(unhex(j)); }
inline G2Point g2_of(const json::Json& j) { return *octets_to_point_g2(unhex(j)); }

inline const char* folder(Ciphersuite s) {
  return s == Ciphersuite::Sha256 ? "bls12-381-sha-256" : "bls12-381-shake-256";
}

}  // namespace quorv::bbs_ietf::testing
