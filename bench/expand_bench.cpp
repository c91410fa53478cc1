// Expansion of a typical credential and of a presentation of ten, with every
// context from the embedded table (no network).

#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.hpp"
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/context/options.hpp"
#include "jsonld/operations/expand.hpp"

namespace {

using quorv::json::Json;

void run(benchmark::State& state, const char* name) {
  Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return;
  }
  // One session for all iterations, as a JsonLd object holds one.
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

void BM_ExpandCredential(benchmark::State& state) { run(state, "credential.jsonld"); }
void BM_ExpandPresentation10(benchmark::State& state) { run(state, "presentation-10.jsonld"); }

}  // namespace

BENCHMARK(BM_ExpandCredential);
BENCHMARK(BM_ExpandPresentation10);
