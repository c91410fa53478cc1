// Flattening of a typical credential and of a presentation of ten, without a
// context and with the document's own context (no network).

#include <benchmark/benchmark.h>

#include <optional>

#include "bench_loop.hpp"
#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/flatten.hpp"

namespace {

using quorv::json::Json;

// Without `own_context` the optional stays empty, and flattening ends with the expanded form. With
// it, the flattened result is also compacted against that context, inside the timed call.
void run(benchmark::State& state, const char* name, bool own_context) {
  auto document = bench_document(state, name);
  if (!document) return;
  std::optional<Json> context;
  // Copied out before the loop, so looking it up and copying it here cost the measurement nothing.
  if (own_context) context = (*document)["@context"];
  quorv::jsonld::Session session;
  const Json options = Json::object();
  time_each(state, [&] { return quorv::jsonld::flatten(*document, context, options, session); });
}

void BM_FlattenCredential(benchmark::State& s) { run(s, "credential.jsonld", false); }
void BM_FlattenCredentialOwnContext(benchmark::State& s) { run(s, "credential.jsonld", true); }
void BM_FlattenPresentation10(benchmark::State& s) { run(s, "presentation-10.jsonld", false); }
void BM_FlattenPresentation10OwnContext(benchmark::State& s) {
  run(s, "presentation-10.jsonld", true);
}

}  // namespace

// Each plain row is followed by its "OwnContext" row; the difference between them is about what
// compacting the flattened result costs.
BENCHMARK(BM_FlattenCredential);
BENCHMARK(BM_FlattenCredentialOwnContext);
BENCHMARK(BM_FlattenPresentation10);
BENCHMARK(BM_FlattenPresentation10OwnContext);
