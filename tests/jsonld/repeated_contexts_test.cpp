// A context named again, on both engines: applied again (no cycle), with the
// result of applying it once more, and at the cost of what it changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "jsonld/operations.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/context/processed_cache.hpp"
#include "jsonld/v2/loader.hpp"

namespace quorv::jsonld::repeated_contexts_test {
namespace {

using json::Json;

Json parse(const std::string& text) { return json::parse(text).value(); }

// The contexts the sessions can load. c and d map the same term t to different IRIs, so the
// expanded key shows which of them was applied last.
document_loader::DocumentMap documents() {
  document_loader::DocumentMap docs;
  docs["http://ex.org/c"] = parse(R"({"@context": {"t": "http://ex.org/c#t"}})");
  docs["http://ex.org/d"] = parse(R"({"@context": {"t": "http://ex.org/d#t"}})");
  docs["http://ex.org/rel"] = parse(R"({"@context": {"@vocab": "x/"}})");
  docs["http://ex.org/pair"] = parse(R"({"@context": ["http://ex.org/c", "http://ex.org/c"]})");
  // A protected term may be defined again only with an identical definition, which is what naming
  // this context twice does.
  docs["http://ex.org/prot"] =
      parse(R"({"@context": {"@protected": true, "t": "http://ex.org/c#t"}})");
  docs["http://ex.org/scoped"] = parse(
      R"({"@context": {"s": {"@id": "http://ex.org/s", "@context": ["http://ex.org/c", "http://ex.org/c"]}}})");
  return docs;
}

// A failure comes back as text, so that comparing with the expected JSON prints the error message.
// No base is passed, so documents given here name their contexts by absolute IRIs.
std::string expand_on(Engine engine, const std::string& document, const Session& session) {
  auto r = operations::expand(parse(document), {}, session, engine);
  return r ? json::to_string(*r) : "error: " + r.error().message();
}

// Both t and p get a key here because the vocabulary mapping applies to any name without a term of
// its own.
constexpr const char* kGrown =
    R"([{"http://ex.org/v/x/x/t":[{"@value":1}],"http://ex.org/v/x/x/p":[{"@value":2}]}])";

TEST(RepeatedContexts, AreAppliedAgainOnBothEngines) {
  struct Case {
    const char* context;
    const char* expanded;  // of {"@context": context, "t": 1, "p": 2}
  };
  // Only t appears: with neither a term nor a vocabulary mapping, p expands to no absolute IRI and
  // is dropped.
  const char* c_t = R"([{"http://ex.org/c#t":[{"@value":1}]}])";
  // Where order decides, the last entry wins: c, d, c gives c#t, while c, d, c, d gives d#t.
  // Mapping t to null last leaves neither t nor p with an IRI, so the node ends up without
  // properties and the result is an empty array.
  const Case cases[] = {
      {R"(["http://ex.org/c", "http://ex.org/c"])", c_t},
      {R"(["http://ex.org/c", "http://ex.org/c", "http://ex.org/c"])", c_t},
      // The same URL written relative and absolute.
      {R"(["http://ex.org/c", "c"])", c_t},
      {R"(["http://ex.org/pair"])", c_t},
      {R"(["http://ex.org/c", "http://ex.org/pair", "http://ex.org/c"])", c_t},
      {R"(["http://ex.org/c", {"@import": "http://ex.org/c"}, "http://ex.org/c"])", c_t},
      {R"(["http://ex.org/prot", "http://ex.org/prot"])", c_t},
      {R"([{"t": "http://ex.org/c#t"}, {"t": "http://ex.org/c#t"}])", c_t},
      // Each application counts: the last one holds.
      {R"(["http://ex.org/c", "http://ex.org/d", "http://ex.org/c"])", c_t},
      {R"(["http://ex.org/c", "http://ex.org/d", "http://ex.org/c", "http://ex.org/d"])",
       R"([{"http://ex.org/d#t":[{"@value":1}]}])"},
      {R"(["http://ex.org/c", {"t": null}, "http://ex.org/c"])", c_t},
      {R"(["http://ex.org/c", {"t": null}])", "[]"},
      // A relative vocabulary mapping grows with each application.
      {R"([{"@vocab": "http://ex.org/v/"}, "http://ex.org/rel", "http://ex.org/rel"])", kGrown},
      {R"([{"@vocab": "http://ex.org/v/"}, {"@vocab": "x/"}, {"@vocab": "x/"}])", kGrown},
  };
  for (Engine engine : {Engine::First, Engine::Second}) {
    // One session serves all cases of an engine, so later cases also run over whatever the earlier
    // ones left in it, and their results must not change for that.
    Session session(documents());
    for (const Case& c : cases) {
      std::string doc = std::string(R"({"@context": )") + c.context + R"(, "t": 1, "p": 2})";
      JsonLdOptions options;
      options.base = "http://ex.org/doc";
      auto r = operations::expand(parse(doc), options, session, engine);
      ASSERT_TRUE(r) << c.context << ": " << r.error().message();
      EXPECT_TRUE(json::strict_equal(*r, parse(c.expanded)))
          << c.context << " on engine " << (engine == Engine::First ? 1 : 2) << ": "
          << json::to_string(*r);
    }
  }
}

// Under a property, a type, in a nested node, and inside a scoped context.
TEST(RepeatedContexts, AreAppliedAgainWhereverAContextStands) {
  // Only a fragment of an object, without its braces; each case below puts it inside the node
  // where t is expected.
  const char* c_t = R"("http://ex.org/c#t":[{"@value":1}])";
  struct Case {
    const char* document;
    std::string expanded;
  };
  // In the first and last case t stands under s and gets its mapping only from the context scoped
  // to s. In the second the scoped context comes in through the type T, and in the third the
  // repeated list sits in the nested node itself.
  const Case cases[] = {
      {R"({"@context": {"s": {"@id": "http://ex.org/s", "@context": ["http://ex.org/c", "http://ex.org/c"]}},
           "s": {"t": 1}})",
       std::string(R"([{"http://ex.org/s":[{)") + c_t + "}]}]"},
      {R"({"@context": {"T": {"@id": "http://ex.org/T", "@context": ["http://ex.org/c", "http://ex.org/c"]}},
           "@type": "T", "t": 1})",
       std::string(R"([{"@type":["http://ex.org/T"],)") + c_t + "}]"},
      {R"({"http://ex.org/n": {"@context": ["http://ex.org/c", "http://ex.org/c"], "t": 1}})",
       std::string(R"([{"http://ex.org/n":[{)") + c_t + "}]}]"},
      {R"({"@context": ["http://ex.org/scoped", "http://ex.org/scoped"], "s": {"t": 1}})",
       std::string(R"([{"http://ex.org/s":[{)") + c_t + "}]}]"},
  };
  for (Engine engine : {Engine::First, Engine::Second}) {
    Session session(documents());
    // The texts are compared as strings, so the order of keys counts too, as with @type before the
    // term in the second case.
    for (const Case& c : cases)
      EXPECT_EQ(expand_on(engine, c.document, session), c.expanded)
          << c.document << " on engine " << (engine == Engine::First ? 1 : 2);
  }
}

// A large context named many times, or two of them in turn: after the first
// rounds every application meets a state processed already.
TEST(RepeatedContexts, CostWhatTheyChange) {
  auto big = [](const char* prefix) {
    Json terms = Json::object();
    for (int i = 0; i < 2000; ++i)
      terms["t" + std::to_string(i)] = std::string(prefix) + std::to_string(i);
    Json doc = Json::object();
    doc["@context"] = std::move(terms);
    return doc;
  };
  document_loader::DocumentMap docs;
  docs["http://ex.org/a"] = big("http://ex.org/a#");
  docs["http://ex.org/b"] = big("http://ex.org/b#");
  // With alternate set, even positions name a and odd ones b, so a list of 8 starts with a and
  // ends with b; otherwise every entry is a.
  auto document = [](int count, bool alternate) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
      list.push_back(alternate && i % 2 ? "http://ex.org/b" : "http://ex.org/a");
    Json doc = Json::object();
    doc["@context"] = std::move(list);
    doc["t7"] = 1;
    return doc;
  };
  // Contexts processed (not taken from a cache) by one expansion, and what
  // it gave.
  auto processed = [&](Engine engine, const Json& input, Json* expanded = nullptr) -> std::size_t {
    // A session of its own for each measurement, so the count covers a single expansion and
    // nothing is served from an earlier one.
    Session session(docs);
    auto r = operations::expand(input, {}, session, engine);
    // EXPECT and not ASSERT, since the lambda returns a value and a fatal assertion can only
    // return void. After a failure the caller's expanded value stays untouched.
    EXPECT_TRUE(r) << r.error().message();
    if (expanded && r) *expanded = *r;
    // The two engines are measured differently: the first keeps a counter of processed contexts,
    // the second is judged by the number of entries in its loader's cache. The numbers are
    // therefore compared only within one engine.
    if (engine == Engine::First) return session.processed_contexts().processed_count();
    auto loader = jsonld_v2::session_loader(session);
    return (*loader)->cache->size();
  };
  // A few terms changed over the large table, then changed back.
  const Json mixed = parse(R"({"@context": ["http://ex.org/a", {"t7": "http://ex.org/x"},
      "http://ex.org/a", {"t8": "http://ex.org/y"}], "t7": 1, "t8": 2, "t9": 3})");
  const Json mixed_expanded = parse(R"([{"http://ex.org/a#7": [{"@value": 1}],
      "http://ex.org/y": [{"@value": 2}], "http://ex.org/a#9": [{"@value": 3}]}])");
  for (Engine engine : {Engine::First, Engine::Second}) {
    Session session(docs);
    auto r = operations::expand(mixed, {}, session, engine);
    ASSERT_TRUE(r) << r.error().message();
    EXPECT_TRUE(json::strict_equal(*r, mixed_expanded)) << json::to_string(*r);
    for (bool alternate : {false, true}) {
      const std::size_t few = processed(engine, document(8, alternate));
      // The bound and the equality below work together: equality alone would accept a high fixed
      // cost, and the bound alone says nothing about long lists. Processing every entry would give
      // 8 here and 1000 below.
      EXPECT_LE(few, 4u);
      EXPECT_EQ(processed(engine, document(1000, alternate)), few)
          << "engine " << (engine == Engine::First ? 1 : 2) << (alternate ? ", in turn" : "");
    }
  }

  // The same large context imported, inside a scoped context, and shared by
  // the scoped contexts of many terms: as many contexts processed for 300
  // repetitions as for 8.
  struct Shape {
    const char* name;
    // Builds the input for a given number of repetitions.
    std::function<Json(int)> document;
    // The result expected for 300 repetitions, or nullptr to compare the counts only.
    const char* expanded;
  };
  auto list_of = [](int count, const std::function<Json(int)>& item) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(item(i));
    return list;
  };
  auto import_of = [](const char* url) { return Json{{"@import", url}}; };
  // Every term maps to the same IRI and carries its own copy of the scoped context. The data uses
  // s1 alone, so count has to be at least 2.
  auto scoped_terms = [&](int count, const Json& scoped) {
    Json terms = Json::object();
    for (int i = 0; i < count; ++i)
      terms["s" + std::to_string(i)] = Json{{"@id", "http://ex.org/s"}, {"@context", scoped}};
    return Json{{"@context", terms}, {"s1", Json{{"t7", 1}}}};
  };
  const char* a7 = R"([{"http://ex.org/a#7": [{"@value": 1}]}])";
  const char* s_a7 = R"([{"http://ex.org/s": [{"http://ex.org/a#7": [{"@value": 1}]}]}])";
  const Shape shapes[] = {
      {"imported",
       [&](int n) {
         return Json{{"@context", list_of(n, [&](int) { return import_of("http://ex.org/a"); })},
                     {"t7", 1}};
       },
       a7},
      {"imported in turn",
       [&](int n) {
         return Json{
             {"@context", list_of(n,
                                  [&](int i) {
                                    // Odd positions import a, so an even count ends with a and t7
                                    // expands to a#7. Both 300 and 8 are even; an odd count would
                                    // end with b.
                                    return import_of(i % 2 ? "http://ex.org/a" : "http://ex.org/b");
                                  })},
             {"t7", 1}};
       },
       a7},
      {"imported by nested nodes",
       [&](int n) {
         // Here the repetitions are sibling nodes, not entries of one list: each sibling starts
         // again from the context of the outer node and imports a there. The result has one node
         // per repetition, too long to write out, hence the nullptr below.
         return Json{{"http://ex.org/s", list_of(n, [&](int) {
                        return Json{{"@context", import_of("http://ex.org/a")}, {"t7", 1}};
                      })}};
       },
       nullptr},
      {"named in a scoped context",
       [&](int n) {
         return Json{{"@context",
                      {{"s",
                        {{"@id", "http://ex.org/s"},
                         {"@context", list_of(n, [](int) { return Json("http://ex.org/a"); })}}}}},
                     {"s", Json{{"t7", 1}}}};
       },
       s_a7},
      {"imported in a scoped context",
       [&](int n) {
         return Json{
             {"@context",
              {{"s",
                {{"@id", "http://ex.org/s"},
                 {"@context", list_of(n, [&](int) { return import_of("http://ex.org/a"); })}}}}},
             {"s", Json{{"t7", 1}}}};
       },
       s_a7},
      {"the scoped context of many terms",
       [&](int n) { return scoped_terms(n, Json("http://ex.org/a")); }, s_a7},
      {"the scoped list of many terms",
       [&](int n) { return scoped_terms(n, Json::array({"http://ex.org/a"})); }, s_a7},
      {"the scoped import of many terms",
       [&](int n) { return scoped_terms(n, import_of("http://ex.org/a")); }, s_a7},
  };
  // Each shape runs on a fresh session at both sizes, so neither run can profit from the contexts
  // the other has processed.
  for (const Shape& shape : shapes) {
    for (Engine engine : {Engine::First, Engine::Second}) {
      const std::string what =
          std::string(shape.name) + " on engine " + (engine == Engine::First ? "1" : "2");
      Json expanded;
      // Only the longer run hands out its result, so the check below is made on 300 repetitions,
      // where a wrongly reused context has the most chances to show.
      EXPECT_EQ(processed(engine, shape.document(300), &expanded),
                processed(engine, shape.document(8)))
          << what;
      if (shape.expanded) {
        EXPECT_TRUE(json::strict_equal(expanded, parse(shape.expanded)))
            << what << ": " << json::to_string(expanded);
      }
    }
  }
}

}  // namespace
}  // namespace quorv::jsonld::repeated_contexts_test
