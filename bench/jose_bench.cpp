// JWS compact sign/verify of the 1 KB payload (ES256, EdDSA), next to
// OpenSSL's bare ES256 sign and verify of the payload's digest with a key
// imported once; JWE ECDH-ES+A256KW with A256GCM of the same payload both
// ways; SD-JWT issuance and verification with ten disclosable claims.
#include <benchmark/benchmark.h>
#include <openssl/ec.h>
#include <openssl/evp.h>

#include <string>

#include "bench_inputs.hpp"
#include "jose/jose.hpp"
#include "sd_jwt/sd_jwt.hpp"

namespace {

using quorv::json::Json;

// Callers take an empty string to mean the data file could not be read.
std::string payload_1k() { return read_bench_text("payload-1k.json"); }

struct KeyPair {
  std::string priv, pub;
};

// Makes a fresh key on the given curve and returns it as two JWK texts, the full key and its
// public half.
KeyPair key_pair(const char* curve) {
  Json jwk = *quorv::json::parse(*quorv::jose::jose_generate_jwk(curve));
  // The private text has to be written before "d", the private member of a JWK, is erased; the
  // same object then yields the public text.
  KeyPair k{quorv::json::to_string(jwk), ""};
  jwk.erase("d");
  k.pub = quorv::json::to_string(jwk);
  return k;
}

// Key generation and file reading stay outside the loop, but the key goes in as JWK text on each
// call, so whatever the call spends reading it is part of the time.
void sign(benchmark::State& state, const char* alg, const char* curve) {
  std::string payload = payload_1k();
  if (payload.empty()) {
    state.SkipWithError("data/payload-1k.json not found");
    return;
  }
  KeyPair k = key_pair(curve);
  for (auto _ : state) {
    auto jws = quorv::jose::jose_compact_sign_json(alg, "JWT", payload, k.priv);
    benchmark::DoNotOptimize(jws);
  }
}

// One token is signed before the loop and verified again on each pass, with only the public half
// of the key.
void verify(benchmark::State& state, const char* alg, const char* curve) {
  std::string payload = payload_1k();
  if (payload.empty()) {
    state.SkipWithError("data/payload-1k.json not found");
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

// The same key and digest straight through OpenSSL: the floor of JWS signing.
void bare_es256(benchmark::State& state, bool verify_too) {
  std::string payload = payload_1k();
  EVP_PKEY* key = EVP_EC_gen("P-256");
  unsigned char digest[32];
  unsigned int digest_len = 0;
  EVP_Digest(payload.data(), payload.size(), digest, &digest_len, EVP_sha256(), nullptr);
  // A DER signature for P-256 takes at most 72 bytes: two integers of up to 33 bytes with 2 bytes
  // of header each, plus 2 for the sequence.
  unsigned char sig[80];
  // Goes in as the buffer's capacity and comes back as the signature's real length, which
  // verification needs.
  std::size_t sig_len = sizeof sig;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  EVP_PKEY_sign_init(ctx);
  EVP_PKEY_sign(ctx, sig, &sig_len, digest, digest_len);
  EVP_PKEY_CTX_free(ctx);
  for (auto _ : state) {
    // A new context per pass puts its allocation and initialisation in the measured time, while
    // the key import and the hashing stay out.
    EVP_PKEY_CTX* c = EVP_PKEY_CTX_new(key, nullptr);
    int ok = 0;
    if (verify_too) {
      // Compared with 1 because OpenSSL can also return a negative value on error, which would
      // otherwise count as true.
      ok =
          EVP_PKEY_verify_init(c) == 1 && EVP_PKEY_verify(c, sig, sig_len, digest, digest_len) == 1;
    } else {
      // Reset to the full capacity on each pass: signing overwrites it with the length written,
      // and DER lengths vary, so a 70 left from one pass could be refused as too small on the
      // next.
      std::size_t n = sizeof sig;
      ok = EVP_PKEY_sign_init(c) == 1 && EVP_PKEY_sign(c, sig, &n, digest, digest_len) == 1;
    }
    EVP_PKEY_CTX_free(c);
    if (!ok) state.SkipWithError("OpenSSL failed");
  }
  EVP_PKEY_free(key);
}
// The last argument picks the loop's operation: false signs, true verifies.
BENCHMARK_CAPTURE(bare_es256, sign, false);
BENCHMARK_CAPTURE(bare_es256, verify, true);

BENCHMARK_CAPTURE(sign, ES256, "ES256", "P-256");
BENCHMARK_CAPTURE(verify, ES256, "ES256", "P-256");
BENCHMARK_CAPTURE(sign, EdDSA, "EdDSA", "Ed25519");
BENCHMARK_CAPTURE(verify, EdDSA, "EdDSA", "Ed25519");

// Adds claim_0 with "value 0" up to claim_9 with "value 9" to the payload's own members; ten_paths
// must name the same ten.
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

// Issuance happens once, ahead of the loop, so only verification is timed.
void sd_jwt_verify_ten(benchmark::State& state) {
  KeyPair k = key_pair("P-256");
  auto issued =
      quorv::sd_jwt::sd_jwt_issue(ten_claims(), ten_paths(), k.priv, "ES256", std::nullopt, 0);
  for (auto _ : state) {
    auto r = quorv::sd_jwt::sd_jwt_verify(issued->sd_jwt, k.pub, std::nullopt, std::nullopt,
                                          std::nullopt);
    // A call can succeed and still report an unverified token, so both results are tested.
    if (!r.ok() || !r->verified) state.SkipWithError("verification failed");
    benchmark::DoNotOptimize(r);
  }
}

// One recipient, P-256 key agreement, kid on the key as the encrypter requires.
struct JweSetup {
  std::string payload, recipients, priv, jwe;
};
JweSetup jwe_setup() {
  JweSetup s;
  s.payload = payload_1k();
  Json jwk = *quorv::json::parse(*quorv::jose::jose_generate_jwk("P-256"));
  // Set before either text is written, so the private key and the recipient entry carry the same
  // kid.
  jwk["kid"] = "r1";
  s.priv = quorv::json::to_string(jwk);
  jwk.erase("d");
  s.recipients = quorv::json::to_string(Json::array({jwk}));
  s.jwe = *quorv::jose::jose_general_encrypt_json("ECDH-ES+A256KW", "A256GCM", "JWT", s.payload,
                                                  s.recipients, std::nullopt);
  return s;
}

void jwe_encrypt(benchmark::State& state) {
  JweSetup s = jwe_setup();
  if (s.payload.empty()) return state.SkipWithError("data/payload-1k.json not found");
  for (auto _ : state) {
    auto out = quorv::jose::jose_general_encrypt_json("ECDH-ES+A256KW", "A256GCM", "JWT", s.payload,
                                                      s.recipients, std::nullopt);
    if (!out.ok()) state.SkipWithError("encryption failed");
    benchmark::DoNotOptimize(out);
  }
}

void jwe_decrypt(benchmark::State& state) {
  JweSetup s = jwe_setup();
  if (s.payload.empty()) return state.SkipWithError("data/payload-1k.json not found");
  for (auto _ : state) {
    auto out = quorv::jose::jose_decrypt_json(s.jwe, s.priv);
    // The plaintext is compared as well, so a decryption that returns other bytes counts as a
    // failure; the comparison is inside the timed loop.
    if (!out.ok() || *out != s.payload) state.SkipWithError("decryption failed");
    benchmark::DoNotOptimize(out);
  }
}

BENCHMARK(jwe_encrypt);
BENCHMARK(jwe_decrypt);

BENCHMARK(sd_jwt_issue_ten);
BENCHMARK(sd_jwt_verify_ten);

}  // namespace
