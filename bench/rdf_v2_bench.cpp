// toRdf (N-Quads text) and canonize of a typical credential and of a
// presentation of ten on both engines side by side, every context embedded.

#include <benchmark/benchmark.h>

#include "bench_loop.hpp"
#include "json/json.hpp"
#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v1/operations/to_rdf.hpp"
#include "jsonld/v2/canonize.hpp"
#include "jsonld/v2/to_rdf.hpp"

namespace {

using quorv::json::Json;

const Json kToRdf = {{"format", "application/n-quads"}};
// Both engines get this same object, so their canonize timings cover the same request.
const Json kCanonize = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};

// The document is loaded before timing starts, and an empty result ends the function without
// running the loop. One session serves all iterations, so anything it retains from the first
// conversion is there for the later ones.
void to_rdf_1(benchmark::State& s, const char* name) {
  auto doc = bench_document(s, name);
  if (!doc) return;
  quorv::jsonld::Session session;
  time_each(s, [&] { return quorv::jsonld::to_rdf(*doc, kToRdf, session); });
}

// This engine takes a set of caller contexts in place of a session; it is empty here, so the
// caller supplies no contexts of its own.
void to_rdf_2(benchmark::State& s, const char* name) {
  auto doc = bench_document(s, name);
  if (!doc) return;
  const quorv::jsonld_v2::CallerContexts none;
  time_each(s, [&] { return quorv::jsonld_v2::to_rdf_v2(*doc, kToRdf, none); });
}

// Like to_rdf_1, keeps a single session across iterations, so the two engine 1 timings are taken
// under the same conditions.
void canonize_1(benchmark::State& s, const char* name) {
  auto doc = bench_document(s, name);
  if (!doc) return;
  quorv::jsonld::Session session;
  time_each(s, [&] { return quorv::jsonld::canonize_v1(*doc, kCanonize, session); });
}

// Mirrors to_rdf_2 with an empty context set; only the operation and its options differ.
void canonize_2(benchmark::State& s, const char* name) {
  auto doc = bench_document(s, name);
  if (!doc) return;
  const quorv::jsonld_v2::CallerContexts none;
  time_each(s, [&] { return quorv::jsonld_v2::canonize_v2(*doc, kCanonize, none); });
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

// Registered in engine 1, engine 2 pairs for each input, which puts the two results to compare on
// neighbouring rows of the report.
BENCHMARK(BM_ToRdf_Engine1_Credential);
BENCHMARK(BM_ToRdf_Engine2_Credential);
BENCHMARK(BM_ToRdf_Engine1_Presentation10);
BENCHMARK(BM_ToRdf_Engine2_Presentation10);
BENCHMARK(BM_Canonize_Engine1_Credential);
BENCHMARK(BM_Canonize_Engine2_Credential);
BENCHMARK(BM_Canonize_Engine1_Presentation10);
BENCHMARK(BM_Canonize_Engine2_Presentation10);
