/*
 * Turns JSON into quads and terms and checks both the results and the exact error texts. Small
 * helpers assemble the JSON of one quad around a varying object term, so a case shows just the
 * part under test. The last test goes the other way first, from a dataset to JSON, and then reads
 * that back to the same dataset.
 */
#include "rdf/json_form.hpp"

#include <gtest/gtest.h>

namespace quorv::rdf {
namespace {

using json::Json;

const char* kNamed = R"({"termType":"NamedNode","value":"urn:ex:s"})";
const char* kDefault = R"({"termType":"DefaultGraph","value":""})";

// Both arguments are pasted in as raw JSON. A non-empty extra must bring its own leading comma, as
// it follows the graph member directly.
std::string quad_obj(const std::string& object, const std::string& extra = "") {
  return std::string(R"({"subject":)") + kNamed + R"(,"predicate":)" + kNamed + R"(,"object":)" +
         object + R"(,"graph":)" + kDefault + extra + "}";
}

// The parse result is dereferenced unchecked, so the text must be well-formed JSON; the errors
// compared here concern its shape.
std::string read_error(const std::string& text) {
  auto r = quads_from_json(*json::parse(text));
  return r.ok() ? "ok" : r.error().message;
}

TEST(QuadsFromJson, Errors) {
  struct Case {
    std::string in;
    const char* err;
  };
  // The order of checks shows in the messages. An unknown termType "Foo" without a value is
  // reported as a missing value, because the fields are gathered before the kind is looked at. A
  // datatype is checked even on a NamedNode, which has no use for it, and a null language is a
  // type error, not the same as leaving it out.
  const Case cases[] = {
      {"{}", "invalid type: map, expected a sequence"},
      {"[5]", "invalid type: integer `5`, expected struct Quad"},
      {"[\"x\"]", "invalid type: string \"x\", expected struct Quad"},
      {std::string("[{\"subject\":") + kNamed + "}]", "missing field `predicate`"},
      {std::string("[{\"subject\":") + kNamed + ",\"predicate\":" + kNamed +
           ",\"object\":" + kNamed + "}]",
       "missing field `graph`"},
      {std::string("[[") + kNamed + "," + kNamed + "," + kNamed + "]]",
       "invalid length 3, expected struct Quad with 4 elements"},
      {std::string("[[") + kNamed + "," + kNamed + "," + kNamed + "," + kDefault + ",5]]",
       "invalid length 5, expected fewer elements in array"},
      {"[" + quad_obj("null") + "]", "invalid type: null, expected a Term"},
      {"[" + quad_obj(R"({"termType":"DefaultGraph"})") + "]", "missing field `value`"},
      {"[" + quad_obj(R"({"termType":"Foo"})") + "]", "missing field `value`"},
      {"[" + quad_obj(R"({"value":"x"})") + "]", "missing field `termType`"},
      {"[" + quad_obj(R"({"termType":"Literal","value":"x"})") + "]", "missing field `datatype`"},
      {"[" +
           quad_obj(
               std::string(R"({"termType":"Literal","value":"x","language":null,"datatype":)") +
               kNamed + "}") +
           "]",
       "invalid type: null, expected a string"},
      {"[" + quad_obj(R"({"termType":"namedNode","value":"x"})") + "]",
       "unknown variant `namedNode`, expected one of `NamedNode`, `BlankNode`, `Literal`, "
       "`DefaultGraph`"},
      {"[" + quad_obj(R"({"termType":"NamedNode","value":"x","datatype":5})") + "]",
       "invalid type: integer `5`, expected a Term"},
      {"[" + quad_obj(R"({"termType":"NamedNode","value":1.5})") + "]",
       "invalid type: floating point `1.5`, expected a string"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_error(c.in), c.err) << c.in;
}

TEST(QuadsFromJson, ReadsBothFormsAndKeepsDuplicates) {
  // One quad in object form, with a label "_:b0" and an unknown member, must equal the array form
  // with the label "b0". The array gives subject, predicate, object and graph in that order.
  std::string q = quad_obj(R"({"termType":"BlankNode","value":"_:b0"})", R"(,"extra":{"x":[1]})");
  std::string arr = std::string("[") + kNamed + "," + kNamed +
                    R"(,{"termType":"BlankNode","value":"b0"},)" + kDefault + "]";
  auto r = quads_from_json(*json::parse("[" + q + "," + q + "," + arr + "]"));
  ASSERT_TRUE(r.ok()) << r.error().message;
  // Repeats survive here, unlike in the N-Quads reader, which drops them.
  ASSERT_EQ(r->size(), 3u);
  EXPECT_EQ((*r)[0], (*r)[1]);
  EXPECT_EQ((*r)[0], (*r)[2]);
  EXPECT_EQ((*r)[0].object.value, "b0");
  EXPECT_TRUE(quads_from_json(Json::array())->empty());
}

TEST(TermFromJson, LabelsLanguagesAndDatatypes) {
  auto blank = [](const char* v) {
    return term_from_json(Json{{"termType", "BlankNode"}, {"value", v}})->value;
  };
  EXPECT_EQ(blank("_:"), "");
  // Just one "_:" is taken off, so a label that itself starts with "_:" keeps the second.
  EXPECT_EQ(blank("_:_:x"), "_:x");
  // A language inside the datatype object is dropped with it.
  auto lit = term_from_json(*json::parse(
      R"({"termType":"Literal","value":"chat","datatype":{"termType":"NamedNode","value":"http://www.w3.org/1999/02/22-rdf-syntax-ns#langString","language":"fr"}})"));
  ASSERT_TRUE(lit.ok());
  EXPECT_FALSE(lit->has_language);
  // A language beside the datatype is kept, but does not turn the datatype into rdf:langString.
  auto both = term_from_json(*json::parse(
      R"({"termType":"Literal","value":"x","language":"en","datatype":{"termType":"NamedNode","value":"http://www.w3.org/2001/XMLSchema#string"}})"));
  EXPECT_TRUE(both->has_language);
  EXPECT_EQ(both->datatype, iri::kXsdString);
  // A default graph keeps the value it was given, and then differs from the library's own.
  auto dg = term_from_json(Json{{"termType", "DefaultGraph"}, {"value", "x"}});
  EXPECT_NE(*dg, Term::default_graph());
}

TEST(TermJson, WritesAndReadsBack) {
  Dataset d = {{Term::blank("b1"), Term::named("urn:ex:p"), Term::lang_literal("chat", "fr-CA"),
                Term::named("urn:ex:g")},
               {Term::named("urn:ex:s"), Term::named("urn:ex:p"),
                Term::literal("1", std::string(iri::kXsdInteger)), Term::default_graph()}};
  Json j = dataset_to_json(d);
  // Writing puts "_:" before the stored label "b1" and reading takes it off again; the comparison
  // below depends on the two matching.
  EXPECT_EQ(j[0]["subject"]["value"], "_:b1");
  EXPECT_EQ(j[0]["object"]["language"], "fr-CA");
  auto back = quads_from_json(j);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, d);
}

}  // namespace
}  // namespace quorv::rdf
