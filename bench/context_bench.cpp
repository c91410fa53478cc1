// Processing the credentials and bbs contexts into a fresh active context;
// a document naming one large context many times, or two of them in turn, on
// both engines; contexts whose IRIs grow with each application, or applied
// over ever new states.

#include <benchmark/benchmark.h>

#include <functional>

#include "document_loader/document_loader.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/context/process_context.hpp"

namespace {

using quorv::json::Json;
using namespace quorv;

// The embedded table holds both documents.
document_loader::LoaderHandles make_loader() { return document_loader::new_document_loader({}); }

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

// A context of 2,000 terms (67 KB).
Json large_context(const char* prefix, bool protect = false) {
  Json terms = Json::object();
  if (protect) terms["@protected"] = true;
  for (int i = 0; i < 2000; ++i)
    terms["t" + std::to_string(i)] = std::string(prefix) + std::to_string(i);
  Json doc = Json::object();
  doc["@context"] = std::move(terms);
  return doc;
}

// How the 500 repetitions stand: references at the top, imports at the top,
// references in a term's scoped context.
enum class Repetition { Named, Imported, Scoped };

// {"@context": [500 references], "t1": 1}: one URL, or two in turn. Each
// iteration is one call with a session of its own, as a facade call makes.
void repeated(benchmark::State& state, bool alternate, bool protect = false,
              Repetition how = Repetition::Named) {
  document_loader::DocumentMap docs;
  docs["http://ex.org/a"] = large_context("http://ex.org/a#", protect);
  docs["http://ex.org/b"] = large_context("http://ex.org/b#");
  Json list = Json::array();
  for (int i = 0; i < 500; ++i) {
    Json url = alternate && i % 2 ? "http://ex.org/b" : "http://ex.org/a";
    list.push_back(how == Repetition::Imported ? Json{{"@import", std::move(url)}} : url);
  }
  Json document = Json::object();
  if (how == Repetition::Scoped) {
    document["@context"] = {{"s", {{"@id", "http://ex.org/s"}, {"@context", std::move(list)}}}};
    document["s"] = {{"t1", 1}};
  } else {
    document["@context"] = std::move(list);
    document["t1"] = 1;
  }
  const auto engine = state.range(0) == 1 ? jsonld::Engine::First : jsonld::Engine::Second;
  for (auto _ : state) {
    jsonld::Session session(docs);
    auto r = jsonld::operations::expand(document, {}, session, engine);
    if (!r) {
      state.SkipWithError(r.error().message().c_str());
      break;
    }
    benchmark::DoNotOptimize(*r);
  }
}

void BM_RepeatedLargeContext(benchmark::State& state) { repeated(state, false); }
void BM_AlternatingLargeContexts(benchmark::State& state) { repeated(state, true); }
// Every term protected: each is redefined as it was, once per state.
void BM_RepeatedLargeProtectedContext(benchmark::State& state) { repeated(state, false, true); }
void BM_RepeatedLargeImport(benchmark::State& state) {
  repeated(state, false, false, Repetition::Imported);
}
void BM_RepeatedLargeScopedContext(benchmark::State& state) {
  repeated(state, false, false, Repetition::Scoped);
}

BENCHMARK(BM_RepeatedLargeContext)
    ->ArgName("engine")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedLargeProtectedContext)
    ->ArgName("engine")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlternatingLargeContexts)
    ->ArgName("engine")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedLargeImport)->ArgName("engine")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatedLargeScopedContext)
    ->ArgName("engine")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// A context of `count` terms t0, t1, ... whose values are `value(i)`, with
// the members of `base`.
Json terms(int count, const std::function<std::string(int)>& value, Json base = Json::object()) {
  for (int i = 0; i < count; ++i) base["t" + std::to_string(i)] = value(i);
  return Json{{"@context", std::move(base)}};
}

// Times one call per iteration whatever its outcome (each hostile shape
// either ends in little work or fails at its bound); the label tells which.
void outcome(benchmark::State& state, const document_loader::DocumentMap& docs,
             const Json& document) {
  const auto engine = state.range(0) == 1 ? jsonld::Engine::First : jsonld::Engine::Second;
  bool failed = false;
  for (auto _ : state) {
    jsonld::Session session(docs);
    auto r = jsonld::operations::expand(document, {}, session, engine);
    failed = !r;
    benchmark::DoNotOptimize(r);
  }
  state.SetLabel(failed ? "error" : "ok");
}

// A 2,000-term context whose relative "@vocab" ("x/") is resolved against
// the one before, named 200 times after an absolute vocabulary: each
// application lengthens every term's IRI.
void BM_GrowingVocabularyContext(benchmark::State& state) {
  document_loader::DocumentMap docs;
  docs["http://ex.org/rel"] =
      terms(2000, [](int i) { return "v" + std::to_string(i); }, {{"@vocab", "x/"}});
  Json list = Json::array({Json{{"@vocab", "http://ex.org/v/"}}});
  for (int i = 0; i < 200; ++i) list.push_back("http://ex.org/rel");
  outcome(state, docs, Json{{"@context", std::move(list)}, {"t1", 1}});
}

// A 2,000-term context named 500 times, a term changed after each: every
// application meets a state it was not applied to.
void BM_LargeContextOverNewStates(benchmark::State& state) {
  document_loader::DocumentMap docs;
  docs["http://ex.org/a"] =
      terms(2000, [](int i) { return "http://ex.org/a#" + std::to_string(i); });
  Json list = Json::array();
  for (int i = 0; i < 500; ++i) {
    list.push_back("http://ex.org/a");
    list.push_back(Json{{"x", "http://ex.org/y" + std::to_string(i)}});
  }
  outcome(state, docs, Json{{"@context", std::move(list)}, {"t1", 1}});
}

// A one-term context named 900 times over a 20,000-term state, a term
// changed after each: each application costs its term, not the state.
void BM_SmallContextOverLargeState(benchmark::State& state) {
  document_loader::DocumentMap docs;
  docs["http://ex.org/s"] = Json{{"@context", {{"s", "http://ex.org/s"}}}};
  Json list = Json::array(
      {terms(20000, [](int i) { return "http://ex.org/a#" + std::to_string(i); })["@context"]});
  for (int i = 0; i < 900; ++i) {
    list.push_back("http://ex.org/s");
    list.push_back(Json{{"x", "http://ex.org/y" + std::to_string(i)}});
  }
  outcome(state, docs, Json{{"@context", std::move(list)}, {"t1", 1}});
}

BENCHMARK(BM_GrowingVocabularyContext)
    ->ArgName("engine")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeContextOverNewStates)
    ->ArgName("engine")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallContextOverLargeState)
    ->ArgName("engine")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
