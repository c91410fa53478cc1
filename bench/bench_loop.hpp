#pragma once
// The timing loop the benchmarks share.

#include <benchmark/benchmark.h>

#include <optional>

#include "bench_inputs.hpp"

// The bench document; none, with the benchmark skipped, when it is missing.
inline std::optional<quorv::json::Json> bench_document(benchmark::State& state, const char* name) {
  quorv::json::Json document = read_bench_json(name);
  if (document.is_null()) {
    state.SkipWithError("bench input missing");
    return std::nullopt;
  }
  return document;
}

// Times `call` (a Result) once per iteration; the first failure skips the
// benchmark with the error's text.
template <class Call>
void time_each(benchmark::State& state, Call&& call) {
  for (auto _ : state) {
    auto result = call();
    if (!result) {
      state.SkipWithError(result.error().display().c_str());
      return;
    }
    benchmark::DoNotOptimize(result);
  }
}
