// Canonicalization speed: the whole RDF canonicalization suite, and the
// typical credential and the presentation of ten credentials.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_inputs.hpp"
#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/v1/operations/to_rdf.hpp"
#include "rdf/rdfc/canonize.hpp"

namespace {

using quorv::json::Json;
namespace rc = quorv::rdf::rdfc;

// Opens in binary so that the bytes arrive without newline translation. A file that does not open
// gives an empty string, not an error, so callers notice it only by what the text then does.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Both input and output are N-Quads, so canonize_dataset gets text to parse rather than a JSON-LD
// document. The static is built once, on the first call, and the timed loops then pass a reference
// to it.
const Json& nquads_options() {
  static const Json options = {{"algorithm", "RDFC-1.0"},
                               {"format", "application/n-quads"},
                               {"inputFormat", "application/n-quads"}};
  return options;
}

// One evaluation test, read into memory beforehand so that disk access stays out of the timing.
// Each entry owns its options because the hash algorithm can differ between tests.
struct SuiteEntry {
  std::string input;
  Json options;
};

// A function-local static, built on first use: the registration below asks for it while
// namespace-scope objects are still being initialized. The manifest, the inputs and the messages
// all take their path from here.
const std::filesystem::path& suite_dir() {
  static const std::filesystem::path dir =
      std::filesystem::path(QUORV_SHARED_DIR) / "testsuites/rdf-canon";
  return dir;
}

std::vector<SuiteEntry> suite_entries() {
  // A manifest that is missing or does not parse leaves this list empty, and BM_RdfcSuite turns
  // that into a skipped row.
  std::vector<SuiteEntry> out;
  const std::filesystem::path& dir = suite_dir();
  auto manifest = quorv::json::parse(read_file(dir / "manifest.jsonld"));
  if (!manifest) return out;
  for (const Json& e : (*manifest)["entries"]) {
    // An entry without a "type" reads as the empty string here, so it is passed over like the
    // tests of other types.
    if (e.value("type", "") != "rdfc:RDFC10EvalTest") continue;
    // "action" is a path relative to the suite's directory. The options are copied from the shared
    // ones, so the digest set on the next line stays with this entry.
    SuiteEntry entry{read_file(dir / e.value("action", "")), nquads_options()};
    if (e.contains("hashAlgorithm")) entry.options["messageDigestAlgorithm"] = e["hashAlgorithm"];
    out.push_back(std::move(entry));
  }
  return out;
}

// Every evaluation entry of the suite once per iteration.
void BM_RdfcSuite(benchmark::State& state) {
  // All inputs are loaded before the loop; an iteration measures parsing and canonicalizing alone.
  std::vector<SuiteEntry> entries = suite_entries();
  if (entries.empty()) {
    state.SkipWithError((suite_dir().string() + "/manifest.jsonld does not read").c_str());
    return;
  }
  for (auto _ : state) {
    for (const SuiteEntry& e : entries) {
      auto out = rc::canonize_dataset(e.input, e.options);
      if (!out) state.SkipWithError(out.error().display().c_str());
      benchmark::DoNotOptimize(out);
    }
  }
  // The reported time covers the whole suite, so this count is needed to get a mean: 6,000
  // microseconds with 60 entries would be 100 microseconds an entry.
  state.counters["entries"] = static_cast<double>(entries.size());
}

// The suite lives beside the clone: without it the row is left out, and the
// program says so rather than reporting an error.
const bool rdfc_suite_registered = [] {
  // Registration happens through a function call instead of the BENCHMARK macro because it depends
  // on this run-time check, made while the program initializes its statics.
  if (!std::filesystem::is_directory(suite_dir())) {
    std::fprintf(stderr, "%s not found: BM_RdfcSuite skipped\n", suite_dir().c_str());
    return false;
  }
  benchmark::RegisterBenchmark("BM_RdfcSuite", BM_RdfcSuite)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

namespace {

Json bench_document(const char* name) { return read_bench_json(name); }

// Unlike nquads_options, this has no "inputFormat", since the input is a JSON-LD document and not
// N-Quads text.
const Json& jsonld_options() {
  static const Json options = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};
  return options;
}

// The document's N-Quads as toRdf writes them, for the N-Quads benchmarks.
std::string bench_nquads(const Json& doc) {
  quorv::jsonld::Session session;
  Json options = {{"format", "application/n-quads"}};
  auto nq = quorv::jsonld::to_rdf(doc, options, session);
  // A failed conversion and a result that is not a string both become the empty string, the one
  // value canonize_from_nquads has to test for.
  return nq && nq->is_string() ? nq->get<std::string>() : std::string();
}

// From JSON-LD: expansion with the embedded contexts, toRdf, canonicalization.
// One session for all iterations, as a proof suite keeps one per call.
void canonize_jsonld(benchmark::State& state, const char* name) {
  Json doc = bench_document(name);
  if (doc.is_null()) {
    state.SkipWithError("no bench input");
    return;
  }
  quorv::jsonld::Session session;
  for (auto _ : state) {
    // The options are read anew in each iteration, so that small cost is part of the figure.
    auto out = quorv::jsonld::operations::canonize(
        doc, quorv::jsonld::read_jsonld_options(jsonld_options()), session);
    if (!out) state.SkipWithError(out.error().display().c_str());
    benchmark::DoNotOptimize(out);
  }
}

void canonize_from_nquads(benchmark::State& state, const char* name) {
  // The conversion from JSON-LD is done once, ahead of the loop, which leaves only the N-Quads
  // parsing and RDFC-1.0 in the timing.
  std::string nq = bench_nquads(bench_document(name));
  if (nq.empty()) {
    state.SkipWithError("no N-Quads for the bench input");
    return;
  }
  for (auto _ : state) {
    auto out = rc::canonize_dataset(nq, nquads_options());
    if (!out) state.SkipWithError(out.error().display().c_str());
    benchmark::DoNotOptimize(out);
  }
}

// toRdf to N-Quads, then RDFC-1.0 of that text: the two steps canonize from
// JSON-LD stands for, which it should cost at most 1.2 times.
void to_rdf_then_canonize(benchmark::State& state, const char* name) {
  Json doc = bench_document(name);
  if (doc.is_null()) {
    state.SkipWithError("no bench input");
    return;
  }
  // Kept across iterations as in canonize_jsonld, so that both figures gain equally from what a
  // session retains and their ratio stays meaningful.
  quorv::jsonld::Session session;
  const Json to_rdf_options = {{"format", "application/n-quads"}};
  for (auto _ : state) {
    auto nq = quorv::jsonld::to_rdf(doc, to_rdf_options, session);
    // The return is needed because the next step dereferences the result, which holds no text
    // after a failure.
    if (!nq) {
      state.SkipWithError(nq.error().display().c_str());
      return;
    }
    // The text was made in this iteration and is not used again, so it can be moved instead of
    // adding a copy to the measured cost.
    auto out = rc::canonize_dataset(std::move(*nq), nquads_options());
    if (!out) state.SkipWithError(out.error().display().c_str());
    benchmark::DoNotOptimize(out);
  }
}

void BM_CanonizeCredentialJsonLd(benchmark::State& s) { canonize_jsonld(s, "credential.jsonld"); }
void BM_ToRdfThenRdfcCredential(benchmark::State& s) {
  to_rdf_then_canonize(s, "credential.jsonld");
}
void BM_ToRdfThenRdfcPresentation10(benchmark::State& s) {
  to_rdf_then_canonize(s, "presentation-10.jsonld");
}
void BM_CanonizeCredentialNQuads(benchmark::State& s) {
  canonize_from_nquads(s, "credential.jsonld");
}
void BM_CanonizePresentation10JsonLd(benchmark::State& s) {
  canonize_jsonld(s, "presentation-10.jsonld");
}
void BM_CanonizePresentation10NQuads(benchmark::State& s) {
  canonize_from_nquads(s, "presentation-10.jsonld");
}
// Rows run in the order of registration: for each document the N-Quads row, the two-step row, then
// the JSON-LD row. The last two belong together for the 1.2 limit: with 500 microseconds for the
// two steps, the JSON-LD row should stay within 600.
BENCHMARK(BM_CanonizeCredentialNQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToRdfThenRdfcCredential)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanonizeCredentialJsonLd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanonizePresentation10NQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToRdfThenRdfcPresentation10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanonizePresentation10JsonLd)->Unit(benchmark::kMicrosecond);

}  // namespace
