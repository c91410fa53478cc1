#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "json/json.hpp"
#include "jsonld/v1/operations/compact.hpp"
#include "jsonld/v2/compact.hpp"
#include "jsonld/v2/compaction/inverse_context.hpp"
#include "jsonld/v2/compaction/object_builder.hpp"
#include "jsonld/v2/context/process_context.hpp"
#include "jsonld/v2/expand.hpp"

namespace quorv::jsonld_v2 {
namespace {

using json::Json;

Json parse(const std::string& text) {
  auto r = json::parse(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? std::move(*r) : Json();
}

std::string compact_text(const std::string& input, const std::string& context,
                         const std::string& options = "{}") {
  auto r = compact_v2(parse(input), parse(context), parse(options), CallerContexts{});
  return r ? json::to_string(*r) : "error: " + r.error().message;
}

// Equal as JSON (members in any order), or the same error text.
void expect_compacts(const std::string& input, const std::string& context,
                     const std::string& expected, const std::string& options = "{}") {
  std::string got = compact_text(input, context, options);
  if (expected.rfind("error: ", 0) == 0) {
    EXPECT_EQ(got, expected) << input << " with " << context;
    return;
  }
  auto g = json::parse(got);
  EXPECT_TRUE(g.ok() && json::deep_equal(*g, parse(expected)))
      << input << " with " << context << "\n got " << got;
}

Json nested(const char* key, int depth) {
  Json doc = 1;
  for (int i = 0; i < depth; ++i) {
    Json outer = Json::object();
    outer[key] = std::move(doc);
    doc = std::move(outer);
  }
  return doc;
}

// Value and node compaction where the result must expand back to the input.
TEST(Compaction, ValuesKeepWhatTheyCarry) {
  struct Case {
    const char* context;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      // A plain string is bare only without a default language.
      {R"({"p": "urn:p"})", R"({"urn:p": "x"})", R"({"@context":{"p":"urn:p"},"p":"x"})"},
      {R"({"@language": "en", "p": {"@id": "urn:p", "@language": null}})",
       R"({"urn:p": {"@value": "x"}})",
       R"({"@context":{"@language":"en","p":{"@id":"urn:p","@language":null}},"p":"x"})"},
      // A direction alone does not match a term that also sets a language.
      {R"({"p": {"@id": "urn:p", "@language": "en", "@direction": "rtl"}})",
       R"({"urn:p": {"@value": "x", "@direction": "rtl"}})",
       R"({"@context":{"p":{"@id":"urn:p","@language":"en","@direction":"rtl"}},"urn:p":{"@value":"x","@direction":"rtl"}})"},
      // A language without direction does not match a term with a direction.
      {R"({"p": {"@id": "urn:p", "@language": "en", "@direction": "rtl"}})",
       R"({"urn:p": {"@value": "x", "@language": "en"}})",
       R"({"@context":{"p":{"@id":"urn:p","@language":"en","@direction":"rtl"}},"urn:p":{"@value":"x","@language":"en"}})"},
      // Case of a language tag does not matter; the tag is written as it came.
      {R"({"p": {"@id": "urn:p", "@language": "de"}})",
       R"({"urn:p": {"@value": "x", "@language": "DE"}})",
       R"({"@context":{"p":{"@id":"urn:p","@language":"de"}},"p":"x"})"},
      // Type mapping @none: no value compaction at all.
      {R"({"p": {"@id": "urn:p", "@type": "@none"}})",
       R"({"urn:p": [{"@value": "x", "@language": "en"}, 5]})",
       R"({"@context":{"p":{"@id":"urn:p","@type":"@none"}},"p":[{"@value":"x","@language":"en"},{"@value":5}]})"},
      // A typed value under its own type mapping is bare.
      {R"({"d": {"@id": "urn:d", "@type": "urn:t"}})",
       R"({"urn:d": {"@value": "1", "@type": "urn:t"}})",
       R"({"@context":{"d":{"@id":"urn:d","@type":"urn:t"}},"d":"1"})"},
      // A node reference with an index keeps it (the term's container does not).
      {R"({"r": {"@id": "urn:r", "@type": "@id"}})",
       R"({"urn:r": {"@id": "urn:x", "@index": "i"}})",
       R"({"@context":{"r":{"@id":"urn:r","@type":"@id"}},"r":{"@id":"urn:x","@index":"i"}})"},
      {R"({"r": {"@id": "urn:r", "@type": "@id"}})", R"({"urn:r": {"@id": "urn:x"}})",
       R"({"@context":{"r":{"@id":"urn:r","@type":"@id"}},"r":"urn:x"})"},
      // Keyword aliases are the keys.
      {R"({"v": "@value", "l": "@language", "p": "urn:p"})",
       R"({"urn:p": {"@value": "x", "@language": "en"}})",
       R"({"@context":{"v":"@value","l":"@language","p":"urn:p"},"p":{"v":"x","l":"en"}})"},
  };
  for (const Case& c : cases) expect_compacts(c.input, c.context, c.expected);
}

TEST(Compaction, MapsAndNestingLoseNothing) {
  struct Case {
    const char* context;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      // Property-valued index: the index property is compacted as a key.
      {R"({"@vocab": "urn:v:", "m": {"@id": "urn:m", "@container": "@index", "@index": "k"}})",
       R"({"urn:m": [{"@id": "urn:a", "urn:v:k": "one"}, {"@id": "urn:b", "urn:v:k": {"@value": 5}}]})",
       R"({"@context":{"@vocab":"urn:v:","m":{"@id":"urn:m","@container":"@index","@index":"k"}},"m":{"one":{"@id":"urn:a"},"@none":{"@id":"urn:b","k":5}}})"},
      // @type map: the first type is the key; a reference becomes a string.
      {R"({"t": {"@id": "urn:t", "@container": "@type", "@type": "@id"}})",
       R"({"urn:t": [{"@id": "urn:a", "@type": "urn:T"}]})",
       R"({"@context":{"t":{"@id":"urn:t","@container":"@type","@type":"@id"}},"t":{"urn:T":"urn:a"}})"},
      // Nest terms.
      {R"({"n": "@nest", "p": {"@id": "urn:p", "@nest": "n"}})", R"({"urn:p": "x"})",
       R"({"@context":{"n":"@nest","p":{"@id":"urn:p","@nest":"n"}},"n":{"p":"x"}})"},
      {R"({"p": {"@id": "urn:p", "@nest": "q"}, "q": "urn:q"})", R"({"urn:p": "x"})",
       R"(error: compact: Compaction failed: Invalid `@nest` value)"},
      // A scheme that is a prefix term is refused, an authority is not.
      {R"({"tag": "http://example.org/ns/tag/"})", R"({"tag:x,2019:p": "v"})",
       R"(error: compact: Compaction failed: IRI confused with prefix)"},
      {R"({"http": "urn:h/"})", R"({"http://example.org/p": "v"})",
       R"({"@context":{"http":"urn:h/"},"http://example.org/p":"v"})"},
  };
  for (const Case& c : cases) expect_compacts(c.input, c.context, c.expected);
}

// A node's types compact with its property's own scoped context, which also
// holds the type-scoped contexts they name: the result expands to the input.
TEST(Compaction, TypesFollowTheirPropertysScopedContext) {
  struct Case {
    const char* context;
    const char* input;
    const char* expected;  // without the "@context" member
  };
  const Case cases[] = {
      // A null scoped context: the outer term for the type no longer holds.
      {R"({"VC": "http://ex.org/VC", "vc": {"@id": "http://ex.org/vc", "@context": null}})",
       R"({"@id": "http://ex.org/s", "http://ex.org/vc": {"@id": "http://ex.org/c", "@type": "http://ex.org/VC"}})",
       R"({"@id":"http://ex.org/s","vc":{"@id":"http://ex.org/c","@type":"http://ex.org/VC"}})"},
      // Nor does the outer type's scoped context, for the type or the keys.
      {R"({"VC": {"@id": "http://ex.org/VC", "@context": {"name": "http://ex.org/name"}},
           "vc": {"@id": "http://ex.org/vc", "@context": null}})",
       R"({"http://ex.org/vc": {"@type": "http://ex.org/VC", "http://ex.org/name": "n"}})",
       R"({"vc":{"@type":"http://ex.org/VC","http://ex.org/name":"n"}})"},
      // The scoped context gives the type term another meaning.
      {R"({"T": "http://ex.org/T", "p": {"@id": "http://ex.org/p", "@context": {"T": "http://ex.org/U"}}})",
       R"({"http://ex.org/p": {"@type": "http://ex.org/T"}})",
       R"({"p":{"@type":"http://ex.org/T"}})"},
      // A type term defined only in the scoped context.
      {R"({"svc": {"@id": "http://ex.org/svc", "@context": {"Manual": "http://ex.org/Manual"}}})",
       R"({"http://ex.org/svc": {"@id": "http://ex.org/r", "@type": "http://ex.org/Manual"}})",
       R"({"svc":{"@id":"http://ex.org/r","@type":"Manual"}})"},
      // ... with a type-scoped context of its own.
      {R"({"svc": {"@id": "http://ex.org/svc",
                   "@context": {"T": {"@id": "http://ex.org/T", "@context": {"q": "http://ex.org/q"}}}}})",
       R"({"http://ex.org/svc": {"@type": "http://ex.org/T", "http://ex.org/q": "v"}})",
       R"({"svc":{"@type":"T","q":"v"}})"},
      // Without a scoped context, an outer type term still serves.
      {R"({"T": {"@id": "http://ex.org/T", "@context": {"q": "http://ex.org/q"}}, "p": "http://ex.org/p"})",
       R"({"http://ex.org/p": {"@type": "http://ex.org/T", "http://ex.org/q": "v"}})",
       R"({"p":{"@type":"T","q":"v"}})"},
  };
  for (const Case& c : cases) {
    Json expected = parse(c.expected);
    Json context = parse(c.context);
    Json with_context = Json::object();
    with_context["@context"] = context;
    for (auto& [k, v] : expected.items()) with_context[k] = v;
    expect_compacts(c.input, c.context, json::to_string(with_context));
    auto compacted = compact_v2(parse(c.input), context, Json::object(), CallerContexts{});
    ASSERT_TRUE(compacted.ok()) << compacted.error().message;
    auto again = expand_v2(*compacted, Json::object(), CallerContexts{});
    auto original = expand_v2(parse(c.input), Json::object(), CallerContexts{});
    ASSERT_TRUE(again.ok() && original.ok()) << c.input;
    EXPECT_TRUE(json::strict_equal(*again, *original)) << c.input;
  }
}

// A relative "@base" in the compaction context resolves against the base
// option, as on the first engine.
TEST(Compaction, RelativeBaseResolvesAgainstTheBaseOption) {
  struct Case {
    const char* context;
    const char* expected;  // without the "@context" member
  };
  const char* input =
      R"({"@id": "http://example.org/a/x", "http://ex.org/p": {"@id": "http://example.org/a/b/y"}})";
  const Case cases[] = {
      {R"({"@base": ".."})", R"({"@id":"x","http://ex.org/p":{"@id":"b/y"}})"},
      {R"({"@base": "b/"})", R"({"@id":"../../x","http://ex.org/p":{"@id":"../y"}})"},
      {R"({"@base": ""})", R"({"@id":"../x","http://ex.org/p":{"@id":"y"}})"},
      // In a scoped context.
      {R"({"p": {"@id": "http://ex.org/p", "@context": {"@base": "../../"}}})",
       R"({"@id":"../x","p":{"@id":"a/b/y"}})"},
  };
  const Json options = parse(R"({"base": "http://example.org/a/b/c"})");
  for (const Case& c : cases) {
    Json with_context = parse(c.expected);
    with_context["@context"] = parse(c.context);
    expect_compacts(input, c.context, json::to_string(with_context), json::to_string(options));
    jsonld::Session session;
    auto first = jsonld::compact(parse(input), parse(c.context), options, session);
    ASSERT_TRUE(first.ok()) << first.error().display();
    auto second = compact_v2(parse(input), parse(c.context), options, CallerContexts{});
    ASSERT_TRUE(second.ok()) << second.error().message;
    EXPECT_TRUE(json::strict_equal(*first, *second))
        << c.context << "\nfirst:  " << json::to_string(*first)
        << "\nsecond: " << json::to_string(*second);
  }
}

// Lists of lists compact in JSON-LD 1.1; a 1.0 processor refuses them.
TEST(Compaction, ListsOfLists) {
  const char* input = R"({"http://ex.org/p": {"@list": [{"@list": ["x"]}, "y"]}})";
  expect_compacts(input, "{}", R"({"http://ex.org/p":{"@list":[{"@list":["x"]},"y"]}})");
  expect_compacts(
      input, R"({"p": {"@id": "http://ex.org/p", "@container": "@list"}})",
      R"({"@context":{"p":{"@id":"http://ex.org/p","@container":"@list"}},"p":[["x"],"y"]})");
  expect_compacts(R"({"http://ex.org/p": {"@list": [{"@list": [{"@list": []}]}]}})", "{}",
                  R"({"http://ex.org/p":{"@list":[{"@list":[{"@list":[]}]}]}})");
  expect_compacts(input, "{}", "error: compaction to list of lists",
                  R"({"processingMode": "json-ld-1.0"})");
}

TEST(Compaction, NoMadeUpBaseMakesIdsRelative) {
  const std::string credential = R"({
    "@context": {"@vocab": "https://example.org/v#", "holder": {"@type": "@id"}},
    "@id": "urn:uuid:3978344f-8596-4c3a-a978-8fcaba3903c5",
    "holder": "urn:uuid:0c07c1ce-57cb-41af-bef2-1b932b986873",
    "name": "x"})";
  const std::string context = R"({"@vocab": "https://example.org/v#", "holder": {"@type": "@id"}})";
  expect_compacts(credential, context,
                  R"({"@context":{"@vocab":"https://example.org/v#","holder":{"@type":"@id"}},)"
                  R"("@id":"urn:uuid:3978344f-8596-4c3a-a978-8fcaba3903c5",)"
                  R"("holder":"urn:uuid:0c07c1ce-57cb-41af-bef2-1b932b986873","name":"x"})");
  // With a base option, IRIs below it become relative.
  expect_compacts(R"({"@id": "http://ex.org/a/b", "http://ex.org/p": "x"})",
                  R"({"p": "http://ex.org/p"})",
                  R"({"@context":{"p":"http://ex.org/p"},"@id":"b","p":"x"})",
                  R"({"base": "http://ex.org/a/c"})");
}

TEST(Compaction, CachedIriContextMeetsEachCallsBase) {
  // The processed form of a loaded context serves later calls; a base given
  // to one call must not reach the next.
  const Json input = parse(R"({"@id": "http://ex.org/a/b",
    "https://w3id.org/security#controller": {"@id": "http://ex.org/a/c"}})");
  const Json context("https://w3id.org/security/v2");
  for (const char* base : {"", "http://ex.org/a/x", ""}) {
    Json options = Json::object();
    if (*base) options["base"] = base;
    auto r = compact_v2(input, context, options, CallerContexts{});
    ASSERT_TRUE(r.ok()) << r.error().message;
    const bool relative = *base != 0;
    EXPECT_EQ((*r)["id"], relative ? "b" : "http://ex.org/a/b") << base;
    EXPECT_EQ((*r)["controller"], relative ? "c" : "http://ex.org/a/c") << base;
    // The loaded context's own value, not the IRI.
    EXPECT_TRUE((*r)["@context"].is_array() || (*r)["@context"].is_object());
  }
}

TEST(Compaction, HostileInputFailsCleanly) {
  auto r = compact_v2(nested("urn:p", 100000), Json::object(), Json::object(), CallerContexts{});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message,
            "compact: Expansion failed: Expansion failed: Recursion limit exceeded");

  // A diamond of contexts, 2^30 paths, as the compaction context.
  CallerContexts contexts;
  const int levels = 30;
  for (int i = 0; i < levels; ++i) {
    std::string next = std::to_string(i + 1);
    Json doc = parse(R"({"@context": ["urn:a:)" + next + R"(", "urn:b:)" + next + R"("]})");
    contexts["urn:a:" + std::to_string(i)] = doc;
    contexts["urn:b:" + std::to_string(i)] = doc;
  }
  contexts["urn:a:30"] = parse(R"({"@context": {"t": "urn:t"}})");
  contexts["urn:b:30"] = parse(R"({"@context": {"u": "urn:u"}})");
  auto d = compact_v2(parse(R"({"urn:t": 1})"), Json("urn:a:0"), Json::object(), contexts);
  ASSERT_FALSE(d.ok());
  EXPECT_EQ(d.error().message, "compact: Context processing failed: Context overflow");
  // The same diamond as a term's scoped context: its check where the term is
  // defined passes over contexts met before; it overflows where it applies.
  auto s = compact_v2(parse(R"({"@type": "urn:T", "urn:t": 1})"),
                      parse(R"({"T": {"@id": "urn:T", "@context": "urn:a:0"}})"), Json::object(),
                      contexts);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().message,
            "compact: Compaction failed: Context processing failed: Context overflow");
}

TEST(Compaction, ManyValuesAndPropertiesInLinearWork) {
  Json values = Json::array();
  Json node = Json::object();
  for (int i = 0; i < 100000; ++i) values.push_back(i);
  node["urn:p"] = values;
  for (int i = 0; i < 5000; ++i) node["urn:q" + std::to_string(i)] = i;
  Json index_map = Json::object();
  for (int i = 0; i < 5000; ++i) index_map["k" + std::to_string(i)] = i;
  node["urn:m"] = index_map;
  node["@context"] = parse(R"({"urn:m": {"@container": "@index"}})");
  auto r =
      compact_v2(node, parse(R"({"p": "urn:p", "m": {"@id": "urn:m", "@container": "@index"}})"),
                 Json::object(), CallerContexts{});
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ((*r)["p"].size(), 100000u);
  EXPECT_EQ((*r)["m"].size(), 5000u);
  EXPECT_EQ((*r)["urn:q4999"], 4999);
}

// Compact IRIs under many prefix terms of one IRI: the first usable one in
// their order wins, in linear work (trying every term for every IRI is
// quadratic, and so is trying again for every value of one IRI the compact
// IRIs that are terms it does not fit).
TEST(Compaction, ManyPrefixTermsOfOneIriInLinearWork) {
  constexpr int kCount = 20000;
  Json context = Json::object(), node = Json::object(), strings = Json::array(),
       typed = Json::array();
  for (int i = 0; i < kCount; ++i) {
    const std::string p = "p" + std::to_string(i);
    context[p] = "http://ex.org/";
    node["http://ex.org/v" + std::to_string(i)] = i;
    strings.push_back("s" + std::to_string(i));
    typed.push_back({{"@type", "http://ex.org/T"}});
    if (i + 1 == kCount) continue;
    // Compact IRIs that are terms, all but the last: a string does not fit
    // one of "@type": "@id", and a type does not fit one mapped to null.
    context[p + ":w"] = {{"@id", "http://ex.org/w"}, {"@type", "@id"}};
    context[p + ":T"] = nullptr;
  }
  node["http://ex.org/w"] = strings;
  node["http://ex.org/n"] = typed;
  // The least candidate is itself a term, one the value does not fit: the
  // next one wins.
  context["p0:v1"] = {{"@id", "http://ex.org/v1"}, {"@type", "@id"}};
  auto r = compact_v2(node, Json{{"@context", context}}, Json::object(), CallerContexts{});
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ((*r)["p0:v0"], 0);
  EXPECT_EQ((*r)["p1:v1"], 1);
  EXPECT_EQ((*r)["p0:v19999"], 19999);
  const std::string last = "p" + std::to_string(kCount - 1);
  ASSERT_EQ((*r)[last + ":w"].size(), std::size_t{kCount});
  EXPECT_EQ((*r)[last + ":w"][kCount - 1], "s" + std::to_string(kCount - 1));
  const Json& nodes = (*r)["p0:n"];
  ASSERT_EQ(nodes.size(), std::size_t{kCount});
  EXPECT_EQ(nodes[0], (Json{{"@type", last + ":T"}}));
  EXPECT_EQ(nodes[kCount - 1], (Json{{"@type", last + ":T"}}));
  EXPECT_EQ(r->size(), kCount + 3u);  // and "@context"
}

TEST(InverseContext, BuiltOnceForConcurrentFirstUses) {
  auto ctx =
      json::parse(R"({"a": "urn:x", "bb": "urn:x", "c": {"@id": "urn:y", "@language": "EN"}})");
  ASSERT_TRUE(ctx.ok());
  auto tree = syntax::from_json(*ctx);
  auto value = syntax::context_from_json(*tree);
  ASSERT_TRUE(value.ok());
  core::MapLoader loader;
  context::Environment env{loader};
  auto active = context::process_context(context::ActiveContext(), *value, std::nullopt, env, {});
  ASSERT_TRUE(active.ok());
  std::vector<const compaction::InverseContext*> seen(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] { seen[i] = &compaction::inverse_context(*active); });
  for (auto& t : threads) t.join();
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
  // The shortest term wins each key; a language key ignores ASCII case.
  auto entry = [&](const char* iri) {
    return seen[0]->find(context::LdTerm::of(core::id_from_text(iri)))->containers.at(0);
  };
  EXPECT_EQ(entry("urn:x").any_none, "a");
  EXPECT_EQ(entry("urn:y").lang.count(compaction::lang_key(std::string_view("en"), std::nullopt)),
            1u);
  // A change is seen by the next use.
  context::ActiveContext copy = *active;
  auto z = std::make_shared<context::TermDefinition>();
  z->iri = context::LdTerm::of(core::id_from_text("urn:z"));
  copy.set("z", z);
  EXPECT_NE(compaction::inverse_context(copy).find(*z->iri), nullptr);
  EXPECT_EQ(compaction::inverse_context(*active).find(*z->iri), nullptr);
}

bool same_entry(const compaction::InverseDefinition* a, const compaction::InverseDefinition* b) {
  if (!a || !b) return !a && !b;
  if (a->containers.size() != b->containers.size()) return false;
  for (const auto& [bits, c] : a->containers) {
    auto it = b->containers.find(bits);
    if (it == b->containers.end()) return false;
    const auto& d = it->second;
    if (c.any_none != d.any_none || c.lang_any != d.lang_any || c.lang != d.lang ||
        c.type_reverse != d.type_reverse || c.type_any != d.type_any || c.type != d.type)
      return false;
  }
  return true;
}

std::vector<std::size_t> prefix_lengths(const compaction::InverseContext& inverse) {
  std::vector<std::size_t> lengths;
  inverse.for_each_prefix_length([&](std::size_t n) {
    lengths.push_back(n);
    return true;
  });
  return lengths;
}

// A copy that changes a few terms of a large shared table gets its inverse
// as changes over the table's: it must answer as one built from scratch.
TEST(InverseContext, ChangesOverALargeTableAnswerAsAFullBuild) {
  Json terms = Json::object();
  for (int i = 0; i < 100; ++i) {
    Json d = {{"@id", "urn:i" + std::to_string(i % 10)}};
    if (i % 3 == 1) d["@language"] = "en";
    if (i % 7 == 2) d["@container"] = "@set";
    if (i % 11 == 3) d["@type"] = "@id";
    terms["t" + std::to_string(i)] = d;
  }
  terms["ex"] = "urn:ex/";
  terms["ey"] = "urn:ey/";
  terms["id"] = "@id";
  terms["type"] = "@type";
  terms["@language"] = "de";
  auto tree = syntax::from_json(terms);
  auto value = syntax::context_from_json(*tree);
  ASSERT_TRUE(value.ok());
  core::MapLoader loader;
  context::Environment env{loader};
  auto base = context::process_context(context::ActiveContext(), *value, std::nullopt, env, {});
  ASSERT_TRUE(base.ok());
  auto def = [](context::LdTerm iri, bool prefix = false) {
    auto d = std::make_shared<context::TermDefinition>();
    d->iri = std::move(iri);
    d->prefix = prefix;
    return d;
  };
  auto id = [](const char* text) { return context::LdTerm::of(core::id_from_text(text)); };
  context::ActiveContext changed = *base;
  changed.set("a", def(id("urn:i3")));    // shorter than every term of urn:i3
  changed.set("t5", nullptr);             // removed
  changed.set("t7", def(id("urn:new")));  // moved to another IRI
  changed.set("t17", def(id("urn:i7")));  // the same IRI, a plain definition now
  changed.set("kw", def(context::LdTerm::of(syntax::Keyword::Id)));
  changed.set("id", nullptr);  // a keyword alias removed
  changed.set("ey", nullptr);  // a prefix removed
  changed.set("p", def(id("urn:ex/"), true));
  changed.set("q", def(id("urn:long/prefix/"), true));
  ASSERT_TRUE(changed.shared_table() && changed.change_table());

  context::ActiveContext fresh;
  fresh.default_language = changed.default_language;
  changed.for_each_definition([&](const std::string& term, const auto& d) { fresh.set(term, d); });
  ASSERT_FALSE(fresh.change_table());

  auto overlay = compaction::build_inverse_context(changed);
  auto full = compaction::build_inverse_context(fresh);
  ASSERT_TRUE(overlay->below);
  ASSERT_FALSE(full->below);
  std::vector<context::LdTerm> keys;
  for (int i = 0; i < 10; ++i) keys.push_back(id(("urn:i" + std::to_string(i)).c_str()));
  for (const char* text : {"urn:new", "urn:ex/", "urn:ey/", "urn:long/prefix/", "urn:none"})
    keys.push_back(id(text));
  for (std::size_t k = 0; k < full->keyword_keys.size(); ++k)
    keys.push_back(context::LdTerm::of(static_cast<syntax::Keyword>(k)));
  for (const auto& key : keys)
    EXPECT_TRUE(same_entry(overlay->find(key), full->find(key))) << key.text();
  EXPECT_EQ(overlay->keyword_keys, full->keyword_keys);
  EXPECT_EQ(overlay->keyword_keys[static_cast<std::size_t>(syntax::Keyword::Id)], "kw");
  EXPECT_EQ(prefix_lengths(*overlay), prefix_lengths(*full));
  for (const char* iri : {"urn:ex/", "urn:ey/", "urn:long/prefix/"}) {
    const auto* a = overlay->prefix_terms(iri);
    const auto* b = full->prefix_terms(iri);
    ASSERT_EQ(a == nullptr, b == nullptr) << iri;
    if (a) {
      EXPECT_EQ(*a, *b) << iri;
    }
  }
}

// Many property-scoped contexts, each used once: every scoped context shares
// the parent's table and gets its inverse in the work of its own changes.
TEST(Compaction, ManyScopedContextsEachUsedOnce) {
  Json context = Json::object();
  Json document = Json::object();
  for (int i = 0; i < 1000; ++i) {
    const std::string n = std::to_string(i);
    context["t" + n] = {{"@id", "http://ex.org/t" + n},
                        {"@context", {{"v" + n, "http://ex.org/v" + n}}}};
    document["t" + n] = {{"v" + n, "x"}};
  }
  document["@context"] = context;
  auto r = compact_v2(document, Json{{"@context", context}}, Json::object(), CallerContexts{});
  ASSERT_TRUE(r.ok()) << r.error().message;
  EXPECT_EQ((*r)["t0"], (Json{{"v0", "x"}}));
  EXPECT_EQ((*r)["t999"], (Json{{"v999", "x"}}));
}

TEST(ObjectBuilder, AddValueFollowsTheRule) {
  compaction::ObjectBuilder b;
  b.add("a", syntax::Value::number("1"), false);
  b.add("b", syntax::Value::array(), false);
  b.add("c", syntax::Value::array(), true);
  b.add("a", syntax::Value::array({syntax::Value::number("2"), syntax::Value::number("3")}), false);
  b.add("d", syntax::Value::array({syntax::Value::number("4")}), false);
  EXPECT_EQ(json::to_string(syntax::to_json(b.take())), R"({"a":[1,2,3],"c":[],"d":4})");
}

}  // namespace
}  // namespace quorv::jsonld_v2
