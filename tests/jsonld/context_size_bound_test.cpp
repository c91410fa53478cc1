// What context processing makes is bounded per operation, on both engines:
// contexts whose definitions outgrow their text (relative vocabularies that
// grow on the last, long prefixes and vocabularies, a context applied over
// ever new states) end with "context overflow"; the same shapes at a smaller
// scale keep their results; what a session keeps stays within its budget.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "jsonld/context_limits.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/context/processed_cache.hpp"
#include "jsonld/v2/loader.hpp"

namespace quorv::jsonld::context_size_bound_test {
namespace {

using json::Json;

const char* engine_name(Engine engine) { return engine == Engine::First ? "first" : "second"; }

// `terms` terms t0, t1, ... whose values are `value(i)`, and the extra members.
Json terms(int count, const std::function<std::string(int)>& value, Json members = Json::object()) {
  for (int i = 0; i < count; ++i) members["t" + std::to_string(i)] = value(i);
  return members;
}

std::string relative(int i) { return "v" + std::to_string(i); }

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One input: the caller's documents, the document, and the context to
// compact with (none: the document is expanded).
struct Shape {
  document_loader::DocumentMap docs;
  Json document;
  std::optional<Json> compact_with;
};

// A context of `count` terms with the relative vocabulary `step`, named
// `times` times after an absolute one.
Shape growing_vocabulary(int times, int count = 2000, const std::string& step = "x/") {
  Shape shape;
  shape.docs["http://ex.org/rel"] = Json{{"@context", terms(count, relative, {{"@vocab", step}})}};
  Json list = Json::array({Json{{"@vocab", "http://ex.org/v/"}}});
  for (int i = 0; i < times; ++i) list.push_back("http://ex.org/rel");
  shape.document = Json{{"@context", list}, {"t1", 1}};
  return shape;
}

// The same list as a type's scoped context.
Shape scoped_growing_vocabulary(Shape shape) {
  Json scoped = shape.document["@context"];
  Json context = {{"@vocab", "http://ex.org/v/"},
                  {"T", {{"@id", "http://ex.org/T"}, {"@context", scoped}}}};
  shape.document = Json{{"@context", context}, {"@type", "T"}, {"t1", 1}};
  return shape;
}

// The same list as the context of a compaction.
Shape compacted_with_growing_vocabulary(Shape shape) {
  shape.compact_with = Json{{"@context", shape.document["@context"]}};
  shape.document = Json::parse(R"({"http://ex.org/p": 1})");
  return shape;
}

// `times` relative vocabularies of `length` characters in a row, then 2,000 terms.
Shape vocabularies_in_a_row(int times, int length) {
  Json list = Json::array({Json{{"@vocab", "http://ex.org/"}}});
  for (int i = 0; i < times; ++i) list.push_back(Json{{"@vocab", std::string(length, 'a') + "/"}});
  list.push_back(terms(2000, relative));
  return {{}, Json{{"@context", list}, {"t1", 1}}, std::nullopt};
}

// One vocabulary of `length` characters, or a prefix as long, and `count`
// terms.
Shape long_vocabulary(int length, int count) {
  Json context = terms(count, relative, {{"@vocab", "http://ex.org/" + std::string(length, 'a')}});
  return {{}, Json{{"@context", context}, {"t1", 1}}, std::nullopt};
}

Shape long_prefix(int length, int count) {
  Json context = terms(count, [](int i) { return "p:" + std::to_string(i); },
                       {{"p", "http://ex.org/" + std::string(length, 'a') + "/"}});
  return {{}, Json{{"@context", context}, {"t1", 1}}, std::nullopt};
}

// A context of `count` terms (IRIs of about `length` characters) named
// `times` times, another term changed after each: every application meets a
// state it has not been applied to.
Shape applied_over_new_states(int times, int count = 2000, int length = 20) {
  Shape shape;
  const std::string prefix = "http://ex.org/" + std::string(length, 'a') + "#";
  shape.docs["http://ex.org/a"] =
      Json{{"@context", terms(count, [&](int i) { return prefix + std::to_string(i); })}};
  Json list = Json::array();
  for (int i = 0; i < times; ++i) {
    list.push_back("http://ex.org/a");
    list.push_back(Json{{"x", "http://ex.org/y" + std::to_string(i)}});
  }
  shape.document = Json{{"@context", list}, {"t1", 1}};
  return shape;
}

OperationResult<Json> run(const Shape& shape, Engine engine) {
  Session session(shape.docs);
  if (shape.compact_with)
    return operations::compact(shape.document, *shape.compact_with, {}, session, engine);
  return operations::expand(shape.document, {}, session, engine);
}

TEST(ContextSizeBound, HostileShapesEndWithContextOverflowOnBothEngines) {
  struct Case {
    const char* name;
    Shape shape;
  };
  // Each input is under 1 MB; unbounded, the largest made gigabytes.
  // (Its neighbours grow faster, on fewer terms, to reach the bound sooner.)
  const Shape fast_growing = growing_vocabulary(200, 200, std::string(100, 'x') + "/");
  const Case cases[] = {
      {"a 2,000-term context with the vocabulary \"x/\" named 200 times", growing_vocabulary(200)},
      {"a 200-term one with a relative vocabulary of 100 characters", fast_growing},
      {"the same in a type-scoped context", scoped_growing_vocabulary(fast_growing)},
      {"the same as the context of a compaction", compacted_with_growing_vocabulary(fast_growing)},
      {"500 relative vocabularies of 1,000 characters", vocabularies_in_a_row(500, 1000)},
      {"a vocabulary of 200,000 characters and 1,000 terms", long_vocabulary(200000, 1000)},
      {"a prefix of 200,000 characters and 1,000 terms", long_prefix(200000, 1000)},
      {"a 500-term context of 1,000-character IRIs applied over 500 new states",
       applied_over_new_states(500, 500, 1000)},
  };
  for (const Case& c : cases) {
    for (Engine engine : {Engine::First, Engine::Second}) {
      auto r = run(c.shape, engine);
      ASSERT_FALSE(r) << c.name << " on the " << engine_name(engine) << " engine";
      EXPECT_EQ(r.error().error_code(), ErrorCode::ContextOverflow)
          << c.name << " on the " << engine_name(engine) << " engine: " << r.error().message();
    }
  }
}

TEST(ContextSizeBound, SmallerShapesKeepTheirResults) {
  auto value_of = [](const std::string& iri) {
    return Json::array({Json{{iri, Json::array({Json{{"@value", 1}}})}}});
  };
  const std::string grown = "http://ex.org/v/" + repeated("x/", 5) + "v1";
  const std::string fast_grown =
      "http://ex.org/v/" + repeated(std::string(100, 'x') + "/", 5) + "v1";
  const Shape fast_growing = growing_vocabulary(5, 200, std::string(100, 'x') + "/");
  struct Case {
    const char* name;
    Shape shape;
    Json expected;
  };
  const Case cases[] = {
      {"a 2,000-term context with the vocabulary \"x/\" named 5 times", growing_vocabulary(5),
       value_of(grown)},
      {"a 200-term one with a relative vocabulary of 100 characters", fast_growing,
       value_of(fast_grown)},
      {"the same in a type-scoped context", scoped_growing_vocabulary(fast_growing),
       Json::array({Json{{"@type", Json::array({"http://ex.org/T"})},
                         {fast_grown, Json::array({Json{{"@value", 1}}})}}})},
      {"the same as the context of a compaction", compacted_with_growing_vocabulary(fast_growing),
       Json{{"http://ex.org/p", 1}}},
      {"20 relative vocabularies of 100 characters", vocabularies_in_a_row(20, 100),
       value_of("http://ex.org/" + repeated(std::string(100, 'a') + "/", 20) + "v1")},
      {"a vocabulary of 200,000 characters and 10 terms", long_vocabulary(200000, 10),
       value_of("http://ex.org/" + std::string(200000, 'a') + "v1")},
      {"a prefix of 200,000 characters and 10 terms", long_prefix(200000, 10),
       value_of("http://ex.org/" + std::string(200000, 'a') + "/1")},
      {"a 500-term context of 1,000-character IRIs applied over 5 new states",
       applied_over_new_states(5, 500, 1000),
       value_of("http://ex.org/" + std::string(1000, 'a') + "#1")},
  };
  for (const Case& c : cases) {
    for (Engine engine : {Engine::First, Engine::Second}) {
      auto r = run(c.shape, engine);
      ASSERT_TRUE(r) << c.name << " on the " << engine_name(engine)
                     << " engine: " << r.error().message();
      Json got = *r;
      // The compacted form carries the context it was compacted with.
      if (c.shape.compact_with) got.erase("@context");
      EXPECT_TRUE(json::strict_equal(got, c.expected))
          << c.name << " on the " << engine_name(engine)
          << " engine: " << json::to_string(got).substr(0, 300);
    }
  }
}

// Many large contexts, one per operation of one session: each state is made,
// but the session keeps states up to its budget only, and a state it let go
// is made again when needed.
TEST(ContextSizeBound, SessionCachesHoldAtMostTheirBudget) {
  constexpr int kContexts = 160;
  document_loader::DocumentMap docs;
  auto url = [](int n) { return "http://ex.org/c" + std::to_string(n); };
  auto prefix = [](int n) {
    return "http://ex.org/" + std::to_string(n) + "/" + std::string(4000, 'a');
  };
  for (int n = 0; n < kContexts; ++n) {
    // About 0.4 MB of definitions each, 64 MB together (twice the budget):
    // 100 terms of 4,000-character IRIs.
    docs[url(n)] =
        Json{{"@context", terms(100, [&](int i) { return prefix(n) + std::to_string(i); })}};
  }
  for (Engine engine : {Engine::First, Engine::Second}) {
    Session session(docs);
    auto held = [&]() -> std::size_t {
      if (engine == Engine::First) return session.processed_contexts().held_bytes();
      return (*jsonld_v2::session_loader(session))->cache->held_bytes();
    };
    for (int round = 0; round < 2; ++round) {
      for (int n = 0; n < kContexts; ++n) {
        const Json document = {{"@context", url(n)}, {"t1", 1}};
        auto r = operations::expand(document, {}, session, engine);
        ASSERT_TRUE(r) << url(n) << " on the " << engine_name(engine)
                       << " engine: " << r.error().message();
        ASSERT_TRUE((*r)[0].contains(prefix(n) + "1")) << json::to_string(*r).substr(0, 300);
        // The results and the last results, each within the budget.
        EXPECT_LE(held(), 2 * kProcessedCacheBytes) << engine_name(engine) << " engine";
      }
    }
    EXPECT_GT(held(), 0u) << engine_name(engine) << " engine";
  }
}

}  // namespace
}  // namespace quorv::jsonld::context_size_bound_test
