// The compact operation: the shapes of its result, its options, one context
// processing per call, the host-door function and round trips.

#include "jsonld/v1/operations/compact.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/context/processed_cache.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "test_data.hpp"

namespace {

using quorv::json::Json;
using quorv::jsonld::Session;

// Takes well-formed text only, since value() is called without looking for a parse error.
Json parse(const std::string& text) { return quorv::json::parse(text).value(); }

constexpr const char* kContext = R"({"@vocab":"http://ex/","id":"@id"})";

// One row of the table below. The four fields after the name hold JSON text, so "null" as a
// context is a JSON null and "{}" as options means that none are set.
struct ShapeCase {
  const char* name;
  const char* input;
  const char* context;
  const char* options;
  const char* expected;
};

TEST(CompactOperation, ShapesTheResult) {
  const ShapeCase cases[] = {
      {"one node: @context first, then its members", R"({"http://ex/a":1,"@id":"http://x/1"})",
       kContext, "{}",
       R"({"@context":{"@vocab":"http://ex/","id":"@id"},"a":1,"id":"http://x/1"})"},
      {"two nodes go under @graph", R"([{"http://ex/a":1},{"http://ex/b":2}])", kContext, "{}",
       R"({"@context":{"@vocab":"http://ex/","id":"@id"},"@graph":[{"a":1},{"b":2}]})"},
      {"graph true keeps one node under @graph", R"({"http://ex/a":1})", kContext,
       R"({"graph":true})",
       R"({"@context":{"@vocab":"http://ex/","id":"@id"},"@graph":[{"a":1}]})"},
      {"compactArrays false: the @graph form and arrays", R"({"http://ex/a":1})", kContext,
       R"({"compactArrays":false})",
       R"({"@context":{"@vocab":"http://ex/","id":"@id"},"@graph":[{"a":[1]}]})"},
      {"an option of the wrong type takes its default", R"({"http://ex/a":1})", kContext,
       R"({"compactArrays":"false","graph":1})",
       R"({"@context":{"@vocab":"http://ex/","id":"@id"},"a":1})"},
      {"nothing to compact: only the context", "[]", kContext, "{}",
       R"({"@context":{"@vocab":"http://ex/","id":"@id"}})"},
      {"nothing to compact and no context", "[]", "null", "{}", "{}"},
      {"nothing under graph true", "[]", "null", R"({"graph":true})", R"({"@graph":[]})"},
      {"a wrapped context reads as the context", R"({"http://ex/a":1})",
       R"({"@context":{"@vocab":"http://ex/"}})", "{}",
       R"({"@context":{"@vocab":"http://ex/"},"a":1})"},
      {"empty objects leave the output context", R"({"http://ex/a":1})",
       R"([{},{"@vocab":"http://ex/"}])", "{}", R"({"@context":{"@vocab":"http://ex/"},"a":1})"},
      {"an empty context writes none", R"({"http://ex/a":1})", "{}", "{}", R"({"http://ex/a":1})"},
      {"skipExpansion takes one object as the one item", R"({"http://ex/a":[{"@value":1}]})",
       kContext, R"({"skipExpansion":true})",
       R"({"@context":{"@vocab":"http://ex/","id":"@id"},"a":1})"},
      {"a lone scalar result is the whole result", R"("plain")", kContext,
       R"({"skipExpansion":true})", R"("plain")"},
      {"the @graph key is compacted", R"([{"http://ex/a":1},{"http://ex/b":2}])",
       R"({"@vocab":"http://ex/","g":"@graph"})", "{}",
       R"({"@context":{"@vocab":"http://ex/","g":"@graph"},"g":[{"a":1},{"b":2}]})"},
      {"base makes node identifiers relative", R"({"@id":"http://x/dir/n","http://ex/a":1})",
       kContext, R"({"base":"http://x/dir/"})",
       R"({"@context":{"@vocab":"http://ex/","id":"@id"},"id":"n","a":1})"},
  };
  // One session serves all rows, so a row must not be affected by the contexts that earlier rows
  // processed.
  Session session;
  for (const ShapeCase& c : cases) {
    auto result =
        quorv::jsonld::compact(parse(c.input), parse(c.context), parse(c.options), session);
    ASSERT_TRUE(result) << c.name << ": " << result.error().display();
    // The expected text is parsed and written again, so its spacing does not matter, but the order
    // of members does: @context has to come first.
    EXPECT_EQ(quorv::json::to_string(*result), quorv::json::to_string(parse(c.expected))) << c.name;
  }
}

// The input array is empty, so no item could raise the error. It can only come from processing the
// context, which therefore happens even when there is nothing to compact.
TEST(CompactOperation, AFailingContextFailsBeforeAnyItem) {
  Session session;
  auto result =
      quorv::jsonld::compact(Json::array(), parse(R"({"@vocab":5})"), Json::object(), session);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().code(), "invalid vocab mapping");
}

TEST(CompactOperation, TheHostFunctionReadsAbsentOptionsAsEmpty) {
  Session session;
  const Json input = parse(R"({"http://ex/a":1})");
  // The host function takes optional options; std::nullopt must give the same result as an empty
  // object.
  auto with_none =
      quorv::jsonld::compact_task_first_engine(input, parse(kContext), std::nullopt, session);
  auto with_empty =
      quorv::jsonld::compact_task_first_engine(input, parse(kContext), Json::object(), session);
  ASSERT_TRUE(with_none);
  ASSERT_TRUE(with_empty);
  EXPECT_EQ(*with_none, *with_empty);

  auto failed = quorv::jsonld::compact_task_first_engine(input, parse(R"({"@vocab":5})"),
                                                         std::nullopt, session);
  ASSERT_FALSE(failed);
  // The host function reports failure as plain text, not as an error object. rfind with position 0
  // tests that the text starts with the prefix.
  EXPECT_EQ(failed.error().rfind("compact failed: ", 0), 0u) << failed.error();
  // The name of the underlying error must survive inside the text, since a caller of this function
  // has nothing else to tell failures apart.
  EXPECT_NE(failed.error().find("jsonld.SyntaxError"), std::string::npos) << failed.error();
}

TEST(CompactOperation, ASecondCallReusesTheProcessedUrlContext) {
  Session session;
  const Json context = Json("https://www.w3.org/2018/credentials/v1");
  const Json input = parse(R"({"@context":"https://www.w3.org/2018/credentials/v1",
      "type":"VerifiableCredential","issuer":"did:example:1"})");
  auto first = quorv::jsonld::compact(input, context, Json::object(), session);
  ASSERT_TRUE(first) << first.error().display();
  // Looked up between the two calls, so that the entry left by the first one can be compared with
  // what is there after the second.
  auto resolved = session.processed_contexts().document("https://www.w3.org/2018/credentials/v1");
  ASSERT_TRUE(resolved.has_value());
  auto second = quorv::jsonld::compact(input, context, Json::object(), session);
  ASSERT_TRUE(second);
  // The resolved document is the one kept from the first call, not a new one.
  auto again = session.processed_contexts().document("https://www.w3.org/2018/credentials/v1");
  ASSERT_TRUE(again.has_value());
  // Compares addresses, not contents: a document resolved anew could have equal contents and would
  // go unnoticed otherwise.
  EXPECT_EQ(again->document.get(), resolved->document.get());
  EXPECT_EQ(*first, *second);
}

TEST(CompactOperation, TypesUnderAScopedPropertyKeepTheirMeaning) {
  // Each compacts with the property's scoped context and re-expands to itself.
  struct Case {
    const char* name;
    const char* input;
    const char* context;
    const char* path;  // JSON pointer to the compacted type
    const char* type;
  };
  // In the first row VC is a term of the outer context, but the null context scoped to vc clears
  // it there. Writing "VC" under vc would lose the meaning, so the full IRI is expected, under
  // @type. In the second row the short type is right, because the term is defined by the context
  // scoped to refreshService.
  const Case cases[] = {
      {"a null scoped context", R"({"@id":"http://ex.org/s","http://ex.org/vc":{
         "@id":"http://ex.org/c","@type":"http://ex.org/VC"}})",
       R"({"VC":"http://ex.org/VC","vc":{"@id":"http://ex.org/vc","@context":null}})", "/vc/@type",
       "http://ex.org/VC"},
      {"a type term of a published property-scoped context",
       R"({"@context":"https://www.w3.org/2018/credentials/v1","id":"http://ex.org/c",
         "type":"VerifiableCredential","refreshService":{"id":"http://ex.org/r",
         "type":"ManualRefreshService2018"}})",
       R"("https://www.w3.org/2018/credentials/v1")", "/refreshService/type",
       "ManualRefreshService2018"},
  };
  Session session;
  for (const Case& c : cases) {
    Json input = parse(c.input);
    auto compacted = quorv::jsonld::compact(input, parse(c.context), Json::object(), session);
    ASSERT_TRUE(compacted) << c.name << ": " << compacted.error().display();
    // The lookup gives a pointer that is null when the path is absent, so it is asserted before it
    // is dereferenced.
    const Json* type = quorv::json::pointer_get(*compacted, c.path);
    ASSERT_TRUE(type) << c.name << ": " << quorv::json::to_string(*compacted);
    EXPECT_EQ(*type, Json(c.type)) << c.name;
    // The type check alone does not show that the chosen term reads back correctly. Expanding both
    // the input and the compacted form does, without requiring the two compact forms to look
    // alike.
    auto expanded = quorv::jsonld::expand(input, Json::object(), session);
    auto again = quorv::jsonld::expand(*compacted, Json::object(), session);
    ASSERT_TRUE(expanded && again) << c.name;
    EXPECT_TRUE(quorv::json::strict_equal(*again, *expanded))
        << c.name << ": " << quorv::json::to_string(*again);
  }
}

TEST(CompactOperation, OwnDocumentsSurviveARoundTrip) {
  Session session;
  for (const char* name : {"credential.jsonld", "presentation-10.jsonld"}) {
    Json document = quorv::test_data::own_json(name);
    auto expanded = quorv::jsonld::expand(document, Json::object(), session);
    ASSERT_TRUE(expanded) << name;
    // Compacts with the document's own context. The comparison is again between expansions, so
    // harmless differences in the compact spelling do not fail the test.
    auto compacted =
        quorv::jsonld::compact(document, document["@context"], Json::object(), session);
    ASSERT_TRUE(compacted) << name << ": " << compacted.error().display();
    auto again = quorv::jsonld::expand(*compacted, Json::object(), session);
    ASSERT_TRUE(again) << name;
    EXPECT_TRUE(quorv::json::strict_equal(*again, *expanded)) << name;
  }
}

TEST(CompactOperation, HostileInputFailsCleanly) {
  Session session;
  // 100,000 levels, given as expanded so that no reader limit stops it first.
  Json element = Json::object();
  element["@value"] = 1;
  // Builds from the inside out: each turn puts the previous element into the array of a new outer
  // object. The element is moved, since a copy would duplicate the whole nest at each level.
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::object();
    outer["http://ex/p"] = Json::array();
    outer["http://ex/p"].push_back(std::move(element));
    element = std::move(outer);
  }
  // The depth has to come back as an ordinary error result instead of exhausting the call stack.
  auto deep =
      quorv::jsonld::compact(element, parse(kContext), parse(R"({"skipExpansion":true})"), session);
  ASSERT_FALSE(deep);
  EXPECT_EQ(deep.error().code(), "recursion limit exceeded");

  // Without expansion nothing wraps the bare "x" into an array of value objects, so compaction
  // itself has to notice the malformed property value.
  auto not_array = quorv::jsonld::compact(parse(R"({"http://ex/p":"x"})"), parse(kContext),
                                          parse(R"({"skipExpansion":true})"), session);
  ASSERT_FALSE(not_array);
  EXPECT_EQ(not_array.error().display(),
            "JSON-LD expansion error; expanded value must be an array.: jsonld.SyntaxError");

  // Expansion drops nodes that hold nothing but an @id, so skipExpansion is what keeps these in
  // the result.
  Json many = Json::array();
  for (int i = 0; i < 200000; ++i) {
    Json node = Json::object();
    node["@id"] = "http://x/" + std::to_string(i);
    many.push_back(std::move(node));
  }
  auto wide =
      quorv::jsonld::compact(many, parse(kContext), parse(R"({"skipExpansion":true})"), session);
  ASSERT_TRUE(wide);
  // Only depth is bounded: 200,000 siblings at one level are accepted, and none of them may be
  // lost.
  EXPECT_EQ((*wide)["@graph"].size(), 200000u);
}

}  // namespace
