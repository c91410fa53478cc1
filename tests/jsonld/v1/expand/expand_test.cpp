// Expansion: contexts per node, containers, keyword checks, hostile input.

#include "jsonld/v1/expand/expand.hpp"

#include <gtest/gtest.h>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/v1/operations/expand.hpp"

namespace {

using quorv::json::Json;

// The result is unwrapped without a check, so only well-formed literals belong here.
Json parse(const char* text) { return quorv::json::parse(text).value(); }

// Each call gets its own session, so nothing that one case leaves in it can reach the next.
quorv::jsonld::JsonLdResult<Json> expand(const Json& input, const Json& options = Json::object()) {
  quorv::jsonld::Session session;
  return quorv::jsonld::expand(input, options, session);
}

// In tables of successful cases, expected is the JSON of the result; in the table of rejected
// input it is the error code.
struct Case {
  const char* name;
  const char* input;
  const char* expected;
};

TEST(Expansion, ProducesTheStandardForm) {
  const Case cases[] = {
      {"an embedded context stays with its own node",
       R"([{"@context":{"p":"http://ex/p"},"p":1},{"p":2,"http://ex/q":3}])",
       R"([{"http://ex/p":[{"@value":1}]},{"http://ex/q":[{"@value":3}]}])"},
      {"a type-scoped context does not reach nested nodes",
       R"({"@context":{"@vocab":"http://ex/","T":{"@id":"http://ex/T","@context":{"p":"http://other/p"}}},
           "@type":"T","p":{"p":1}})",
       R"([{"@type":["http://ex/T"],"http://other/p":[{"http://ex/p":[{"@value":1}]}]}])"},
      {"language maps take strings, arrays and null",
       R"({"@context":{"l":{"@id":"http://ex/l","@container":"@language"}},
           "l":{"EN":"a","de":["b",null],"@none":"c"}})",
       R"([{"http://ex/l":[{"@value":"a","@language":"en"},{"@value":"b","@language":"de"},{"@value":"c"}]}])"},
      {"a plain value under a map container expands as a value",
       R"({"@context":{"l":{"@id":"http://ex/l","@container":"@language"}},"l":"x"})",
       R"([{"http://ex/l":[{"@value":"x"}]}])"},
      {"index values stay as written; type-map types come first",
       R"({"@context":{"@vocab":"http://ex/","i":{"@container":"@index"},"t":{"@container":"@type"}},
           "i":{"Key":{"@id":"http://ex/a"}},"t":{"T":{"@id":"http://ex/b","@type":"U"}}})",
       R"([{"http://ex/i":[{"@id":"http://ex/a","@index":"Key"}],
            "http://ex/t":[{"@id":"http://ex/b","@type":["http://ex/T","http://ex/U"]}]}])"},
      {"duplicate node objects are all kept",
       R"({"http://ex/p":[{"@id":"http://ex/a","http://ex/q":1},{"@id":"http://ex/a","http://ex/q":2}]})",
       R"([{"http://ex/p":[{"@id":"http://ex/a","http://ex/q":[{"@value":1}]},
                           {"@id":"http://ex/a","http://ex/q":[{"@value":2}]}]}])"},
      {"the default language reaches non-term properties",
       R"({"@context":{"@language":"en"},"http://ex/p":"x"})",
       R"([{"http://ex/p":[{"@value":"x","@language":"en"}]}])"},
      {"an id map's nodes and node references take their key; @none adds none",
       R"({"@context":{"m":{"@id":"http://ex/m","@container":"@id"},
           "r":{"@id":"http://ex/r","@container":"@id","@type":"@id"}},
           "m":{"http://ex/a":{"http://ex/q":1},"@none":"v"},"r":{"http://ex/b":"http://ex/c"}})",
       R"([{"http://ex/m":[{"@id":"http://ex/a","http://ex/q":[{"@value":1}]},{"@value":"v"}],
            "http://ex/r":[{"@id":"http://ex/c"}]}])"},
      {"lists of lists and list containers",
       R"({"@context":{"l":{"@id":"http://ex/l","@container":"@list"}},"l":[["a"],"b"]})",
       R"([{"http://ex/l":[{"@list":[{"@list":[{"@value":"a"}]},{"@value":"b"}]}]}])"},
      {"reverse properties and nested properties",
       R"({"@context":{"@vocab":"http://ex/","r":{"@reverse":"http://ex/r"},"n":"@nest"},
           "@id":"http://ex/a","r":{"@id":"http://ex/b"},"n":{"p":1}})",
       R"([{"@id":"http://ex/a","@reverse":{"http://ex/r":[{"@id":"http://ex/b"}]},"http://ex/p":[{"@value":1}]}])"},
  };
  for (const auto& c : cases) {
    auto result = expand(parse(c.input));
    // The result is dereferenced below, so a failed expansion has to end the test here.
    ASSERT_TRUE(result) << c.name << ": " << result.error().display();
    EXPECT_TRUE(quorv::json::strict_equal(*result, parse(c.expected)))
        << c.name << ": " << quorv::json::to_string(*result);
  }
}

TEST(Expansion, RejectsMalformedObjectsWithTheirCodes) {
  // The id map cases fail because a key would add an @id to a value object, which may not have
  // one. The same kind of map accepts a plain string under "@none", as the table of successful
  // cases shows, since no id is added there. The "two ids" case needs the alias: "id" and "@id"
  // are different JSON members that expand to the same keyword.
  const Case cases[] = {
      {"value with type and language",
       R"({"http://ex/p":{"@value":"x","@type":"http://ex/T","@language":"en"}})",
       "invalid value object"},
      {"value with an id", R"({"http://ex/p":{"@value":"x","@id":"http://ex/a"}})",
       "invalid value object"},
      {"language on a number", R"({"http://ex/p":{"@value":5,"@language":"en"}})",
       "invalid language-tagged value"},
      {"blank node datatype", R"({"http://ex/p":{"@value":"x","@type":"_:b"}})",
       "invalid typed value"},
      {"object value", R"({"http://ex/p":{"@value":{"a":1}}})", "invalid value object value"},
      {"list with an id", R"({"http://ex/p":{"@list":[],"@id":"http://ex/a"}})",
       "invalid set or list object"},
      {"two ids",
       R"({"@context":{"id":"@id"},"@id":"http://ex/a","id":"http://ex/b","http://ex/p":1})",
       "colliding keywords"},
      {"numeric id", R"({"@id":5,"http://ex/p":1})", "invalid @id value"},
      {"numeric type", R"({"@type":5,"http://ex/p":1})", "invalid type value"},
      {"bad direction", R"({"http://ex/p":{"@value":"x","@direction":"LTR"}})",
       "invalid base direction"},
      {"included value", R"({"@included":{"@value":"x"},"http://ex/p":1})",
       "invalid @included value"},
      {"reversed value object", R"({"@reverse":{"http://ex/r":"x"},"@id":"http://ex/a"})",
       "invalid reverse property"},
      {"a string in an id map",
       R"({"@context":{"m":{"@id":"http://ex/m","@container":"@id"}},"m":{"http://ex.org/k":"v"}})",
       "invalid value object"},
      {"a value object in an id map",
       R"({"@context":{"m":{"@id":"http://ex/m","@container":["@id","@set"]}},
           "m":{"http://ex.org/k":[{"@value":1}]}})",
       "invalid value object"},
      {"language map number",
       R"({"@context":{"l":{"@id":"http://ex/l","@container":"@language"}},"l":{"en":5}})",
       "invalid language map value"},
  };
  for (const auto& c : cases) {
    auto result = expand(parse(c.input));
    ASSERT_FALSE(result) << c.name << ": " << quorv::json::to_string(*result);
    // Only the short code is compared here; the full message appears just when a case fails.
    EXPECT_EQ(result.error().code(), c.expected) << c.name << ": " << result.error().display();
  }
  // One error is also pinned by its whole display text, which is the message followed by the
  // error's type name.
  auto typed = expand(parse(R"({"@type":5})"));
  ASSERT_FALSE(typed);
  EXPECT_EQ(
      typed.error().display(),
      "Invalid JSON-LD syntax; '@type' value must a string, an array of : jsonld.InvalidTypeValue");
}

Json nest(Json leaf, int levels, bool arrays) {
  for (int i = 0; i < levels; ++i) {
    if (arrays) {
      Json a = Json::array();
      a.push_back(std::move(leaf));
      leaf = std::move(a);
    } else {
      Json o = Json::object();
      o["http://ex/p"] = std::move(leaf);
      leaf = std::move(o);
    }
  }
  return leaf;
}

// Input that is too deep must come back as an error and not exhaust the stack. Both shapes are
// tried, since arrays and objects nest in different ways. The deep values are also destroyed
// during the test, so Json itself has to cope with that depth.
TEST(Expansion, FailsCleanlyOnHostileInput) {
  for (bool arrays : {false, true}) {
    // Deeper than any reader would hand over, built in memory.
    auto deep = expand(nest(Json("x"), 100000, arrays));
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error().code(), "recursion limit exceeded");
    // Ordinary nesting must still work: the limit has to lie above 200 levels and below 100000 for
    // both shapes.
    EXPECT_TRUE(expand(nest(Json("x"), 200, arrays)));
  }
  // A term whose scoped context defines the term again: each level applies it once.
  Json cyclic = parse(
      R"({"@context":{"p":{"@id":"http://ex/p","@context":{"p":{"@id":"http://ex/p","@context":{}}}}}})");
  // The term is assigned after parsing, so the deep value is built in memory and never passes
  // through the JSON reader.
  cyclic["p"] = nest(Json("x"), 100000, false);
  auto looped = expand(cyclic);
  ASSERT_FALSE(looped);
  EXPECT_EQ(looped.error().code(), "recursion limit exceeded");
  // A huge flat array is linear work.
  Json wide = Json::object();
  wide["@id"] = "http://ex/a";
  wide["http://ex/p"] = Json::array();
  for (int i = 0; i < 200000; ++i) wide["http://ex/p"].push_back(i);
  auto flat = expand(wide);
  ASSERT_TRUE(flat) << flat.error().display();
  // Each number becomes its own value object, so the count shows that no element was dropped or
  // merged.
  EXPECT_EQ((*flat)[0]["http://ex/p"].size(), 200000u);
}

// `n` scoped contexts on one document: property-scoped (each term used once)
// or type-scoped (every type on one node).
Json scoped_contexts(int n, bool typed) {
  // With n = 2, the property form is {"t0":{"v0":"x"},"t1":{"v1":"x"}} plus the context, and the
  // typed form is {"@type":["t0","t1"],"v0":"x"} plus the context. Both forms define the same n
  // scoped contexts; they differ only in what triggers them.
  Json context = Json::object();
  Json document = Json::object();
  Json types = Json::array();
  for (int i = 0; i < n; ++i) {
    const std::string t = "t" + std::to_string(i), v = "v" + std::to_string(i);
    // Each vN is defined only inside the scoped context of its tN, so a vN that expands to an IRI
    // proves that this context was applied.
    context[t] = {{"@id", "http://ex.org/" + t}, {"@context", {{v, "http://ex.org/" + v}}}};
    if (typed)
      types.push_back(t);
    else
      document[t] = {{v, "x"}};
  }
  document["@context"] = context;
  if (typed) {
    document["@type"] = types;
    // v0 is known only through the context of type t0, so the typed form also has a property that
    // depends on a scoped context.
    document["v0"] = "x";
  }
  return document;
}

TEST(Expansion, ScopedContextsPerCallAreBounded) {
  // A thousand scoped contexts are still accepted, which puts the bound above this figure; the
  // 1100 tried below must exceed it.
  auto many = expand(scoped_contexts(1000, false));
  ASSERT_TRUE(many.ok()) << many.error().display();
  // The last property is checked because its value is correct only if contexts are still being
  // applied at the end of the run.
  EXPECT_EQ((*many)[0]["http://ex.org/t999"][0]["http://ex.org/v999"][0]["@value"], "x");
  // The typed form is checked with a small number first, to show that several type-scoped contexts
  // on one node work together before the bound is tested.
  auto typed = expand(scoped_contexts(20, true));
  ASSERT_TRUE(typed.ok()) << typed.error().display();
  EXPECT_EQ((*typed)[0]["http://ex.org/v0"][0]["@value"], "x");
  // Both ways of triggering scoped contexts must reach the same bound and report it with the same
  // text.
  for (bool typed_form : {false, true}) {
    auto r = expand(scoped_contexts(1100, typed_form));
    ASSERT_FALSE(r.ok()) << typed_form;
    EXPECT_EQ(r.error().display(),
              "Maximum number of processed contexts exceeded: jsonld.ContextUrlError");
    // The short code is read from the error's details, next to the display text checked above.
    EXPECT_EQ(r.error().details()["code"], "context overflow");
  }
}

// A "@type" object is checked once its keys and values are expanded: a key
// that expands to null fails first, framing or not; any other object fails
// outside a frame with the expanded form in its details.
TEST(Expansion, TypeObjectsAreCheckedExpanded) {
  // The frame flag becomes the isFrame option. The details are JSON text holding the code together
  // with either the offending key or the expanded value.
  struct TypeCase {
    const char* name;
    const char* input;
    bool frame;
    const char* display;
    const char* details;
  };
  // Both texts are compared in full, including the type name at the end, so a change of wording in
  // the library fails these cases.
  constexpr const char* kNull = "Expected expaned_iri to be string.: jsonld.SyntaxError";
  constexpr const char* kType =
      "Invalid JSON-LD syntax; '@type' value must a string, an array of : jsonld.InvalidTypeValue";
  const TypeCase cases[] = {
      {"a key defined as null",
       R"({"@context":{"nul":null},"@id":"http://ex.org/a","@type":{"nul":"x"}})", false, kNull,
       R"({"code":"invalid expaned_iri","k":"nul"})"},
      {"a key defined as null, in a frame",
       R"({"@context":{"nul":null},"@id":"http://ex.org/a","@type":{"nul":"x"}})", true, kNull,
       R"({"code":"invalid expaned_iri","k":"nul"})"},
      {"the null key after a default",
       R"({"@context":{"nul":null},"@type":{"@default":"T","nul":[]}})", true, kNull,
       R"({"code":"invalid expaned_iri","k":"nul"})"},
      {"a keyword-like key", R"({"@type":{"@foo":"x"}})", false, kNull,
       R"({"code":"invalid expaned_iri","k":"@foo"})"},
      {"an IRI key, its values expanded",
       R"({"@context":{"@vocab":"http://ex.org/","k":"http://ex.org/key"},"@type":{"k":["T",5]}})",
       false, kType,
       R"({"code":"invalid type value","value":{"http://ex.org/key":["http://ex.org/T",5]}})"},
      {"a default outside a frame",
       R"({"@context":{"@vocab":"http://ex.org/"},"@type":{"@default":"T"}})", false, kType,
       R"({"code":"invalid type value","value":{"@default":["http://ex.org/T"]}})"},
      {"a default that is no IRI, in a frame", R"({"@type":{"@default":5}})", true, kType,
       R"({"code":"invalid type value","value":{"@default":[5]}})"},
      {"two members, in a frame",
       R"({"@context":{"@vocab":"http://ex.org/"},"@type":{"@default":"T","http://ex.org/k":"U"}})",
       true, kType,
       R"({"code":"invalid type value","value":{"@default":["http://ex.org/T"],"http://ex.org/k":["http://ex.org/U"]}})"},
  };
  for (const TypeCase& c : cases) {
    Json options = Json::object();
    // Set in each case, so the cases outside a frame pass an explicit false.
    options["isFrame"] = c.frame;
    auto result = expand(parse(c.input), options);
    ASSERT_FALSE(result) << c.name << ": " << quorv::json::to_string(*result);
    EXPECT_EQ(result.error().display(), c.display) << c.name;
    // The expected details are parsed and written again, so both sides have the same formatting
    // and only content and member order are compared.
    EXPECT_EQ(quorv::json::to_string(result.error().details()),
              quorv::json::to_string(parse(c.details)))
        << c.name;
    // Both kinds of failure share this error code; the display text and the details tell them
    // apart.
    EXPECT_EQ(result.error().error_code(), quorv::jsonld::ErrorCode::InvalidTypeValue) << c.name;
  }
  // A frame's default object expands as before: its value keeps its shape.
  Json frame = Json::object();
  frame["isFrame"] = true;
  // A single default stays a string and an array stays an array, unlike the error details above,
  // where a lone value is shown inside an array. When an alias and "@default" are both present,
  // the later member replaces the earlier one: ["T"] from "d" gives way to "U". An empty object is
  // accepted in a frame and kept.
  const Case defaults[] = {
      {"one default", R"({"@context":{"@vocab":"http://ex.org/"},"@type":{"@default":"T"}})",
       R"([{"@type":[{"@default":"http://ex.org/T"}]}])"},
      {"defaults in an array",
       R"({"@context":{"@vocab":"http://ex.org/"},"@type":{"@default":["T","U"]}})",
       R"([{"@type":[{"@default":["http://ex.org/T","http://ex.org/U"]}]}])"},
      {"an alias of @default",
       R"({"@context":{"@vocab":"http://ex.org/","d":"@default"},"@type":{"d":"T"}})",
       R"([{"@type":[{"@default":"http://ex.org/T"}]}])"},
      {"an alias and @default: the last wins",
       R"({"@context":{"@vocab":"http://ex.org/","d":"@default"},"@type":{"d":["T"],"@default":"U"}})",
       R"([{"@type":[{"@default":"http://ex.org/U"}]}])"},
      {"an empty object", R"({"@type":{}})", R"([{"@type":[{}]}])"},
  };
  for (const Case& c : defaults) {
    auto result = expand(parse(c.input), frame);
    ASSERT_TRUE(result.ok()) << c.name << ": " << result.error().display();
    // Comparing text makes the difference between "x" and ["x"] count, which is what these cases
    // are about.
    EXPECT_EQ(quorv::json::to_string(*result), quorv::json::to_string(parse(c.expected))) << c.name;
  }
}

}  // namespace
