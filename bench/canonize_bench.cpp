// Canonicalization speed: the whole RDF canonicalization suite, and the
// typical credential and the presentation of ten credentials.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "json/json.hpp"
#include "jsonld/rdf_canonize/canonize.hpp"

namespace {

using quorv::json::Json;
namespace rc = quorv::jsonld::rdf_canonize;

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const Json& nquads_options() {
  static const Json options = {{"algorithm", "RDFC-1.0"},
                               {"format", "application/n-quads"},
                               {"inputFormat", "application/n-quads"}};
  return options;
}

struct SuiteEntry {
  std::string input;
  Json options;
};

std::vector<SuiteEntry> suite_entries() {
  std::vector<SuiteEntry> out;
  std::filesystem::path dir = std::filesystem::path(QUORV_SHARED_DIR) / "testsuites/rdf-canon";
  auto manifest = quorv::json::parse(read_file(dir / "manifest.jsonld"));
  if (!manifest) return out;
  for (const Json& e : (*manifest)["entries"]) {
    if (e.value("type", "") != "rdfc:RDFC10EvalTest") continue;
    SuiteEntry entry{read_file(dir / e.value("action", "")), nquads_options()};
    if (e.contains("hashAlgorithm")) entry.options["messageDigestAlgorithm"] = e["hashAlgorithm"];
    out.push_back(std::move(entry));
  }
  return out;
}

// Every evaluation entry of the suite once per iteration.
void BM_RdfcSuite(benchmark::State& state) {
  std::vector<SuiteEntry> entries = suite_entries();
  if (entries.empty()) {
    state.SkipWithError("no RDF canonicalization suite");
    return;
  }
  for (auto _ : state) {
    for (const SuiteEntry& e : entries) {
      auto out = rc::canonize_dataset(e.input, e.options);
      if (!out) state.SkipWithError(out.error().display().c_str());
      benchmark::DoNotOptimize(out);
    }
  }
  state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_RdfcSuite)->Unit(benchmark::kMicrosecond);

}  // namespace
