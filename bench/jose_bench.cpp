// JWS compact sign/verify of the shared 1 KB payload (ES256, EdDSA) and
// SD-JWT issuance and verification with ten disclosable claims.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "jose/jose.hpp"
#include "sd_jwt/sd_jwt.hpp"

namespace {

using quorv::json::Json;

std::string payload_1k() {
  std::ifstream in(std::string(QUORV_SHARED_DIR) + "/bench-inputs/payload-1k.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct KeyPair {
  std::string priv, pub;
};

KeyPair key_pair(const char* curve) {
  Json jwk = *quorv::json::parse(*quorv::jose::jose_generate_jwk(curve));
  KeyPair k{quorv::json::to_string(jwk), ""};
  jwk.erase("d");
  k.pub = quorv::json::to_string(jwk);
  return k;
}

void sign(benchmark::State& state, const char* alg, const char* curve) {
  std::string payload = payload_1k();
  if (payload.empty()) {
    state.SkipWithError("bench-inputs/payload-1k.json not found");
    return;
  }
  KeyPair k = key_pair(curve);
  for (auto _ : state) {
    auto jws = quorv::jose::jose_compact_sign_json(alg, "JWT", payload, k.priv);
    benchmark::DoNotOptimize(jws);
  }
}

void verify(benchmark::State& state, const char* alg, const char* curve) {
  std::string payload = payload_1k();
  if (payload.empty()) {
    state.SkipWithError("bench-inputs/payload-1k.json not found");
    return;
  }
  KeyPair k = key_pair(curve);
  std::string jws = *quorv::jose::jose_compact_sign_json(alg, "JWT", payload, k.priv);
  for (auto _ : state) {
    auto out = quorv::jose::jose_compact_verify_json(jws, k.pub);
    if (!out.ok()) state.SkipWithError("verification failed");
    benchmark::DoNotOptimize(out);
  }
}

BENCHMARK_CAPTURE(sign, ES256, "ES256", "P-256");
BENCHMARK_CAPTURE(verify, ES256, "ES256", "P-256");
BENCHMARK_CAPTURE(sign, EdDSA, "EdDSA", "Ed25519");
BENCHMARK_CAPTURE(verify, EdDSA, "EdDSA", "Ed25519");

Json ten_claims() {
  Json claims = *quorv::json::parse(payload_1k());
  for (int i = 0; i < 10; ++i) claims["claim_" + std::to_string(i)] = "value " + std::to_string(i);
  return claims;
}

std::vector<std::string> ten_paths() {
  std::vector<std::string> paths;
  for (int i = 0; i < 10; ++i) paths.push_back("claim_" + std::to_string(i));
  return paths;
}

void sd_jwt_issue_ten(benchmark::State& state) {
  Json claims = ten_claims();
  auto paths = ten_paths();
  KeyPair k = key_pair("P-256");
  for (auto _ : state) {
    auto r = quorv::sd_jwt::sd_jwt_issue(claims, paths, k.priv, "ES256", std::nullopt, 0);
    benchmark::DoNotOptimize(r);
  }
}

void sd_jwt_verify_ten(benchmark::State& state) {
  KeyPair k = key_pair("P-256");
  auto issued =
      quorv::sd_jwt::sd_jwt_issue(ten_claims(), ten_paths(), k.priv, "ES256", std::nullopt, 0);
  for (auto _ : state) {
    auto r = quorv::sd_jwt::sd_jwt_verify(issued->sd_jwt, k.pub, std::nullopt, std::nullopt,
                                          std::nullopt);
    if (!r.ok() || !r->verified) state.SkipWithError("verification failed");
    benchmark::DoNotOptimize(r);
  }
}

BENCHMARK(sd_jwt_issue_ten);
BENCHMARK(sd_jwt_verify_ten);

}  // namespace
