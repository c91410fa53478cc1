// Compaction of expanded elements: the standard form where the ways of
// writing it split, the kept forms, the term choice, errors, hostile input.

#include "jsonld/v1/compact/compact.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"
#include "jsonld/v1/context/inverse_context.hpp"
#include "jsonld/v1/context/process_context.hpp"

namespace {

using quorv::json::Json;
using namespace quorv::jsonld;

// Feeds expanded JSON-LD and a context, both written as JSON text, through compaction and compares
// the result with the expected form. This helper turns such text into a value and expects it to be
// well formed. Most tests are tables: each row's context is processed onto an initial context, its
// expanded input is compacted with that, and the outcome is compared by value or by error. The
// tests that depend on member order compare printed text, and the last ones build large or deep
// input in code to check limits, cost and that the caller's context is left alone.
Json parse(const std::string& text) { return quorv::json::parse(text).value(); }

// Starts from an initial context with an empty base and lets process_context fill it in place. A
// context that fails to process marks the test as failed but still returns what there is, so look
// at the first failure when several are reported.
Context processed(const std::string& context_text) {
  ProcessingOptions options;
  options.base = "";
  Context active = initial_context(options);
  Json local = Json::object();
  local["@context"] = parse(context_text);
  auto done = process_context(active, local, options);
  EXPECT_TRUE(done) << done.error().display();
  return active;
}

// Compacts and hides the list form: one resulting item is returned bare, while none or several
// come back as an array. Errors are passed on for the tests that expect them.
JsonLdResult<Json> compact_with(const std::string& context, const std::string& expanded,
                                bool compact_arrays = true) {
  CompactionOptions options;
  options.compact_arrays = compact_arrays;
  Context active = processed(context);
  auto items = compact_items(active, parse(expanded), options);
  if (!items) return quorv::make_err(items.error());
  if (items->size() == 1) return std::move((*items)[0]);
  return Json(std::move(*items));
}

// One table row; context, expanded and expected are JSON text, and name is printed when the row
// fails. The pointers are not owned, so text built at run time has to outlive the row.
struct Case {
  const char* name;
  const char* context;
  const char* expanded;
  const char* expected;
};

// Checks the rows in [begin, end). A wrong value lets the remaining rows run, but a compaction
// error leaves this function at once, so later rows of that table are not tried.
void expect_all(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    auto result = compact_with(c->context, c->expanded);
    ASSERT_TRUE(result) << c->name << ": " << result.error().display();
    EXPECT_TRUE(quorv::json::strict_equal(*result, parse(c->expected)))
        << c->name << ": got " << quorv::json::to_string(*result);
  }
}

TEST(Compaction, ScopedContextsStayWithTheirNodes) {
  const Case cases[] = {
      {"a property-scoped term does not leak into later siblings",
       R"({"p":{"@id":"http://ex/p","@context":{"q":"http://ex/q2"}},"q":"http://ex/q"})",
       R"({"http://ex/p":[{"http://ex/q2":[{"@value":1}]}],"http://ex/q":[{"@value":2}]})",
       R"({"p":{"q":1},"q":2})"},
      {"a term only a type-scoped context defines still brings its scoped context",
       R"({"T":{"@id":"http://ex/T","@context":{"p":{"@id":"http://ex/p","@context":{"r":"http://ex/r"}}}}})",
       R"({"@type":["http://ex/T"],"http://ex/p":[{"http://ex/r":[{"@value":"x"}]}]})",
       R"({"@type":"T","p":{"r":"x"}})"},
      {"a type-scoped context does not reach nested nodes",
       R"({"@vocab":"http://ex/","T":{"@id":"http://ex/T","@context":{"p":"http://other/p"}}})",
       R"({"@type":["http://ex/T"],"http://other/p":[{"http://other/p":[{"@value":1}]}]})",
       R"({"@type":"T","p":{"http://other/p":1}})"},
      {"type-scoped contexts apply in the order of the compacted types",
       R"({"A":{"@id":"http://ex/A","@context":{"x":"http://ex/xa"}},
           "B":{"@id":"http://ex/B","@context":{"x":"http://ex/xb"}}})",
       R"({"@type":["http://ex/B","http://ex/A"],"http://ex/xb":[{"@value":1}],
           "http://ex/xa":[{"@value":2}]})",
       R"({"@type":["B","A"],"x":1,"http://ex/xa":2})"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

TEST(Compaction, ScopedChangesOverALargeContextChooseAsAFreshContextWould) {
  // A scoped context's few changes over many terms are inverted on their own
  // over the outer context's inverse; what they redefine, remove or add must
  // win over, or drop, the outer choices as a freshly built one would.
  std::string filler;
  // Sixteen unrelated terms, f0 to f15, make the outer context large beside the one or two changes
  // of each scoped context. Their IRIs do not occur in the rows, so the expected output does not
  // depend on them.
  for (int i = 0; i < 16; ++i)
    filler += ",\"f" + std::to_string(i) + "\":\"http://ex/f" + std::to_string(i) + "\"";
  const Case cases[] = {
      {"a removed term gives way to the next term of its IRI",
       R"({"a":"http://ex/q","bb":"http://ex/q","s":{"@id":"http://ex/s","@context":{"a":null}}})",
       R"({"http://ex/s":[{"http://ex/q":[{"@value":1}]}],"http://ex/q":[{"@value":2}]})",
       R"({"s":{"bb":1},"a":2})"},
      {"a shorter term added for an outer IRI is chosen",
       R"({"bb":"http://ex/q","s":{"@id":"http://ex/s","@context":{"a":"http://ex/q"}}})",
       R"({"http://ex/s":[{"http://ex/q":[{"@value":1}]}],"http://ex/q":[{"@value":2}]})",
       R"({"s":{"a":1},"bb":2})"},
      {"a term moved to another IRI leaves its old one",
       R"({"a":"http://ex/q","s":{"@id":"http://ex/s","@context":{"a":"http://ex/r"}}})",
       R"({"http://ex/s":[{"http://ex/q":[{"@value":1}],"http://ex/r":[{"@value":2}]}]})",
       R"({"s":{"http://ex/q":1,"a":2}})"},
      {"a term gains a type that changes which values it takes",
       R"({"a":"http://ex/q","s":{"@id":"http://ex/s","@context":{"a":{"@id":"http://ex/q","@type":"@id"}}}})",
       R"({"http://ex/s":[{"http://ex/q":[{"@value":"v"},{"@id":"http://ex/n"}]}]})",
       R"({"s":{"a":"http://ex/n","http://ex/q":"v"}})"},
      {"a prefix moved and one added",
       R"({"ex":"http://ex/","s":{"@id":"http://ex/s","@context":{"ex":"http://other/","o":"http://ex/"}}})",
       R"({"http://ex/s":[{"http://ex/z":[{"@value":1}],"http://other/z":[{"@value":2}]}],
           "http://ex/z":[{"@value":3}]})",
       R"({"s":{"o:z":1,"ex:z":2},"ex:z":3})"},
      {"a removed prefix no longer forms compact IRIs",
       R"({"ex":"http://ex/","s":{"@id":"http://ex/s","@context":{"ex":null}}})",
       R"({"http://ex/s":[{"http://ex/z":[{"@value":1}]}],"http://ex/z":[{"@value":3}]})",
       R"({"s":{"http://ex/z":1},"ex:z":3})"},
      {"a keyword alias added and one removed",
       R"({"id":"@id","s":{"@id":"http://ex/s","@context":{"id":null,"ident":"@id"}}})",
       R"({"@id":"http://ex/a","http://ex/s":[{"@id":"http://ex/b","http://ex/z":[{"@value":1}]}]})",
       R"({"id":"http://ex/a","s":{"ident":"http://ex/b","http://ex/z":1}})"},
  };
  // One call per row, so a row that stops the helper does not keep the others from running.
  for (const Case& c : cases) {
    std::string context = c.context;
    // Inserts before the closing brace. The filler begins with a comma, so each row's context must
    // have at least one member and end exactly in "}": {"a":"x"} becomes {"a":"x","f0":...}.
    context.insert(context.size() - 1, filler);
    // Points into the padded string, so this must come after the insertion, and the string must
    // live until the check is done.
    const Case padded{c.name, context.c_str(), c.expanded, c.expected};
    expect_all(&padded, &padded + 1);
  }
}

TEST(Compaction, TypeValuesUseTheContextTheirNodeStartsFrom) {
  // The property-scoped context applies first: "@type" values are read with
  // it, as expansion reads them, and type-scoped contexts start from it.
  const Case cases[] = {
      {"a null property-scoped context hides an outer type term",
       R"({"VC":"http://ex.org/VC","vc":{"@id":"http://ex.org/vc","@context":null}})",
       R"({"@id":"http://ex.org/s","http://ex.org/vc":[{"@id":"http://ex.org/c",
           "@type":["http://ex.org/VC"]}]})",
       R"({"@id":"http://ex.org/s","vc":{"@id":"http://ex.org/c","@type":"http://ex.org/VC"}})"},
      {"a type term only the property-scoped context defines",
       R"({"p":{"@id":"http://ex/p","@context":{"T":"http://ex/T"}}})",
       R"({"http://ex/p":[{"@type":["http://ex/T"]}]})", R"({"p":{"@type":"T"}})"},
      {"a property-scoped context that gives the type term another IRI",
       R"({"T":"http://ex/T","p":{"@id":"http://ex/p","@context":{"T":"http://ex/U"}}})",
       R"({"@type":["http://ex/T"],"http://ex/p":[{"@type":["http://ex/T","http://ex/U"]}]})",
       R"({"@type":"T","p":{"@type":["http://ex/T","T"]}})"},
      {"a type-scoped context of a type the property-scoped context defines",
       R"({"p":{"@id":"http://ex/p","@context":{"T":{"@id":"http://ex/T",
           "@context":{"x":"http://ex/x"}}}}})",
       R"({"http://ex/p":[{"@type":["http://ex/T"],"http://ex/x":[{"@value":1}]}]})",
       R"({"p":{"@type":"T","x":1}})"},
      {"a nested node's types are read without the outer type-scoped context",
       R"({"q":"http://ex/q","T":{"@id":"http://ex/T","@context":{"U":"http://ex/U"}}})",
       R"({"@type":["http://ex/T"],"http://ex/q":[{"@type":["http://ex/U"]}]})",
       R"({"@type":"T","q":{"@type":"http://ex/U"}})"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

TEST(Compaction, CompactIrisAndTerms) {
  const Case cases[] = {
      {"a prefix needs its prefix flag",
       R"({"ns":"http://example.org/ns","ex":"http://example.org/"})",
       R"({"http://example.org/nsfoo":[{"@value":1}],"http://example.org/bar":[{"@value":2}]})",
       R"({"ex:nsfoo":1,"ex:bar":2})"},
      {"of two compact IRIs of one length the lesser wins",
       R"({"ex":"http://x/","exa":{"@id":"http://x/a","@prefix":true}})",
       R"({"http://x/ab":[{"@value":1}]})", R"({"ex:ab":1})"},
      {"and code points order them, whatever prefix IRI made them",
       R"({"e":"http://x/","eé":{"@id":"http://x/ab","@prefix":true}})",
       R"({"http://x/abc":[{"@value":1}]})", R"({"e:abc":1})"},
      {"a vocabulary suffix, unless it is a term",
       R"({"@vocab":"http://ex/","name":"http://other/name"})",
       R"({"http://ex/age":[{"@value":1}],"http://ex/name":[{"@value":2}]})",
       R"({"age":1,"http://ex/name":2})"},
      {"keyword aliases name keys and the type IRI compacts by vocabulary",
       R"({"id":"@id","type":"@type","T":"http://ex/T"})",
       R"({"@id":"http://ex/a","@type":["http://ex/T"]})", R"({"id":"http://ex/a","type":"T"})"},
      {"a language and direction pick the term that has both",
       R"({"plain":"http://ex/p","he":{"@id":"http://ex/p","@language":"he","@direction":"rtl"},
           "en":{"@id":"http://ex/p","@language":"en"}})",
       R"({"http://ex/p":[{"@value":"a","@language":"he","@direction":"rtl"},
                          {"@value":"b","@language":"en"},{"@value":"c"}]})",
       R"({"he":"a","en":"b","plain":"c"})"},
      {"a node reference prefers an @vocab-typed term when its IRI is a term",
       R"({"@vocab":"http://ex/","v":{"@id":"http://ex/p","@type":"@vocab"},
           "i":{"@id":"http://ex/p","@type":"@id"},"Thing":"http://ex/Thing"})",
       R"({"http://ex/p":[{"@id":"http://ex/Thing"},{"@id":"http://other/x"}]})",
       R"({"v":"Thing","i":"http://other/x"})"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

TEST(Compaction, ValuesKeepWhatTheirTermDoesNotSay) {
  // A value may shrink to a bare string only if expanding it again gives the same value. Under the
  // default language en, a bare "x" for p would gain a language, so it stays an object; n switches
  // the language off and can hold "y" bare, and a value already tagged en can drop the tag.
  // Likewise d stands for type T only, so the value of type U goes under the full IRI with its
  // type written out.
  const Case cases[] = {
      {"languages match whatever their case", R"({"p":{"@id":"http://ex/p","@language":"en"}})",
       R"({"http://ex/p":[{"@value":"x","@language":"EN"}]})", R"({"p":"x"})"},
      {"a language match alone does not drop a direction",
       R"({"p":{"@id":"http://ex/p","@language":"en"},"q":"http://ex/q"})",
       R"({"http://ex/q":[{"@value":"x","@language":"en","@direction":"rtl"}]})",
       R"({"q":{"@value":"x","@language":"en","@direction":"rtl"}})"},
      {"a plain string under a default language keeps its object form",
       R"({"@language":"en","p":"http://ex/p","n":{"@id":"http://ex/n","@language":null}})",
       R"({"http://ex/p":[{"@value":"x"}],"http://ex/n":[{"@value":"y"}],
           "http://ex/q":[{"@value":"z","@language":"en"}]})",
       R"({"p":{"@value":"x"},"n":"y","http://ex/q":"z"})"},
      {"an index stays unless an index container records it",
       R"({"i":{"@id":"http://ex/i","@container":"@index"}})",
       R"({"http://ex/p":[{"@value":"x","@index":"k"}],"http://ex/i":[{"@value":"y","@index":"k"}]})",
       R"({"http://ex/p":{"@value":"x","@index":"k"},"i":{"k":"y"}})"},
      {"typed values shorten only under their own type",
       R"({"d":{"@id":"http://ex/d","@type":"http://ex/T"},"T":"http://ex/T"})",
       R"({"http://ex/d":[{"@value":"1","@type":"http://ex/T"},{"@value":"2","@type":"http://ex/U"}]})",
       R"({"d":"1","http://ex/d":{"@type":"http://ex/U","@value":"2"}})"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

TEST(Compaction, ContainersAndKeptForms) {
  // In the type map the first type becomes the key: A leaves B on the node, while C leaves just an
  // @id, which the @id-typed term writes as a bare string. In the property-valued index "x"
  // becomes the key and "y" stays; a node reference cannot be a key, so that entry goes under
  // @none. Two nodes of one graph need @included, because a plain array would read as two graphs.
  // A list under p keeps @list, as a bare array would be a set of values.
  const Case cases[] = {
      {"node objects sharing an @id are all kept", R"({"p":"http://ex/p"})",
       R"({"http://ex/p":[{"@id":"http://ex/a"},{"@id":"http://ex/a"}]})",
       R"({"p":[{"@id":"http://ex/a"},{"@id":"http://ex/a"}]})"},
      {"a list under a term without a list container stays a list object",
       R"({"l":{"@id":"http://ex/l","@container":"@list"},"p":"http://ex/p"})",
       R"({"http://ex/l":[{"@list":[{"@value":1}]}],"http://ex/p":[{"@list":[{"@value":2}]}]})",
       R"({"l":[1],"p":{"@list":[2]}})"},
      {"graph-map keys and a graph's @id are written as they are",
       R"({"@base":"http://ex/","g":{"@id":"http://ex/g","@container":["@graph","@id"]},
           "h":{"@id":"http://ex/h","@container":"@graph"}})",
       R"({"http://ex/g":[{"@id":"http://ex/g1","@graph":[{"http://ex/v":[{"@value":1}]}]}],
           "http://ex/h":[{"@id":"http://ex/g2","@graph":[{"http://ex/v":[{"@value":2}]}]}]})",
       R"({"g":{"http://ex/g1":{"http://ex/v":1}},"h":{"@graph":{"http://ex/v":2},"@id":"http://ex/g2"}})"},
      {"two nodes of an implicit graph are wrapped under @included",
       R"({"h":{"@id":"http://ex/h","@container":"@graph"}})",
       R"({"http://ex/h":[{"@graph":[{"@id":"http://ex/a"},{"@id":"http://ex/b"}]}]})",
       R"({"h":{"@included":[{"@id":"http://ex/a"},{"@id":"http://ex/b"}]}})"},
      {"a type map keys by the first type and re-compacts a bare reference",
       R"({"@vocab":"http://ex/","t":{"@id":"http://ex/t","@container":"@type","@type":"@id"}})",
       R"({"http://ex/t":[{"@id":"http://ex/a","@type":["http://ex/A","http://ex/B"]},
                          {"@id":"http://ex/b","@type":["http://ex/C"]}]})",
       R"({"t":{"A":{"@id":"http://ex/a","@type":"B"},"C":"http://ex/b"}})"},
      {"a property-valued index takes the first value; the rest stays",
       R"({"@vocab":"http://ex/","i":{"@id":"http://ex/i","@container":"@index","@index":"k"}})",
       R"({"http://ex/i":[{"@id":"http://ex/a","http://ex/k":[{"@value":"x"},{"@value":"y"}]},
                          {"@id":"http://ex/b","http://ex/k":[{"@id":"http://ex/n"}]}]})",
       R"({"i":{"x":{"@id":"http://ex/a","k":"y"},"@none":{"@id":"http://ex/b","k":{"@id":"http://ex/n"}}}})"},
      {"reverse terms move up; other reverse members stay under @reverse",
       R"({"r":{"@reverse":"http://ex/r"}})",
       R"({"@id":"http://ex/a","@reverse":{"http://ex/r":[{"@id":"http://ex/b"}],
                                           "http://ex/s":[{"@id":"http://ex/c"}]}})",
       R"({"@id":"http://ex/a","r":{"@id":"http://ex/b"},"@reverse":{"http://ex/s":{"@id":"http://ex/c"}}})"},
      {"nested properties land under their nest term",
       R"({"@vocab":"http://ex/","n":"@nest","p":{"@id":"http://ex/p","@nest":"n"}})",
       R"({"http://ex/p":[{"@value":1}],"http://ex/q":[{"@value":2}]})", R"({"n":{"p":1},"q":2})"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// With the option off, the single value of p stays [1]. Comparing the printed text also fixes the
// member order, the type before the property.
TEST(Compaction, CompactArraysOffKeepsEveryArray) {
  auto result = compact_with(R"({"p":"http://ex/p","t":"@type"})",
                             R"({"@type":["http://ex/T"],"http://ex/p":[{"@value":1}]})", false);
  ASSERT_TRUE(result);
  // The type stays bare text: compactArrays plays no part in "@type".
  EXPECT_EQ(quorv::json::to_string(*result), R"({"t":"http://ex/T","p":[1]})");
}

// Under @reverse the input order is r, s, t. The term r takes its member up to the node, t moves
// into the free first place, and the order left is t, s; only printed text can show this.
TEST(Compaction, SwapRemovalOrdersWhatStaysUnderReverse) {
  auto result = compact_with(
      R"({"r":{"@reverse":"http://ex/r"}})",
      R"({"@reverse":{"http://ex/r":[{"@id":"http://ex/b"}],"http://ex/s":[{"@id":"http://ex/c"}],
                      "http://ex/t":[{"@id":"http://ex/d"}]}})");
  ASSERT_TRUE(result);
  // The last member takes the place of the one moved out.
  EXPECT_EQ(quorv::json::to_string((*result)["@reverse"]),
            R"({"http://ex/t":{"@id":"http://ex/d"},"http://ex/s":{"@id":"http://ex/c"}})");
}

// One failing row: the input as in Case, then the error's code and its full text.
struct ErrorCase {
  const char* name;
  const char* context;
  const char* expanded;
  // Empty for an error that carries no code.
  const char* code;
  // Null when only the code is checked.
  const char* display;
};

TEST(Compaction, Errors) {
  const ErrorCase cases[] = {
      {"a property value that is not an array", R"({})", R"({"http://ex/p":{"@value":1}})", "",
       "JSON-LD expansion error; expanded value must be an array.: jsonld.SyntaxError"},
      {"a nest term that does not expand to @nest",
       R"({"p":{"@id":"http://ex/p","@nest":"n"},"n":"http://ex/n"})",
       R"({"http://ex/p":[{"@value":1}]})", "invalid @nest value",
       "JSON-LD compact error; nested property must have an @nest value resolving to @nest: "
       "jsonld.SynatxError"},
      {"an IRI whose scheme is a prefix term", R"({"http":"http://example.org/"})",
       R"({"http://other/p":[{"@value":1}]})", "IRI confused with prefix",
       "Absolute IRI http://other/p confused with prefix http: jsonld.SyntaxError"},
      {"a type-scoped context may not redefine a protected term",
       R"({"@protected":true,"p":"http://ex/p","T":{"@id":"http://ex/T","@context":{"p":"http://ex/q"}}})",
       R"({"@type":["http://ex/T"],"http://ex/p":[{"@value":1}]})", "protected term redefinition",
       nullptr},
  };
  for (const ErrorCase& c : cases) {
    auto result = compact_with(c.context, c.expanded);
    // Leaves the test when compaction succeeds, since error() below needs a failed result; the
    // rows after it are then not tried.
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().code(), c.code) << c.name;
    // A null text must not reach the comparison, which would read it as a string.
    if (c.display) {
      EXPECT_EQ(result.error().display(), c.display) << c.name;
    }
  }
}

TEST(Compaction, DeepInputFailsCleanly) {
  Json element = Json::object();
  element["@value"] = 1;
  // Wraps the value from the inside out, 100000 nodes deep. Moving the element at both steps
  // matters: a copy would walk the whole nesting built so far in each round.
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::object();
    outer["http://ex/p"] = Json::array();
    outer["http://ex/p"].push_back(std::move(element));
    element = std::move(outer);
  }
  CompactionOptions options;
  auto deep = compact_element(processed("{}"), std::nullopt, element, options);
  ASSERT_FALSE(deep);
  // Depth has to end in an error value with its own code; running on would exhaust the stack and
  // take the whole test program down.
  EXPECT_EQ(deep.error().code(), "recursion limit exceeded");
}

TEST(Compaction, LongArraysAndManyMembers) {
  Json values = Json::array();
  // Width in place of depth: 200000 values in one flat array must not count against the recursion
  // limit.
  for (int i = 0; i < 200000; ++i) {
    Json v = Json::object();
    v["@value"] = i;
    values.push_back(std::move(v));
  }
  Json node = Json::object();
  node["http://ex/p"] = std::move(values);
  CompactionOptions options;
  auto result = compact_element(processed(R"({"p":"http://ex/p"})"), std::nullopt, node, options);
  ASSERT_TRUE(result);
  ASSERT_EQ((*result)["p"].size(), 200000u);
  // The last value at the last index shows that none was dropped or moved.
  EXPECT_EQ((*result)["p"][199999], 199999);
}

// Compact IRIs under many prefix terms of one IRI: the first usable one in
// their order wins, in linear work (trying every term for every IRI, or again
// for every value, is quadratic).
TEST(Compaction, ManyPrefixTermsOfOneIriInLinearWork) {
  constexpr int kCount = 20000;
  Json context = Json::object(), node = Json::object(), values = Json::array();
  for (int i = 0; i < kCount; ++i) {
    // Both kinds of term map to the same IRI. The "a" terms use the object form without @prefix
    // and so cannot form compact IRIs; the plain "prefix" terms can, because their IRI ends in
    // "/".
    const std::string n = std::to_string(i);
    // Not prefixes, and all ahead of the prefix terms in their order.
    context["a" + n] = {{"@id", "http://ex.org/"}};
    context["prefix" + n] = "http://ex.org/";
    // The braces make an array holding one value object, since a property that is not an array is
    // an error in expanded input.
    node["http://ex.org/v" + n] = {{{"@value", i}}};
    values.push_back({{"@value", i}});
    // Compact IRIs that are terms the values of "http://ex.org/w" do not
    // fit, all but the last in order.
    if (i + 1 < kCount)
      context["prefix" + n + ":w"] = {{"@id", "http://ex.org/w"}, {"@type", "@id"}};
  }
  // All 20000 values share one property, so a search repeated for each value would run through the
  // taken candidates 20000 times.
  node["http://ex.org/w"] = values;
  // The least candidate is itself a term: the next one wins.
  context["prefix0:v1"] = {{"@id", "http://ex.org/v1"}, {"@type", "@id"}};
  CompactionOptions options;
  auto r = compact_element(processed(quorv::json::to_string(context)), std::nullopt, node, options);
  ASSERT_TRUE(r) << r.error().display();
  EXPECT_EQ((*r)["prefix0:v0"], 0);
  EXPECT_EQ((*r)["prefix1:v1"], 1);
  EXPECT_EQ((*r)["prefix0:v19999"], 19999);
  // prefix0:w to prefix19998:w are all terms that take only references, which leaves prefix19999:w
  // as the first free candidate for the numbers.
  const std::string last = "prefix" + std::to_string(kCount - 1) + ":w";
  ASSERT_EQ((*r)[last].size(), std::size_t{kCount});
  EXPECT_EQ((*r)[last][kCount - 1], kCount - 1);
  // One key for each of the 20000 v properties and one for w: the values of w were not split over
  // several keys.
  EXPECT_EQ(r->size(), kCount + 1u);
}

TEST(Compaction, TheCallersContextIsNotChanged) {
  Context active = processed(R"({"p":{"@id":"http://ex/p","@context":{"q":"http://ex/q2"}}})");
  // Builds the inverse before compacting, so the call starts from a context that is already in
  // use, as a caller with several inputs would have.
  get_inverse_context(active);
  // The identity of the term table, not a copy of it: a replaced table would show even if its
  // content were equal.
  const void* terms = active.mappings.identity();
  CompactionOptions options;
  auto result = compact_element(
      active, std::nullopt, parse(R"({"http://ex/p":[{"http://ex/q2":[{"@value":1}]}]})"), options);
  ASSERT_TRUE(result);
  EXPECT_EQ(active.mappings.identity(), terms);
  // q comes only from p's scoped context. Compaction needs it to write the inner value, but has to
  // add it to a context of its own and not to the caller's.
  EXPECT_FALSE(active.mappings.contains("q"));
}

}  // namespace
