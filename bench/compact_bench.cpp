// Compaction of a typical credential and of a presentation of ten back
// against their own "@context" (expanded once outside the loop), with every
// context from the embedded table and one session kept across iterations.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_inputs.hpp"
#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/compact.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/compaction/compact_document.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/preparation.hpp"

namespace {

using quorv::json::Json;

// With `from_expanded`, expansion happens once before the loop and compact is told to skip its
// own; otherwise each timed call gets the original document and expands it too.
void run(benchmark::State& state, const char* name, bool from_expanded) {
  Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return;
  }
  quorv::jsonld::Session session;
  // Taken from the original document because expansion drops "@context", and compaction needs it
  // in both modes.
  const Json context = document["@context"];
  Json input = document;
  Json options = Json::object();
  if (from_expanded) {
    // The timed calls use this same session, so whatever it keeps from the expansion is already
    // there at the first iteration.
    auto expanded = quorv::jsonld::expand(document, options, session);
    if (!expanded) {
      state.SkipWithError(expanded.error().display().c_str());
      return;
    }
    input = std::move(*expanded);
    // Has to be set together with the replaced input: the flag makes compact take its input as
    // already expanded, which the original document is not.
    options["skipExpansion"] = true;
  }
  for (auto _ : state) {
    auto result = quorv::jsonld::compact(input, context, options, session);
    if (!result) {
      state.SkipWithError(result.error().display().c_str());
      // A range-based loop over the state does not end by itself after SkipWithError, so the
      // function leaves here.
      return;
    }
    benchmark::DoNotOptimize(result);
  }
}

// Compaction alone, from the expanded document.
void BM_CompactCredential(benchmark::State& state) { run(state, "credential.jsonld", true); }
void BM_CompactPresentation10(benchmark::State& state) {
  run(state, "presentation-10.jsonld", true);
}
// The whole operation, expansion included.
void BM_CompactCredentialWithExpansion(benchmark::State& state) {
  run(state, "credential.jsonld", false);
}
void BM_CompactPresentation10WithExpansion(benchmark::State& state) {
  run(state, "presentation-10.jsonld", false);
}

// The second engine's whole operation (it expands first), beside the first
// engine's "WithExpansion" figures.
void run_v2(benchmark::State& state, const char* name) {
  Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return;
  }
  const Json context = document["@context"];
  const Json options = Json::object();
  for (auto _ : state) {
    // This entry point takes no session. It gets an empty set of caller contexts, so the contexts
    // must come from the engine's own documents.
    auto result = quorv::jsonld_v2::compact_v2(document, context, options,
                                               quorv::jsonld_v2::CallerContexts{});
    if (!result) {
      state.SkipWithError(result.error().message.c_str());
      return;
    }
    benchmark::DoNotOptimize(result);
  }
}

// The second engine's compaction alone, from the expanded document, beside
// the first engine's figures without expansion.
void run_v2_expanded(benchmark::State& state, const char* name) {
  Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return;
  }
  namespace v2 = quorv::jsonld_v2;
  // The untimed expansion and the timed compaction both use this loader, so they see the same
  // context documents.
  const v2::EngineLoader& loader = v2::preloaded_documents();
  auto tree = v2::to_syntax_tree(document);
  auto options = v2::options_from_json(Json::object());
  auto reference = v2::context_argument(document["@context"]);
  // The three results are checked together since each is dereferenced further down. This
  // preparation is not part of the timing.
  if (!tree || !options || !reference) {
    state.SkipWithError("preparation failed");
    return;
  }
  quorv::jsonld_v2::expansion::DocumentInput input;
  // Only a pointer is stored, so `tree` has to stay alive and in place until the expansion has
  // run.
  input.document = &*tree;
  auto expanded = v2::processor_expand_v2(input, loader, *options);
  if (!expanded) {
    state.SkipWithError(expanded.error().display().c_str());
    return;
  }
  v2::compaction::DocumentCompaction settings;
  for (auto _ : state) {
    // The environment is rebuilt in each iteration, but it refers to the loader's own map and
    // cache, so anything cached by one iteration, or by the expansion above, is there for the
    // next.
    v2::context::Environment env{*loader.map, loader.cache.get(), nullptr};
    // Reads the expanded items without consuming them, which lets every iteration work on the same
    // input.
    auto result =
        v2::compaction::compact_expanded_document(expanded->items(), *reference, settings, env);
    if (!result) {
      state.SkipWithError(result.error().display().c_str());
      return;
    }
    benchmark::DoNotOptimize(result);
  }
}

void BM_CompactCredentialV2FromExpanded(benchmark::State& state) {
  run_v2_expanded(state, "credential.jsonld");
}
void BM_CompactPresentation10V2FromExpanded(benchmark::State& state) {
  run_v2_expanded(state, "presentation-10.jsonld");
}

void BM_CompactCredentialV2(benchmark::State& state) { run_v2(state, "credential.jsonld"); }
void BM_CompactPresentation10V2(benchmark::State& state) {
  run_v2(state, "presentation-10.jsonld");
}

}  // namespace

// With no Unit given, these rows use the library's default, nanoseconds, unlike the microseconds
// of the canonicalization rows. For the first engine, the "WithExpansion" row less the plain one
// estimates the cost of expansion: 300 against 120 would leave 180.
BENCHMARK(BM_CompactCredential);
BENCHMARK(BM_CompactPresentation10);
BENCHMARK(BM_CompactCredentialWithExpansion);
BENCHMARK(BM_CompactPresentation10WithExpansion);
BENCHMARK(BM_CompactCredentialV2);
BENCHMARK(BM_CompactPresentation10V2);
BENCHMARK(BM_CompactCredentialV2FromExpanded);
BENCHMARK(BM_CompactPresentation10V2FromExpanded);
