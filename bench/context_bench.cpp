// Processing the credentials and bbs contexts into a fresh active context.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "document_loader/document_loader.hpp"
#include "jsonld/v1/context/process_context.hpp"

namespace {

using quorv::json::Json;
using namespace quorv;

// The embedded table, with the reference copies laid over it for documents
// it does not hold.
document_loader::LoaderHandles make_loader() {
  document_loader::DocumentMap docs;
  document_loader::DocumentMap embedded = document_loader::load_embedded_documents();
  const std::pair<const char*, const char*> files[] = {
      {"https://www.w3.org/2018/credentials/v1", "credentials-v1.jsonld"},
      {"https://w3id.org/security/bbs/v1", "security-bbs-v1.jsonld"},
  };
  for (const auto& [url, file] : files) {
    if (embedded.count(url)) continue;
    std::ifstream in(std::string(QUORV_SHARED_DIR) + "/contexts/" + file);
    std::stringstream text;
    text << in.rdbuf();
    if (auto parsed = json::parse(text.str())) docs[url] = std::move(*parsed);
  }
  return document_loader::new_document_loader(std::move(docs));
}

const Json& local_context() {
  static const Json ctx = Json::parse(
      R"({"@context": ["https://www.w3.org/2018/credentials/v1", "https://w3id.org/security/bbs/v1"]})");
  return ctx;
}

void run(benchmark::State& state, bool cached) {
  auto handles = make_loader();
  jsonld::ProcessingOptions options;
  options.document_loader = handles.loader;
  options.context_cache = handles.context_cache;
  if (cached) options.processed_contexts = jsonld::make_processed_context_cache();
  for (auto _ : state) {
    jsonld::Context active = jsonld::initial_context(options);
    auto r = jsonld::process_context(active, local_context(), options);
    if (!r.ok()) {
      state.SkipWithError(r.error().display().c_str());
      break;
    }
    benchmark::DoNotOptimize(active);
  }
}

// One loader for all iterations, as a JsonLd object or a presentation uses it.
void BM_ProcessCredentialContexts(benchmark::State& state) { run(state, true); }
// Without the processed-context cache: every iteration processes both documents.
void BM_ProcessCredentialContextsUncached(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_ProcessCredentialContexts);
BENCHMARK(BM_ProcessCredentialContextsUncached);

}  // namespace
