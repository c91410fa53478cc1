// toRdf text and canonicalization on the second engine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine_setting.hpp"
#include "json/json.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v2/canonize.hpp"
#include "jsonld/v2/to_rdf.hpp"

namespace quorv::jsonld_v2 {
namespace {

using json::Json;

// Returns null after a failed parse, so a bad test input shows up as a failed expectation and does
// not dereference an empty result.
Json parse_input(const std::string& text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.ok()) << text;
  return v.ok() ? *v : Json();
}

// Folds success and failure into one string, so tests can compare either with a plain equality. An
// error is recognised by its "error: " start, which no statement has.
std::string to_rdf(const std::string& doc, const std::string& options = "{}") {
  auto r = to_rdf_v2(parse_input(doc), parse_input(options), CallerContexts{});
  if (!r) return "error: " + r.error().message;
  return *r;
}

const std::string kP = "http://example.org/p";

TEST(ToRdfV2, StatementText) {
  struct Case {
    const char* name;
    std::string doc;
    std::string options;
    std::string expected;
  };
  // Blank labels are numbered from _:b0 in the order they first appear, whatever the input called
  // them: in "a blank label shared", _:x becomes _:b0 and _:y becomes _:b1. A nested node's
  // statements follow directly after the statement that points to it, and a named graph comes
  // after the default graph. The whole text is compared, so a change in order or numbering fails
  // here even when the RDF means the same.
  const Case cases[] = {
      {"nothing", "{}", "{}", ""},
      {"one statement", R"({"@id":"http://example.org/s","http://example.org/p":"x"})", "{}",
       "<http://example.org/s> <" + kP + "> \"x\" .\n"},
      {"nodes without id, then a list",
       R"([{"http://example.org/p":"a"},{"http://example.org/p":{"@list":["c"]}}])", "{}",
       "_:b0 <" + kP + "> \"a\" .\n_:b1 <" + kP +
           "> _:b2 .\n_:b2 <http://www.w3.org/1999/02/22-rdf-syntax-ns#first> \"c\" .\n"
           "_:b2 <http://www.w3.org/1999/02/22-rdf-syntax-ns#rest> "
           "<http://www.w3.org/1999/02/22-rdf-syntax-ns#nil> .\n"},
      {"a blank label shared", R"([{"@id":"_:x","http://example.org/p":{"@id":"_:y"}},
          {"@id":"_:y","http://example.org/p":{"@id":"_:x"}}])",
       "{}", "_:b0 <" + kP + "> _:b1 .\n_:b1 <" + kP + "> _:b0 .\n"},
      {"repeats kept", R"({"@id":"http://example.org/s","http://example.org/p":[
          {"@id":"http://example.org/o","http://example.org/p":"v"},
          {"@id":"http://example.org/o","http://example.org/p":"v"}]})",
       "{}",
       "<http://example.org/s> <" + kP + "> <http://example.org/o> .\n<http://example.org/o> <" +
           kP + "> \"v\" .\n<http://example.org/s> <" + kP +
           "> <http://example.org/o> .\n<http://example.org/o> <" + kP + "> \"v\" .\n"},
      {"tab raw, newline escaped",
       "{\"@id\":\"http://example.org/s\",\"http://example.org/p\":\"a\\tb\\nc\"}", "{}",
       "<http://example.org/s> <" + kP + "> \"a\tb\\nc\" .\n"},
      {"xsd:string has no datatype",
       R"({"@id":"http://example.org/s","http://example.org/p":{"@value":"x","@type":"http://www.w3.org/2001/XMLSchema#string"}})",
       "{}", "<http://example.org/s> <" + kP + "> \"x\" .\n"},
      {"i18n datatype lower-cases the language",
       R"({"@id":"http://example.org/s","http://example.org/p":{"@value":"x","@language":"en-US","@direction":"rtl"}})",
       R"({"rdfDirection":"i18n-datatype"})",
       "<http://example.org/s> <" + kP + "> \"x\"^^<https://www.w3.org/ns/i18n#en-us_rtl> .\n"},
      {"compound literal with its language",
       R"({"@id":"http://example.org/s","http://example.org/p":{"@value":"x","@language":"en","@direction":"ltr"}})",
       R"({"rdfDirection":"compound-literal"})",
       "<http://example.org/s> <" + kP +
           "> _:b0 .\n"
           "_:b0 <http://www.w3.org/1999/02/22-rdf-syntax-ns#value> \"x\" .\n"
           "_:b0 <http://www.w3.org/1999/02/22-rdf-syntax-ns#language> \"en\" .\n"
           "_:b0 <http://www.w3.org/1999/02/22-rdf-syntax-ns#direction> \"ltr\" .\n"},
      {"direction dropped without the option",
       R"({"@id":"http://example.org/s","http://example.org/p":{"@value":"x","@language":"en","@direction":"ltr"}})",
       "{}", "<http://example.org/s> <" + kP + "> \"x\"@en .\n"},
      {"named graph last, under the node's id",
       R"({"@id":"http://example.org/g","http://example.org/p":"a","@graph":{"@id":"http://example.org/s","http://example.org/p":"b"}})",
       "{}",
       "<http://example.org/g> <" + kP + "> \"a\" .\n<http://example.org/s> <" + kP +
           "> \"b\" <http://example.org/g> .\n"},
      {"blank predicate written as a label",
       R"({"@context":{"p":"_:q"},"@id":"http://example.org/s","p":"x"})",
       R"({"produceGeneralizedRdf":true})", "<http://example.org/s> _:b0 \"x\" .\n"},
      {"blank predicate dropped by default",
       R"({"@context":{"p":"_:q"},"@id":"http://example.org/s","p":"x"})", "{}", ""},
  };
  // The case name is streamed because the expected texts look alike in a failure report.
  for (const auto& c : cases) EXPECT_EQ(to_rdf(c.doc, c.options), c.expected) << c.name;
}

TEST(ToRdfV2, NestedListsInOrder) {
  std::string rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
  // An inner list is written out in full before the outer list goes on. _:b0 holds 1 and points to
  // _:b1; the first of _:b1 is _:b2, the inner list; _:b2 is then closed with nil, and only after
  // that comes the rest of _:b1.
  EXPECT_EQ(
      to_rdf(
          R"({"@id":"http://example.org/s","http://example.org/p":{"@list":[1,{"@list":[2]}]}})"),
      "<http://example.org/s> <" + kP +
          "> _:b0 .\n"
          "_:b0 <" +
          rdf +
          "first> \"1\"^^<http://www.w3.org/2001/XMLSchema#integer> .\n"
          "_:b0 <" +
          rdf +
          "rest> _:b1 .\n"
          "_:b1 <" +
          rdf +
          "first> _:b2 .\n"
          "_:b2 <" +
          rdf +
          "first> \"2\"^^<http://www.w3.org/2001/XMLSchema#integer> .\n"
          "_:b2 <" +
          rdf + "rest> <" + rdf +
          "nil> .\n"
          "_:b1 <" +
          rdf + "rest> <" + rdf + "nil> .\n");
}

TEST(ToRdfV2, NumbersAndJsonLiterals) {
  const std::string xsd = "http://www.w3.org/2001/XMLSchema#";
  struct Case {
    const char* value;
    std::string object;
  };
  // A whole number below 1e21 is written as an integer, so 5.0 gives "5" and 1e20 gives all 21
  // digits, while 1e21 switches to the double form. Doubles have one digit before the point and at
  // least one after it, as in 1.5E0. They keep at most fifteen decimals: 0.30000000000000004 is
  // 3.0000000000000004E-1, whose final 4 is the sixteenth decimal, so 3.0E-1 is left. An explicit
  // datatype of double overrides the integer form. JSON literals come out with sorted keys, and
  // 1.0 inside them becomes 1.
  const Case cases[] = {
      {"5", "\"5\"^^<" + xsd + "integer>"},
      {"5.0", "\"5\"^^<" + xsd + "integer>"},
      {"-0", "\"0\"^^<" + xsd + "integer>"},
      {"1.5", "\"1.5E0\"^^<" + xsd + "double>"},
      {"1e21", "\"1.0E21\"^^<" + xsd + "double>"},
      {"1e20", "\"100000000000000000000\"^^<" + xsd + "integer>"},
      // The JSON value holds digits beyond 2^64 as a double: its exact integer.
      {"123456789012345678901", "\"123456789012345683968\"^^<" + xsd + "integer>"},
      {"0.30000000000000004", "\"3.0E-1\"^^<" + xsd + "double>"},
      {R"({"@value":5,"@type":"http://www.w3.org/2001/XMLSchema#double"})",
       "\"5.0E0\"^^<" + xsd + "double>"},
      {R"({"@value":1.5,"@type":"http://example.org/T"})", "\"1.5E0\"^^<http://example.org/T>"},
      {R"({"@value":{"b":1,"a":[1.0,"x"]},"@type":"@json"})",
       "\"{\\\"a\\\":[1,\\\"x\\\"],\\\"b\\\":1}\"^^<http://www.w3.org/1999/02/"
       "22-rdf-syntax-ns#JSON>"},
  };
  for (const auto& c : cases) {
    // The value is spliced in as raw JSON, which lets a case be a bare number or a whole value
    // object.
    std::string doc =
        std::string(R"({"@id":"http://example.org/s","http://example.org/p":)") + c.value + "}";
    EXPECT_EQ(to_rdf(doc), "<http://example.org/s> <" + kP + "> " + c.object + " .\n") << c.value;
  }
}

TEST(ToRdfV2, Failures) {
  // The option is checked even though an empty document has no literal that could use it.
  EXPECT_EQ(to_rdf("{}", R"({"rdfDirection":"ltr"})"), "error: unknown rdfDirection: ltr");
  // This message arrives bare, while the missing document below arrives with a prefix from each
  // layer it passed through. Callers that match on text depend on both forms.
  EXPECT_EQ(to_rdf(R"({"@context":"urn:vantrel:input"})"), "error: recursive context inclusion");
  EXPECT_EQ(to_rdf(R"({"@context":"http://example.org/missing"})"),
            "error: to_rdf: Expansion failed: Expansion failed: Context processing failed: "
            "loading document "
            "`http://example.org/missing` failed: document not found");
  // Nested lists are refused only under the 1.0 processing mode; NestedListsInOrder converts the
  // same shape with default options.
  EXPECT_EQ(to_rdf(R"({"http://example.org/p":{"@list":[{"@list":[1]}]}})",
                   R"({"processingMode":"json-ld-1.0"})"),
            "error: list of lists");
}

// Same folding of result and error into one string as to_rdf above.
std::string canonize(const std::string& doc, const std::string& options = "{}") {
  auto r = canonize_v2(parse_input(doc), parse_input(options), CallerContexts{});
  if (!r) return "error: " + r.error().message;
  return *r;
}

TEST(CanonizeV2, EachStatementOnceAndLabelsFree) {
  // The same node with the same value is listed twice. The toRdf text would keep the repeats, as
  // its "repeats kept" case shows, but a canonical dataset is a set, so two statements remain of
  // four.
  const std::string twice = R"({"@id":"http://example.org/s","http://example.org/p":[
      {"@id":"_:o","http://example.org/p":"v"},{"@id":"_:o","http://example.org/p":"v"}]})";
  EXPECT_EQ(canonize(twice),
            "<http://example.org/s> <" + kP + "> _:c14n0 .\n_:c14n0 <" + kP + "> \"v\" .\n");
  // Two documents that differ only in their blank labels must give identical text; otherwise a
  // signature over it would depend on arbitrary names.
  EXPECT_EQ(canonize(R"({"@id":"_:x","http://example.org/p":{"@id":"_:y"}})"),
            canonize(R"({"@id":"_:other","http://example.org/p":{"@id":"_:y2"}})"));
  EXPECT_EQ(canonize("{}"), "");
  // Null options stand for the defaults, and the older name URDNA2015 selects the same algorithm.
  EXPECT_EQ(canonize(twice, "null"), canonize(twice, R"({"algorithm":"URDNA2015"})"));
}

TEST(CanonizeV2, Failures) {
  // Algorithm names are case-sensitive: "RDFC-1.0" is accepted in the last part of
  // FirstEngineCanonizeRoutesByTheSwitch, the lower-case form is not.
  EXPECT_EQ(canonize("{}", R"({"algorithm":"rdfc-1.0"})"),
            "error: rdfc-1.0 canonize: Invalid RDF Dataset Canonicalization algorithm: rdfc-1.0: "
            "jsonld.InvalidCanonicalizationAlgorithm");
  // A blank-node predicate is refused, never written as the IRI <_:b0>.
  EXPECT_EQ(canonize(R"({"@context":{"p":"_:q"},"@id":"http://example.org/s","p":"x"})",
                     R"({"produceGeneralizedRdf":true})"),
            "error: rdfc-1.0 canonize: jsonld.CanonizeError: Invalid predicate type");
  // The base is checked up front, so it fails even for a document with no IRI to resolve.
  EXPECT_EQ(canonize("{}", R"({"base":"relative/path"})"),
            "error: invalid base IRI relative/path: InvalidIri(\"relative/path\")");
}

// The front's canonize (the proof suites' road) hands JSON-LD input to this
// engine while the switch is on; its failures read "<text>: canonize_v2".
TEST(CanonizeV2, FirstEngineCanonizeRoutesByTheSwitch) {
  // An unknown algorithm fails in both engines, but each words it differently, so the error text
  // reveals which engine ran.
  const Json bad = parse_input(R"({"algorithm":"x","format":"application/n-quads"})");
  const Json doc = parse_input(R"({"@id":"http://example.org/s","http://example.org/p":"x"})");
  // A null setting means the switch is unset, which selects the second engine; "0" selects the
  // first.
  struct Case {
    const char* setting;
    std::string display;
  };
  const Case cases[] = {
      {nullptr,
       "rdfc-1.0 canonize: Invalid RDF Dataset Canonicalization algorithm: x: "
       "jsonld.InvalidCanonicalizationAlgorithm: canonize_v2"},
      {"0",
       "Invalid RDF Dataset Canonicalization algorithm: x: "
       "jsonld.InvalidCanonicalizationAlgorithm"},
  };
  for (const auto& c : cases) {
    test_env::EngineSetting engine(c.setting);
    jsonld::Session session;
    auto out = jsonld::operations::canonize(doc, jsonld::read_jsonld_options(bad), session);
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.error().display(), c.display) << (c.setting ? c.setting : "unset");
  }
  // N-Quads input always goes to the first engine.
  test_env::EngineSetting engine(nullptr);
  jsonld::Session session;
  Json nq = parse_input(R"({"algorithm":"RDFC-1.0","format":"application/n-quads",
                      "inputFormat":"application/n-quads"})");
  // N-Quads input is passed as one JSON string, not as a document, and its blank label is still
  // renamed to the canonical _:c14n0.
  EXPECT_EQ(*jsonld::operations::canonize(Json("_:a <http://e/p> \"x\" .\n"),
                                          jsonld::read_jsonld_options(nq), session),
            "_:c14n0 <http://e/p> \"x\" .\n");
}

TEST(ToRdfV2, HostileInput) {
  // 100,000 values of one property: linear work (a quadratic walk would not end).
  std::string many = R"({"@id":"http://example.org/s","http://example.org/p":[)";
  // The values run from 0 to 999 and start over, so there are 100,000 entries but only 1000
  // different ones.
  for (int i = 0; i < 100000; ++i) {
    if (i) many += ',';
    many += std::to_string(i % 1000);
  }
  many += "]}";
  auto quads = to_rdf_quads_v2(parse_input(many), Json::object(), preloaded_documents());
  ASSERT_TRUE(quads.ok()) << quads.error().message;
  // The quads hold each distinct statement once, unlike the toRdf text, which keeps repeats.
  EXPECT_EQ(quads->size(), 1000u);

  // Nesting deeper than the engine allows fails cleanly.
  Json nested = Json::array();
  // Arrays add no node or property of their own, so this tests the depth limit on pure JSON
  // nesting; the loop after it nests nodes through a property.
  for (int i = 0; i < 300; ++i) nested = Json::array({nested});
  EXPECT_EQ(to_rdf_v2(nested, Json::object(), CallerContexts{}).error().message,
            "to_rdf: Expansion failed: Expansion failed: Recursion limit exceeded");
  EXPECT_FALSE(canonize_v2(nested, Json::object(), CallerContexts{}).ok());
  Json objects = Json::object();
  for (int i = 0; i < 300; ++i) {
    Json outer = Json::object();
    // The document so far is moved into a new outer object, which then takes its place, so each
    // round adds one level without copying the tree.
    outer["http://example.org/p"] = std::move(objects);
    objects = std::move(outer);
  }
  EXPECT_FALSE(canonize_v2(objects, Json::object(), CallerContexts{}).ok());
}

TEST(ToRdfV2, DeepButAcceptedInput) {
  // Nesting the expansion accepts: every walk below it stays within bounds.
  Json doc = Json::object();
  for (int i = 0; i < 200; ++i) {
    Json outer = Json::object();
    outer["http://example.org/p"] = std::move(doc);
    doc = std::move(outer);
  }
  auto quads = to_rdf_quads_v2(doc, Json::object(), preloaded_documents());
  ASSERT_TRUE(quads.ok()) << quads.error().message;
  // Every level contributes one statement from its blank node to the next one inside, down to the
  // empty innermost object: 200 levels, 200 statements.
  EXPECT_EQ(quads->size(), 200u);
  // The statements form one long chain of blank nodes, so canonical labelling also has to cope
  // with that depth.
  EXPECT_TRUE(canonize_v2(doc, Json::object(), CallerContexts{}).ok());
}

}  // namespace
}  // namespace quorv::jsonld_v2
