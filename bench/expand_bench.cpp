// Expansion of a typical credential and of a presentation of ten, with every
// context from the embedded table (no network).

#include <benchmark/benchmark.h>

#include <string>

#include "bench_loop.hpp"
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/operations/expand.hpp"

namespace {

using quorv::json::Json;

void run(benchmark::State& state, const char* name) {
  auto document = bench_document(state, name);
  if (!document) return;
  // One session for all iterations, as a JsonLd object holds one.
  quorv::jsonld::Session session;
  const Json options = Json::object();
  time_each(state, [&] { return quorv::jsonld::expand(*document, options, session); });
}

void BM_ExpandCredential(benchmark::State& state) { run(state, "credential.jsonld"); }
void BM_ExpandPresentation10(benchmark::State& state) { run(state, "presentation-10.jsonld"); }

}  // namespace

BENCHMARK(BM_ExpandCredential);
BENCHMARK(BM_ExpandPresentation10);
