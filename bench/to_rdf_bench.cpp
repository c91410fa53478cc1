// A typical credential to N-Quads through the first engine's toRdf (contexts
// from the embedded table, no network), beside its expansion on one session;
// also the conversion of the already expanded document alone.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench_loop.hpp"
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v1/operations/to_rdf.hpp"
#include "rdf/nquads/writer.hpp"

namespace {

using quorv::json::Json;

// The bench document expanded once on `session`; none, with the benchmark
// skipped, when it is missing or does not expand.
std::optional<Json> expanded_document(benchmark::State& state, const char* name,
                                      quorv::jsonld::Session& session) {
  auto document = bench_document(state, name);
  if (!document) return std::nullopt;
  auto expanded = quorv::jsonld::expand(*document, Json::object(), session);
  if (!expanded) {
    state.SkipWithError("bench input not expandable");
    return std::nullopt;
  }
  return std::move(*expanded);
}

void run_to_rdf(benchmark::State& state, const char* name) {
  auto document = bench_document(state, name);
  if (!document) return;
  quorv::jsonld::Session session;
  const Json options = Json{{"format", "application/n-quads"}};
  time_each(state, [&] { return quorv::jsonld::to_rdf(*document, options, session); });
}

// Node map, quads and N-Quads text only: the part this conversion adds to expansion.
void run_expanded(benchmark::State& state, const char* name) {
  quorv::jsonld::Session session;
  auto expanded = expanded_document(state, name, session);
  if (!expanded) return;
  for (auto _ : state) {
    auto quads = quorv::jsonld::expanded_to_dataset(*expanded, Json::object());
    if (!quads) {
      state.SkipWithError(quads.error().display().c_str());
      return;
    }
    std::string text = quorv::rdf::nquads::serialize_nquads(*quads);
    benchmark::DoNotOptimize(text);
  }
}

// toRdf of the already expanded document: what toRdf adds to expansion, with
// the lines written as the statements come (no dataset in between).
void run_skip_expansion(benchmark::State& state, const char* name) {
  quorv::jsonld::Session session;
  auto expanded = expanded_document(state, name, session);
  if (!expanded) return;
  const Json options = Json{{"format", "application/n-quads"}, {"skipExpansion", true}};
  time_each(state, [&] { return quorv::jsonld::to_rdf(*expanded, options, session); });
}

// Expansion alone on the same session, the yardstick toRdf is held to (at
// most 1.5 times it for the credential).
void run_expand(benchmark::State& state, const char* name) {
  auto document = bench_document(state, name);
  if (!document) return;
  quorv::jsonld::Session session;
  time_each(state, [&] { return quorv::jsonld::expand(*document, Json::object(), session); });
}

void BM_ExpandCredential(benchmark::State& state) { run_expand(state, "credential.jsonld"); }
void BM_ExpandPresentation10(benchmark::State& state) {
  run_expand(state, "presentation-10.jsonld");
}
void BM_ToRdfCredential(benchmark::State& state) { run_to_rdf(state, "credential.jsonld"); }
void BM_ToRdfPresentation10(benchmark::State& state) {
  run_to_rdf(state, "presentation-10.jsonld");
}
void BM_ExpandedToNQuadsCredential(benchmark::State& state) {
  run_expanded(state, "credential.jsonld");
}
void BM_ExpandedToRdfCredential(benchmark::State& state) {
  run_skip_expansion(state, "credential.jsonld");
}
void BM_ExpandedToRdfPresentation10(benchmark::State& state) {
  run_skip_expansion(state, "presentation-10.jsonld");
}

}  // namespace

BENCHMARK(BM_ExpandCredential);
BENCHMARK(BM_ToRdfCredential);
BENCHMARK(BM_ExpandPresentation10);
BENCHMARK(BM_ToRdfPresentation10);
BENCHMARK(BM_ExpandedToNQuadsCredential);
BENCHMARK(BM_ExpandedToRdfCredential);
BENCHMARK(BM_ExpandedToRdfPresentation10);
