// toRdf (N-Quads text) and canonize of a typical credential and of a
// presentation of ten on both engines side by side, every context embedded.

#include <benchmark/benchmark.h>

#include "bench_inputs.hpp"
#include "json/json.hpp"
#include "jsonld/operations/canonize.hpp"
#include "jsonld/operations/to_rdf.hpp"
#include "jsonld_v2/canonize.hpp"
#include "jsonld_v2/to_rdf.hpp"

namespace {

using quorv::json::Json;

const Json kToRdf = {{"format", "application/n-quads"}};
const Json kCanonize = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};

template <class Run>
void run_bench(benchmark::State& state, const char* name, Run&& run) {
  Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return;
  }
  for (auto _ : state) {
    std::string error;
    if (!run(document, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
}

void to_rdf_1(benchmark::State& s, const char* name) {
  quorv::jsonld::Session session;
  run_bench(s, name, [&](const Json& doc, std::string& error) {
    auto r = quorv::jsonld::to_rdf(doc, kToRdf, session);
    if (!r) error = r.error().display();
    benchmark::DoNotOptimize(r);
    return r.ok();
  });
}

void to_rdf_2(benchmark::State& s, const char* name) {
  const quorv::jsonld_v2::CallerContexts none;
  run_bench(s, name, [&](const Json& doc, std::string& error) {
    auto r = quorv::jsonld_v2::to_rdf_v2(doc, kToRdf, none);
    if (!r) error = r.error().message;
    benchmark::DoNotOptimize(r);
    return r.ok();
  });
}

void canonize_1(benchmark::State& s, const char* name) {
  quorv::jsonld::Session session;
  run_bench(s, name, [&](const Json& doc, std::string& error) {
    auto r = quorv::jsonld::canonize_v1(doc, kCanonize, session);
    if (!r) error = r.error().display();
    benchmark::DoNotOptimize(r);
    return r.ok();
  });
}

void canonize_2(benchmark::State& s, const char* name) {
  const quorv::jsonld_v2::CallerContexts none;
  run_bench(s, name, [&](const Json& doc, std::string& error) {
    auto r = quorv::jsonld_v2::canonize_v2(doc, kCanonize, none);
    if (!r) error = r.error().message;
    benchmark::DoNotOptimize(r);
    return r.ok();
  });
}

constexpr const char* kCredential = "credential.jsonld";
constexpr const char* kPresentation = "presentation-10.jsonld";

void BM_ToRdf_Engine1_Credential(benchmark::State& s) { to_rdf_1(s, kCredential); }
void BM_ToRdf_Engine2_Credential(benchmark::State& s) { to_rdf_2(s, kCredential); }
void BM_ToRdf_Engine1_Presentation10(benchmark::State& s) { to_rdf_1(s, kPresentation); }
void BM_ToRdf_Engine2_Presentation10(benchmark::State& s) { to_rdf_2(s, kPresentation); }
void BM_Canonize_Engine1_Credential(benchmark::State& s) { canonize_1(s, kCredential); }
void BM_Canonize_Engine2_Credential(benchmark::State& s) { canonize_2(s, kCredential); }
void BM_Canonize_Engine1_Presentation10(benchmark::State& s) { canonize_1(s, kPresentation); }
void BM_Canonize_Engine2_Presentation10(benchmark::State& s) { canonize_2(s, kPresentation); }

}  // namespace

BENCHMARK(BM_ToRdf_Engine1_Credential);
BENCHMARK(BM_ToRdf_Engine2_Credential);
BENCHMARK(BM_ToRdf_Engine1_Presentation10);
BENCHMARK(BM_ToRdf_Engine2_Presentation10);
BENCHMARK(BM_Canonize_Engine1_Credential);
BENCHMARK(BM_Canonize_Engine2_Credential);
BENCHMARK(BM_Canonize_Engine1_Presentation10);
BENCHMARK(BM_Canonize_Engine2_Presentation10);
