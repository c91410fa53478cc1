// Expansion of a typical credential and of a presentation of ten on both
// engines side by side, every context from the embedded table.

#include <benchmark/benchmark.h>

#include "bench_loop.hpp"
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/expand.hpp"

namespace {

using quorv::json::Json;

// The session outlives the loop, so later iterations can use what earlier ones left in it. On a
// missing input bench_document has already marked the row as skipped, and returning is enough.
void first_engine(benchmark::State& state, const char* name) {
  auto document = bench_document(state, name);
  if (!document) return;
  quorv::jsonld::Session session;
  const Json options = Json::object();
  time_each(state, [&] { return quorv::jsonld::expand(*document, options, session); });
}

// The second engine is called without a session; its empty set of caller contexts is built once,
// outside the timing. Document and options match those of first_engine, so the rows differ only in
// the engine and what it keeps between calls.
void second_engine(benchmark::State& state, const char* name) {
  auto document = bench_document(state, name);
  if (!document) return;
  const Json options = Json::object();
  const quorv::jsonld_v2::CallerContexts none;
  time_each(state, [&] { return quorv::jsonld_v2::expand_v2(*document, options, none); });
}

void BM_Engine1_Credential(benchmark::State& s) { first_engine(s, "credential.jsonld"); }
void BM_Engine2_Credential(benchmark::State& s) { second_engine(s, "credential.jsonld"); }
void BM_Engine1_Presentation10(benchmark::State& s) { first_engine(s, "presentation-10.jsonld"); }
void BM_Engine2_Presentation10(benchmark::State& s) { second_engine(s, "presentation-10.jsonld"); }

}  // namespace

// The engines alternate for each document, which puts the two figures to compare on neighbouring
// rows.
BENCHMARK(BM_Engine1_Credential);
BENCHMARK(BM_Engine2_Credential);
BENCHMARK(BM_Engine1_Presentation10);
BENCHMARK(BM_Engine2_Presentation10);
