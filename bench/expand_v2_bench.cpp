// Expansion of a typical credential and of a presentation of ten on both
// engines side by side, every context from the embedded table.

#include <benchmark/benchmark.h>

#include "bench_inputs.hpp"
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/context/options.hpp"
#include "jsonld/operations/expand.hpp"
#include "jsonld_v2/expand.hpp"

namespace {

using quorv::json::Json;

void first_engine(benchmark::State& state, const char* name) {
  Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return;
  }
  quorv::jsonld::Session session;
  const Json options = Json::object();
  for (auto _ : state) {
    auto result = quorv::jsonld::expand(document, options, session);
    if (!result) {
      state.SkipWithError(result.error().display().c_str());
      return;
    }
    benchmark::DoNotOptimize(result);
  }
}

void second_engine(benchmark::State& state, const char* name) {
  Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return;
  }
  const Json options = Json::object();
  const quorv::jsonld_v2::CallerContexts none;
  for (auto _ : state) {
    auto result = quorv::jsonld_v2::expand_v2(document, options, none);
    if (!result) {
      state.SkipWithError(result.error().message.c_str());
      return;
    }
    benchmark::DoNotOptimize(result);
  }
}

void BM_Engine1_Credential(benchmark::State& s) { first_engine(s, "credential.jsonld"); }
void BM_Engine2_Credential(benchmark::State& s) { second_engine(s, "credential.jsonld"); }
void BM_Engine1_Presentation10(benchmark::State& s) { first_engine(s, "presentation-10.jsonld"); }
void BM_Engine2_Presentation10(benchmark::State& s) { second_engine(s, "presentation-10.jsonld"); }

}  // namespace

BENCHMARK(BM_Engine1_Credential);
BENCHMARK(BM_Engine2_Credential);
BENCHMARK(BM_Engine1_Presentation10);
BENCHMARK(BM_Engine2_Presentation10);
