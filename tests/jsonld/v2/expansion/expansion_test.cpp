#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "json/json.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/expansion/expand_document.hpp"
#include "stack_probe.hpp"

namespace quorv::jsonld_v2 {
namespace {

using json::Json;

std::string run(const Json& input) {
  auto r = expand_v2(input, Json::object(), CallerContexts{});
  return r.ok() ? json::to_string(*r) : r.error().message;
}
std::string run(const char* text) { return run(*json::parse(text)); }

// The texts that documents reach through the driver.
TEST(Expansion, ErrorTexts) {
  struct Case {
    const char* document;
    const char* text;
  };
  const Case cases[] = {
      {R"({"@context": 5})", "Invalid context: Unexpected number"},
      {R"({"@index": 5, "urn:p": "v"})", "Invalid `@index` value"},
      {R"({"urn:p": {"@list": [1], "@index": 5}})", "Invalid `@index` value"},
      {R"({"urn:p": {"@list": [], "@id": "urn:x"}})", "Invalid set or list object"},
      {R"({"urn:p": {"@set": [], "@protected": true}})", "Invalid set or list object"},
      {R"({"@reverse": {"@id": "urn:x"}})", "Invalid `@reverse` property map"},
      {R"({"@type": 5})", "Invalid `@type` value"},
      {R"({"@reverse": {"urn:p": "x"}})", "Invalid `@reverse` property value"},
      // The map is expanded as a node: its containers and keywords count there.
      {R"({"@context": {"m": {"@id": "urn:m", "@container": "@language"}}, "@reverse": {"m": {"en": "x"}}})",
       "Invalid `@reverse` property value"},
      {R"({"@context": {"r": {"@reverse": "urn:r"}}, "@reverse": {"r": "x"}})",
       "Invalid `@reverse` property value"},
      {R"({"@reverse": {"@nest": {"urn:p": {}}}})", "Invalid `@reverse` property map"},
      {R"({"@reverse": {"@value": "x"}})", "Invalid `@reverse` property map"},
      {R"({"@context": {"t": {"@id": "urn:t", "@container": "@language"}}, "t": {"en": 5}})",
       "Invalid `@language` map value"},
      {R"({"@context": {"id": "@id"}, "@id": "urn:a", "id": "urn:b"})", "Colliding keywords"},
      {R"({"@id": 5})", "Invalid `@id` value"},
      {R"({"@id": "urn:a", "@included": "x"})", "Invalid `@included` value"},
      {R"({"@reverse": "x"})", "Invalid `@reverse` value"},
      {R"({"@context": {"n": "@nest"}, "n": "x"})", "Invalid `@nest` value"},
      {R"({"@context": {"n": "@nest"}, "n": {"@value": "x"}})", "Invalid `@nest` value"},
      {R"({"urn:p": {"@value": "x", "@language": 5}})", "Invalid language tagged string"},
      {R"({"urn:p": {"@value": "x", "@direction": "up"}})", "Invalid base `@direction`"},
      {R"({"urn:p": {"@value": "x", "@index": 5}})", "Invalid `@index` value"},
      {R"({"urn:p": {"@value": "x", "@type": 5}})", "Invalid typed value"},
      {R"({"@context": {"t": "@type"}, "urn:p": {"@value": "x", "@type": "urn:a", "t": "urn:b"}})",
       "Invalid typed value"},
      {R"({"urn:p": {"@value": "x", "@prefix": true}})", "Invalid value object"},
      {R"({"urn:p": {"@value": "x", "@type": "urn:t", "@language": "en"}})",
       "Invalid value object"},
      {R"({"urn:p": {"@value": [1]}})", "Invalid value object value"},
      {R"({"urn:p": {"@value": 5, "@language": "en"}})", "Invalid language tagged value"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.document), std::string("expand: Expansion failed: ") + c.text) << c.document;
  }
}

// Texts only the expansion policy or a hand-built tree reach.
TEST(Expansion, PolicyAndTreeOnlyTexts) {
  core::MapLoader loader;
  auto expand = [&](const syntax::Value& doc, expansion::ExpansionOptions o) {
    context::Environment env{loader};
    expansion::DocumentInput input{std::nullopt, std::nullopt, &doc};
    expansion::DocumentOptions options;
    options.expansion = o;
    auto r = expansion::expand_document_v2(input, options, env);
    return r.ok() ? std::string("(expanded)") : r.error().display();
  };
  auto tree = [](const char* text) { return *syntax::from_json(*json::parse(text)); };

  expansion::ExpansionOptions strict;
  strict.allow_undefined = false;
  EXPECT_EQ(expand(tree(R"({"foo": "x"})"), strict),
            "Expansion failed: Key `foo` expansion failed");

  expansion::ExpansionOptions reject;
  reject.vocab_policy = context::VocabPolicy::Reject;
  EXPECT_EQ(expand(tree(R"({"@context": {"@vocab": "urn:v/"}, "foo": "x"})"), reject),
            "Expansion failed: Forbidden use of `@vocab`");
  EXPECT_EQ(
      expand(tree(R"({"@context": {"@vocab": "urn:v/", "t": {"@id": "urn:t", "@type": "@vocab"}},
                           "t": "x"})"),
             reject),
      "Expansion failed: Forbidden use of `@vocab`");

  syntax::Value twice = syntax::Value::object();
  // Built in place: moving a null temporary trips a false -Wmaybe-uninitialized in g++ 12.
  for (int i = 0; i < 2; ++i)
    twice.members().emplace_back(std::piecewise_construct, std::forward_as_tuple("@context"),
                                 std::forward_as_tuple());
  EXPECT_EQ(expand(twice, {}), "Expansion failed: Duplicate key `@context`");
}

TEST(Expansion, ResultShapes) {
  struct Case {
    const char* document;
    const char* expanded;
  };
  const Case cases[] = {
      {"{}", "[]"},
      {R"({"@value": "x"})", "[]"},
      {R"([1, "a", null])", "[]"},
      {R"({"@graph": [{"@id": "urn:a", "urn:p": 1}, {"@value": 2}]})",
       R"([{"@id":"urn:a","urn:p":[{"@value":1}]}])"},
      // A graph with an index stays a node; so does a one-item array of a graph.
      {R"({"@graph": [{"@id": "urn:a", "urn:p": 1}], "@index": "i"})",
       R"([{"@graph":[{"@id":"urn:a","urn:p":[{"@value":1}]}],"@index":"i"}])"},
      {R"([{"@graph": {"@id": "urn:a", "urn:p": 1}}])",
       R"([{"@graph":[{"@id":"urn:a","urn:p":[{"@value":1}]}]}])"},
      // Equal nodes appear once; duplicate values stay.
      {R"([{"@id": "urn:a", "urn:p": [1, 1]}, {"@id": "urn:a", "urn:p": [1, 1]}])",
       R"([{"@id":"urn:a","urn:p":[{"@value":1},{"@value":1}]}])"},
      // Numbers keep their kind; language tags are lower-cased.
      {R"({"urn:p": [5, 5.0, {"@value": "x", "@language": "EN-us"}]})",
       R"([{"urn:p":[{"@value":5},{"@value":5.0},{"@language":"en-us","@value":"x"}]}])"},
      // Relative references stay as written without a base.
      {R"({"@id": "rel", "@type": "T", "urn:p": {"@id": "other"}})",
       R"([{"@id":"rel","@type":["T"],"urn:p":[{"@id":"other"}]}])"},
      // Lists of lists; null under a list container names no property, an
      // array of nulls is an empty list.
      {R"({"@context": {"l": {"@id": "urn:l", "@container": "@list"}}, "l": [1, [2]]})",
       R"([{"urn:l":[{"@list":[{"@value":1},{"@list":[{"@value":2}]}]}]}])"},
      {R"({"@context": {"l": {"@id": "urn:l", "@container": "@list"}}, "l": null})", "[]"},
      {R"({"@context": {"l": {"@id": "urn:l", "@container": "@list"}}, "l": [null]})",
       R"([{"urn:l":[{"@list":[]}]}])"},
      // A property-valued index is put in front of the existing values.
      {R"({"@context": {"@vocab": "urn:v/", "m": {"@container": "@index", "@index": "p"}},
           "m": {"k": {"@id": "urn:a", "p": "old"}}})",
       R"([{"urn:v/m":[{"@id":"urn:a","urn:v/p":[{"@value":"k"},{"@value":"old"}]}]}])"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.document), c.expanded) << c.document;
}

// A value object keeps only its keywords: keys that expand to nothing are
// left out, a key that would stay on it makes it invalid.
TEST(Expansion, ValueObjectKeys) {
  struct Case {
    const char* value;
    const char* expanded;  // the value's expansion, or the error text
  };
  const Case cases[] = {
      {R"({"@value": "v", "@DIRECTION": "rtl"})", R"({"@value":"v"})"},
      {R"({"@value": "v", "@Language": 5, "@language": "en"})",
       R"({"@language":"en","@value":"v"})"},
      {R"({"@value": "v", "@ignoreMe": {"deep": [1]}, "@type": "urn:T"})",
       R"({"@type":"urn:T","@value":"v"})"},
      {R"({"@value": "v", "nothing": "x"})", R"({"@value":"v"})"},
      {R"({"@value": "v", "urn:q": "x"})", "Invalid value object"},
      {R"({"@value": "v", "vocab": "x"})", "Invalid value object"},
  };
  for (const Case& c : cases) {
    std::string doc = std::string(R"({"@context": {"nothing": null, "vocab": "urn:vocab"},
                                      "urn:p": )") +
                      c.value + "}";
    std::string got = run(doc.c_str());
    std::string want = c.expanded[0] == '{'
                           ? std::string(R"([{"urn:p":[)") + c.expanded + "]}]"
                           : std::string("expand: Expansion failed: ") + c.expanded;
    EXPECT_EQ(got, want) << c.value;
  }
}

// An "@id" map gives each node its key as identifier; a value or a list
// cannot take one.
TEST(Expansion, IdMapValues) {
  struct Case {
    const char* map;
    const char* expanded;
  };
  const Case cases[] = {
      {R"({"http://ex.org/k": "v"})", "expand: Expansion failed: Invalid value object"},
      {R"({"http://ex.org/k": {"@value": "v"}})", "expand: Expansion failed: Invalid value object"},
      {R"({"http://ex.org/k": [{"urn:q": 1}, "v"]})",
       "expand: Expansion failed: Invalid value object"},
      {R"({"http://ex.org/k": {"@list": ["v"]}})",
       "expand: Expansion failed: Invalid set or list object"},
      {R"({"http://ex.org/k": {"urn:q": 1}})",
       R"([{"http://ex.org/m":[{"@id":"http://ex.org/k","urn:q":[{"@value":1}]}]}])"},
      {R"({"http://ex.org/k": {"@id": "http://ex.org/own"}})",
       R"([{"http://ex.org/m":[{"@id":"http://ex.org/own"}]}])"},
      // Under "@none" nothing is added, so a value stays.
      {R"({"@none": "v"})", R"([{"http://ex.org/m":[{"@value":"v"}]}])"},
  };
  for (const Case& c : cases) {
    std::string doc =
        std::string(
            R"({"@context": {"m": {"@id": "http://ex.org/m", "@container": "@id"}}, "m": )") +
        c.map + "}";
    EXPECT_EQ(run(doc.c_str()), c.expanded) << c.map;
  }
}

// Contexts applied again in one run are reused only under the same active
// context: the same type and the same context IRI under another property
// context expand differently.
TEST(Expansion, RecurringContextsFollowTheActiveContext) {
  auto typed = json::parse(R"({"@context": {"@vocab": "urn:a/", "T": {"@context": {"z": "urn:t/z"}},
                                            "p": {"@context": {"@vocab": "urn:b/"}}},
                               "p": {"@type": "T", "x": 1, "z": 1},
                               "q": {"@type": "T", "x": 1, "z": 1}})");
  EXPECT_EQ(
      run(*typed),
      R"([{"urn:a/p":[{"@type":["urn:a/T"],"urn:b/x":[{"@value":1}],"urn:t/z":[{"@value":1}]}],)"
      R"("urn:a/q":[{"@type":["urn:a/T"],"urn:a/x":[{"@value":1}],"urn:t/z":[{"@value":1}]}]}])");
  auto embedded =
      json::parse(R"({"@context": {"@vocab": "urn:a/", "p": {"@context": {"@vocab": "urn:b/"}}},
                                  "p": [{"@context": "urn:ctx", "x": 1, "y": 1}],
                                  "q": [{"@context": "urn:ctx", "x": 1, "y": 1}]})");
  CallerContexts contexts;
  contexts["urn:ctx"] = *json::parse(R"({"@context": {"y": "urn:c/y"}})");
  auto r = expand_v2(*embedded, Json::object(), contexts);
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ(json::to_string(*r),
            R"([{"urn:a/p":[{"urn:b/x":[{"@value":1}],"urn:c/y":[{"@value":1}]}],)"
            R"("urn:a/q":[{"urn:a/x":[{"@value":1}],"urn:c/y":[{"@value":1}]}]}])");
}

Json nested(const char* key, int depth) {
  Json doc = Json::object();
  for (int i = 0; i < depth; ++i) {
    Json outer = Json::object();
    outer[key] = std::move(doc);
    doc = std::move(outer);
  }
  return doc;
}

TEST(Expansion, HostileInputFailsCleanly) {
  const std::string too_deep = "expand: Expansion failed: Recursion limit exceeded";
  Json arrays = Json::array();
  for (int i = 0; i < 100000; ++i) arrays = Json::array({std::move(arrays)});
  EXPECT_EQ(run(Json{{"urn:p", std::move(arrays)}}), too_deep);
  EXPECT_EQ(run(nested("urn:p", 100000)), too_deep);
  // The context goes in first: growing the deep object's member vector would
  // copy the 100,000-level member.
  Json nest = Json::object();
  nest["@context"] = {{"n", "@nest"}};
  nest["n"] = nested("n", 99999);
  EXPECT_EQ(run(nest), too_deep);
  // Below the bound, nesting expands.
  EXPECT_NE(run(nested("urn:p", 100)).rfind("[{", 0), std::string::npos);
}

TEST(Expansion, DeepestNestingHoldsWithinTheHostStack) {
  // Every level the bound lets through, on an 8 MB stack: sanitizer builds
  // make frames several times larger, and must hold too.
  const std::string too_deep = "expand: Expansion failed: Recursion limit exceeded";
  Json arrays = Json::array();
  for (int i = 0; i < 1000; ++i) arrays = Json::array({std::move(arrays)});
  Json nest = Json::object();
  nest["@context"] = {{"n", "@nest"}};
  nest["n"] = nested("n", 1000);
  const Json inputs[] = {nested("urn:p", 1000), Json{{"urn:p", std::move(arrays)}},
                         std::move(nest)};
  for (const Json& input : inputs) {
    std::string out;
    quorv::test::stack_used(quorv::test::kHostStack, [&] { out = run(input); });
    EXPECT_EQ(out, too_deep);
  }
  std::string out;
  quorv::test::stack_used(quorv::test::kHostStack,
                          [&] { out = run(nested("urn:p", expansion::kMaxExpansionDepth - 2)); });
  EXPECT_EQ(out.rfind("[{", 0), 0u) << out.substr(0, 200);
}

TEST(Expansion, LongArrayInLinearWork) {
  Json items = Json::array();
  for (int i = 0; i < 200000; ++i) items.push_back(i);
  auto r = expand_v2(Json{{"urn:p", std::move(items)}}, Json::object(), CallerContexts{});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ((*r)[0]["urn:p"].size(), 200000u);
}

TEST(Expansion, NothingReachesStandardError) {
  testing::internal::CaptureStderr();
  // Malformed IRIs and keyword-like values give warnings, which are dropped.
  run(R"({"@context": {"t": {"@id": "@foo"}, "@vocab": "relative/"}, "urn:p": "x", "x y": 1})");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace quorv::jsonld_v2
