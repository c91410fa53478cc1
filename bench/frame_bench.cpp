// Framing: the credential and the presentation of ten by a credential frame,
// and the key lookup of the proof suites (a key document framed by its id).

#include <benchmark/benchmark.h>

#include "bench_inputs.hpp"
#include "json/json.hpp"
#include "jsonld/operations/frame.hpp"
#include "jsonld/session.hpp"

namespace {

using quorv::json::Json;

void run(benchmark::State& state, const Json& document, const Json& frame, const Json& options) {
  quorv::jsonld::Session session;
  for (auto _ : state) {
    auto result = quorv::jsonld::frame_v1(document, frame, options, session);
    if (!result) {
      state.SkipWithError(result.error().display().c_str());
      return;
    }
    benchmark::DoNotOptimize(result);
  }
}

void credential_frame(benchmark::State& state, const char* name) {
  Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return;
  }
  Json frame = Json::object();
  frame["@context"] = document["@context"];
  frame["type"] = "VerifiableCredential";
  frame["credentialSubject"] = Json::object();
  run(state, document, frame, Json::object());
}

void BM_FrameCredential(benchmark::State& s) { credential_frame(s, "credential.jsonld"); }
void BM_FramePresentation10(benchmark::State& s) { credential_frame(s, "presentation-10.jsonld"); }

void BM_FrameKeyLookup(benchmark::State& state) {
  const Json key = *quorv::json::parse(R"({
    "@context": "https://w3id.org/security/v2",
    "id": "did:example:489398593#test",
    "type": "Bls12381G2Key2020",
    "controller": "did:example:489398593",
    "publicKeyBase58": "oqpWYKaZD9M1Kbe94BVXpr8WTdFBNZyKv48cziTiQUeuhm7sBhCABMyYG4kcMrseC68YTFFgyhiNeBKjzdKk9MiRWuLv5H4FFujQsQK2KTAtzU8qTBiZqBHMmnLF4PL7Ytu"})");
  const Json frame = *quorv::json::parse(R"({"@context": "https://w3id.org/security/v2",
    "@embed": "@always", "id": "did:example:489398593#test"})");
  run(state, key, frame, *quorv::json::parse(R"({"compactToRelative": false})"));
}

}  // namespace

BENCHMARK(BM_FrameCredential);
BENCHMARK(BM_FramePresentation10);
BENCHMARK(BM_FrameKeyLookup);
