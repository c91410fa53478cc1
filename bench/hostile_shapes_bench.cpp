// Shapes of hostile input that were once quadratic, on both engines: many
// scoped contexts each used once (property-scoped) or on one node
// (type-scoped), compaction in JSON-LD 1.0 mode under many index terms of
// many nodes, compaction under many prefix terms of one IRI (whether or not
// their compact IRIs fit the values), fromRdf of many values of one subject
// and predicate or of lists nested in lists, and the lenient name scan over
// comments that a NUL ends. Each either finishes in linear work or ends at
// its bound with an error (the label says which).

#include <benchmark/benchmark.h>

#include <string>

#include "json/duplicate_member.hpp"
#include "json/json.hpp"
#include "jsonld/v1/operations/compact.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v1/operations/from_rdf.hpp"
#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/expand.hpp"

namespace {

using quorv::json::Json;

const std::string kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

// A context and a document that uses it.
struct Shape {
  Json context = Json::object();
  Json document = Json::object();
};

// The context of `n` scoped terms and a document using them: each term once
// (property-scoped) or all as the types of one node (type-scoped).
Shape scoped_shape(int n, bool typed) {
  Shape shape;
  Json types = Json::array();
  for (int i = 0; i < n; ++i) {
    const std::string t = "t" + std::to_string(i), v = "v" + std::to_string(i);
    shape.context[t] = {{"@id", "http://ex.org/" + t}, {"@context", {{v, "http://ex.org/" + v}}}};
    if (typed)
      types.push_back(t);
    else
      shape.document[t] = {{v, "x"}};
  }
  shape.document["@context"] = shape.context;
  if (typed) {
    shape.document["@type"] = types;
    shape.document["v0"] = "x";
  }
  return shape;
}

// Times `call` whatever its outcome; the label tells whether it failed.
template <class Call>
void time_outcome(benchmark::State& state, Call&& call) {
  bool failed = false;
  for (auto _ : state) {
    auto result = call();
    failed = !result;
    benchmark::DoNotOptimize(result);
  }
  state.SetLabel(failed ? "error" : "ok");
}

// The shape's document compacted with its context, on either engine.
void time_compact_v1(benchmark::State& state, const Shape& shape, const Json& options) {
  const Json context = Json{{"@context", shape.context}};
  time_outcome(state, [&] {
    quorv::jsonld::Session session;
    return quorv::jsonld::compact(shape.document, context, options, session);
  });
}

void time_compact_v2(benchmark::State& state, const Shape& shape, const Json& options) {
  const Json context = Json{{"@context", shape.context}};
  time_outcome(state, [&] {
    return quorv::jsonld_v2::compact_v2(shape.document, context, options,
                                        quorv::jsonld_v2::CallerContexts{});
  });
}

void BM_ScopedCompactV1(benchmark::State& state) {
  time_compact_v1(state, scoped_shape(static_cast<int>(state.range(0)), false), Json::object());
}

// Each property-scoped context also redefines the prefix the values are
// compacted with: the changes touch a shared IRI and the compact IRI table.
void BM_ScopedPrefixCompactV1(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Json context = Json::object(), document = Json::object();
  context["ex"] = "http://ex.org/";
  for (int i = 0; i < n; ++i) {
    const std::string t = "t" + std::to_string(i), v = "v" + std::to_string(i);
    context[t] = {{"@id", "http://ex.org/" + t},
                  {"@context", {{v, "http://ex.org/" + v}, {"ex", "http://ex.org/"}}}};
    document[t] = {{v, {{"@id", "http://ex.org/n" + std::to_string(i)}}}};
  }
  document["@context"] = context;
  const Json compact_context = Json{{"@context", context}};
  time_outcome(state, [&] {
    quorv::jsonld::Session session;
    return quorv::jsonld::compact(document, compact_context, Json::object(), session);
  });
}

void BM_ScopedCompactV2(benchmark::State& state) {
  time_compact_v2(state, scoped_shape(static_cast<int>(state.range(0)), false), Json::object());
}

// `n` index terms, and `n` nodes under one property, each holding an
// indexed value of one of them.
Shape index_terms_shape(int n) {
  Shape shape;
  Json nodes = Json::array();
  for (int i = 0; i < n; ++i) {
    const std::string t = "t" + std::to_string(i);
    shape.context[t] = {{"@id", "http://ex.org/" + t}, {"@container", "@index"}};
    nodes.push_back({{"@id", "http://ex.org/n" + std::to_string(i)},
                     {"http://ex.org/" + t, {{"@value", "v"}, {"@index", "a"}}}});
  }
  shape.document["http://ex.org/p"] = nodes;
  return shape;
}

const Json& json_ld_10() {
  static const Json& options = *new Json{{"processingMode", "json-ld-1.0"}};
  return options;
}

void BM_IndexTermsCompact10V1(benchmark::State& state) {
  time_compact_v1(state, index_terms_shape(static_cast<int>(state.range(0))), json_ld_10());
}

void BM_IndexTermsCompact10V2(benchmark::State& state) {
  time_compact_v2(state, index_terms_shape(static_cast<int>(state.range(0))), json_ld_10());
}

// `n` prefix terms of one IRI, and a node with `n` properties under it: each
// property's compact IRI may be made with any of them.
Shape prefix_terms_shape(int n) {
  Shape shape;
  shape.document["@id"] = "http://ex.org/n";
  for (int i = 0; i < n; ++i) {
    shape.context["p" + std::to_string(i)] = "http://ex.org/";
    shape.document["http://ex.org/v" + std::to_string(i)] = "x";
  }
  return shape;
}

void BM_PrefixTermsCompactV1(benchmark::State& state) {
  time_compact_v1(state, prefix_terms_shape(static_cast<int>(state.range(0))), Json::object());
}

void BM_PrefixTermsCompactV2(benchmark::State& state) {
  time_compact_v2(state, prefix_terms_shape(static_cast<int>(state.range(0))), Json::object());
}

// `n` prefix terms of one IRI whose compact IRIs for one property are all
// terms of `"@type": "@id"`, and `n` strings under that property: no compact
// IRI fits a string, and each string's search meets every one of them.
Shape unfit_prefix_terms_shape(int n) {
  Shape shape;
  shape.document["@id"] = "http://ex.org/n";
  Json values = Json::array();
  for (int i = 0; i < n; ++i) {
    const std::string p = "p" + std::to_string(i);
    shape.context[p] = "http://ex.org/";
    shape.context[p + ":v"] = {{"@id", "http://ex.org/v"}, {"@type", "@id"}};
    values.push_back("x" + std::to_string(i));
  }
  shape.document["http://ex.org/v"] = values;
  return shape;
}

void BM_UnfitPrefixTermsCompactV1(benchmark::State& state) {
  time_compact_v1(state, unfit_prefix_terms_shape(static_cast<int>(state.range(0))),
                  Json::object());
}

void BM_UnfitPrefixTermsCompactV2(benchmark::State& state) {
  time_compact_v2(state, unfit_prefix_terms_shape(static_cast<int>(state.range(0))),
                  Json::object());
}

void BM_ScopedExpandV1(benchmark::State& state) {
  Shape shape = scoped_shape(static_cast<int>(state.range(0)), false);
  time_outcome(state, [&] {
    quorv::jsonld::Session session;
    return quorv::jsonld::expand(shape.document, Json::object(), session);
  });
}

void BM_ScopedExpandV2(benchmark::State& state) {
  Shape shape = scoped_shape(static_cast<int>(state.range(0)), false);
  time_outcome(state, [&] {
    return quorv::jsonld_v2::expand_v2(shape.document, Json::object(),
                                       quorv::jsonld_v2::CallerContexts{});
  });
}

void BM_TypeScopedExpandV1(benchmark::State& state) {
  Shape shape = scoped_shape(static_cast<int>(state.range(0)), true);
  time_outcome(state, [&] {
    quorv::jsonld::Session session;
    return quorv::jsonld::expand(shape.document, Json::object(), session);
  });
}

void BM_TypeScopedExpandV2(benchmark::State& state) {
  Shape shape = scoped_shape(static_cast<int>(state.range(0)), true);
  time_outcome(state, [&] {
    return quorv::jsonld_v2::expand_v2(shape.document, Json::object(),
                                       quorv::jsonld_v2::CallerContexts{});
  });
}

void BM_FromRdfManyValues(benchmark::State& state) {
  std::string nquads;
  for (int64_t i = 0; i < state.range(0); ++i)
    nquads += "<urn:s> <urn:p> \"v" + std::to_string(i) + "\" .\n";
  const Json input(nquads);
  time_outcome(state, [&] {
    quorv::jsonld::Session session;
    return quorv::jsonld::from_rdf(input, Json::object(), session);
  });
}

// A list whose only item is the next list, range(0) lists deep.
void BM_FromRdfNestedLists(benchmark::State& state) {
  std::string nquads = "<urn:s> <urn:p> _:l0 .\n";
  for (int64_t i = 0; i < state.range(0); ++i) {
    const std::string node = "_:l" + std::to_string(i);
    nquads += node + " <" + kRdf + "first> _:l" + std::to_string(i + 1) + " .\n";
    nquads += node + " <" + kRdf + "rest> <" + kRdf + "nil> .\n";
  }
  const Json input(nquads);
  time_outcome(state, [&] {
    quorv::jsonld::Session session;
    return quorv::jsonld::from_rdf(input, Json::object(), session);
  });
}

// `{"a":1` and " /*" plus NUL repeated to range(0) bytes: the strict reader
// stops at the first comment, and every opener of the lenient scan is closed
// by the NUL after it in the passes that end comments there.
void BM_NameScanCommentsToNul(benchmark::State& state) {
  std::string text = "{\"a\":1";
  const std::string unit(" /*\0", 4);
  while (text.size() + unit.size() < static_cast<std::size_t>(state.range(0))) text += unit;
  text += "}";
  for (auto _ : state) {
    auto found = quorv::json::repeated_member(text);
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_ScopedCompactV1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScopedPrefixCompactV1)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScopedCompactV2)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexTermsCompact10V1)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexTermsCompact10V2)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixTermsCompactV1)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixTermsCompactV2)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnfitPrefixTermsCompactV1)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnfitPrefixTermsCompactV2)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScopedExpandV1)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScopedExpandV2)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeScopedExpandV1)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeScopedExpandV2)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromRdfManyValues)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromRdfNestedLists)->Arg(100)->Arg(11000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameScanCommentsToNul)
    ->Arg(1 << 20)
    ->Arg(4 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);
