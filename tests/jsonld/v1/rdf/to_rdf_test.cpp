/*
 * Checks how expanded JSON-LD becomes RDF statements, mostly by comparing N-Quads text. A test
 * hands a document and options as JSON text to nquads, which converts them and writes the quads
 * unsorted, so an expected string fixes the order of emission and the blank-node numbers as well
 * as the terms. object_of builds on that for a single value and keeps just the object term. The
 * walk-error and output-format tests call the conversion directly, because they look at error
 * details or at the value given back for a requested format.
 */
#include "jsonld/v1/rdf/to_rdf.hpp"

#include <gtest/gtest.h>

#include "jsonld/v1/operations/to_rdf.hpp"
#include "rdf/nquads/writer.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;
using rdf::Dataset;

// Both arguments must be valid JSON, since the parse results are dereferenced directly. A failed
// conversion comes back as text starting with "error: ", so tests compare failures and statements
// in the same way, and a document whose statements are all dropped gives "".
std::string nquads(const std::string& expanded, const std::string& options = "{}") {
  auto r = expanded_to_dataset(*json::parse(expanded), *json::parse(options));
  if (!r.ok()) return "error: " + r.error().display();
  std::string out;
  for (const auto& q : *r) rdf::nquads::append_quad(out, q);  // emission order
  return out;
}

// The value becomes the sole entry of urn:p on urn:s. Error text passes through unchanged, and
// output that does not open with that subject and predicate comes back behind "no statement: ", so
// the mismatch is readable in the failure message.
std::string object_of(const std::string& value, const std::string& options = "{}") {
  std::string line = nquads(R"([{"@id":"urn:s","urn:p":[)" + value + "]}]", options);
  if (line.rfind("error: ", 0) == 0) return line;
  const std::string head = "<urn:s> <urn:p> ";
  if (line.rfind(head, 0) != 0) return "no statement: " + line;
  // Removes the 16 characters of head and the 3 of " .\n". A line holding the literal "x" has 22
  // characters, so 22 - 16 - 3 = 3 remain: the x and its two quotes. This relies on the value
  // giving a single statement.
  return line.substr(head.size(), line.size() - head.size() - 3);
}

TEST(ToRdf, Literals) {
  const std::string xsd = "^^<http://www.w3.org/2001/XMLSchema#";
  struct Case {
    const char* value;
    std::string object;
  };
  // The number's value, not its spelling, picks the default datatype: 5.0 is written as integer 5,
  // and 1e20 is still an integer while 1e21 turns into a double. An explicit xsd:double forces the
  // exponent form, so 5 becomes 5.0E0, with at most 15 fraction digits. A string value such as
  // "2.50" keeps its text whatever its datatype.
  const Case cases[] = {
      {R"({"@value":5})", "\"5\"" + xsd + "integer>"},
      {R"({"@value":5.0})", "\"5\"" + xsd + "integer>"},
      {R"({"@value":-7})", "\"-7\"" + xsd + "integer>"},
      {R"({"@value":1e20})", "\"100000000000000000000\"" + xsd + "integer>"},
      {R"({"@value":12345678901234567890})", "\"12345678901234567890\"" + xsd + "integer>"},
      {R"({"@value":9223372036854775807})", "\"9223372036854775807\"" + xsd + "integer>"},
      {R"({"@value":5,"@type":"http://www.w3.org/2001/XMLSchema#double"})",
       "\"5.0E0\"" + xsd + "double>"},
      {R"({"@value":1.5})", "\"1.5E0\"" + xsd + "double>"},
      {R"({"@value":1e21})", "\"1.0E21\"" + xsd + "double>"},
      {R"({"@value":0.1})", "\"1.0E-1\"" + xsd + "double>"},
      {R"({"@value":123456.789})", "\"1.23456789E5\"" + xsd + "double>"},
      {R"({"@value":1.2345678901234567})", "\"1.234567890123457E0\"" + xsd + "double>"},
      {R"({"@value":-2.5e-7})", "\"-2.5E-7\"" + xsd + "double>"},
      {R"({"@value":1.5,"@type":"urn:ex:dt"})", "\"1.5E0\"^^<urn:ex:dt>"},
      {R"({"@value":"2.50","@type":"http://www.w3.org/2001/XMLSchema#double"})",
       "\"2.50\"" + xsd + "double>"},
      {R"({"@value":true})", "\"true\"" + xsd + "boolean>"},
      {R"({"@value":false,"@type":"urn:ex:b"})", "\"false\"^^<urn:ex:b>"},
      {R"({"@value":"chat","@language":"fr-CA"})", "\"chat\"@fr-CA"},
      {R"({"@value":"x"})", "\"x\""},
      {R"({"@value":{"b":1,"a":[true,null]},"@type":"@json"})",
       "\"{\\\"a\\\":[true,null],\\\"b\\\":1}\"^^<http://www.w3.org/1999/02/"
       "22-rdf-syntax-ns#JSON>"},
      {R"({"@id":"urn:o"})", "<urn:o>"},
      {R"({"@id":"_:o"})", "_:b0"},
      {R"({"@list":[]})", "<http://www.w3.org/1999/02/22-rdf-syntax-ns#nil>"},
  };
  for (const auto& c : cases) EXPECT_EQ(object_of(c.value), c.object) << c.value;
  // A relative object, a relative datatype and a malformed language tag each drop the statement
  // without an error. nquads is used here because object_of would turn the empty output into "no
  // statement: ".
  for (const char* dropped : {R"({"@id":"rel"})", R"({"@value":"x","@type":"rel"})",
                              R"({"@value":"x","@language":"not a tag"})"}) {
    EXPECT_EQ(nquads(std::string(R"([{"@id":"urn:s","urn:p":[)") + dropped + "]}]"), "") << dropped;
  }
}

TEST(ToRdf, Directions) {
  const char* v = R"({"@value":"x","@language":"en-US","@direction":"rtl"})";
  // The language is lowercased inside the datatype IRI, en-US giving en-us. A value without a
  // language leaves that place empty, as in "#_ltr" below.
  EXPECT_EQ(object_of(v, R"({"rdfDirection":"i18n-datatype"})"),
            "\"x\"^^<https://www.w3.org/ns/i18n#en-us_rtl>");
  EXPECT_EQ(
      object_of(R"({"@value":"x","@direction":"ltr"})", R"({"rdfDirection":"i18n-datatype"})"),
      "\"x\"^^<https://www.w3.org/ns/i18n#_ltr>");
  // Without rdfDirection the direction is lost and the language keeps its case. An option that is
  // not a string, such as true, acts as if it were absent, while an unknown string is an error and
  // the match is case-sensitive.
  EXPECT_EQ(object_of(v), "\"x\"@en-US");
  EXPECT_EQ(object_of(v, R"({"rdfDirection":true})"), "\"x\"@en-US");
  EXPECT_EQ(object_of(v, R"({"rdfDirection":"I18N-DATATYPE"})"),
            "error: Unknown rdfDirection value: I18N-DATATYPE: jsonld.InvalidRdfDirection");
  // The three statements describing the compound literal come out before the one that refers to
  // its blank node.
  EXPECT_EQ(nquads(std::string(R"([{"@id":"urn:s","urn:p":[)") + v + "]}]",
                   R"({"rdfDirection":"compound-literal"})"),
            "_:b0 <http://www.w3.org/1999/02/22-rdf-syntax-ns#value> \"x\" .\n"
            "_:b0 <http://www.w3.org/1999/02/22-rdf-syntax-ns#language> \"en-us\" .\n"
            "_:b0 <http://www.w3.org/1999/02/22-rdf-syntax-ns#direction> \"rtl\" .\n"
            "<urn:s> <urn:p> _:b0 .\n");
}

TEST(ToRdf, OrderListsAndGraphs) {
  // Nested list numbering continues the node map's issuer.
  EXPECT_EQ(
      nquads(R"([{"@id":"_:s","urn:p":[{"@list":[{"@value":1},{"@list":[{"@value":"x"}]}]}]}])"),
      "_:b1 <http://www.w3.org/1999/02/22-rdf-syntax-ns#first> "
      "\"1\"^^<http://www.w3.org/2001/XMLSchema#integer> .\n"
      "_:b1 <http://www.w3.org/1999/02/22-rdf-syntax-ns#rest> _:b2 .\n"
      "_:b3 <http://www.w3.org/1999/02/22-rdf-syntax-ns#first> \"x\" .\n"
      "_:b3 <http://www.w3.org/1999/02/22-rdf-syntax-ns#rest> "
      "<http://www.w3.org/1999/02/22-rdf-syntax-ns#nil> .\n"
      "_:b2 <http://www.w3.org/1999/02/22-rdf-syntax-ns#first> _:b3 .\n"
      "_:b2 <http://www.w3.org/1999/02/22-rdf-syntax-ns#rest> "
      "<http://www.w3.org/1999/02/22-rdf-syntax-ns#nil> .\n"
      "_:b0 <urn:p> _:b1 .\n");
  // Blank labels are renumbered in the order met: _:t takes b0, the property _:bp takes b1
  // although its statement is dropped, and _:z takes b2. Subjects then come out sorted by the new
  // name, so _:b2 precedes urn:b. The relative type and the relative subject give nothing.
  EXPECT_EQ(
      nquads(
          R"([{"@id":"urn:b","@type":["urn:T","_:t","rel"],"urn:p":[{"@id":"urn:o"}],"_:bp":[{"@id":"urn:o"}],
                      "@index":"i"},{"@id":"_:z","urn:p":[{"@value":"x"}]},{"@id":"x","urn:p":[{"@value":"y"}]}])"),
      "_:b2 <urn:p> \"x\" .\n"
      "<urn:b> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <urn:T> .\n"
      "<urn:b> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> _:b0 .\n"
      "<urn:b> <urn:p> <urn:o> .\n");
  // Generalized RDF keeps a blank-node predicate. The option must be the boolean true, as the
  // string "true" in the next check leaves the statement dropped.
  EXPECT_EQ(
      nquads(R"([{"@id":"urn:s","_:bp":[{"@id":"urn:o"}]}])", R"({"produceGeneralizedRdf":true})"),
      "<urn:s> _:b0 <urn:o> .\n");
  EXPECT_EQ(nquads(R"([{"@id":"urn:s","_:bp":[{"@id":"urn:o"}]}])",
                   R"({"produceGeneralizedRdf":"true"})"),
            "");
  // Graphs come out sorted by their relabelled names, so _:b0 precedes urn:g, and the graph with a
  // relative name is dropped whole.
  EXPECT_EQ(nquads(R"([{"@id":"urn:g","@graph":[{"@id":"urn:s","urn:p":[{"@id":"urn:o"}]}]},
                      {"@id":"_:g","@graph":[{"@id":"urn:s","urn:p":[{"@id":"urn:o"}]}]},
                      {"@id":"rel","@graph":[{"@id":"urn:s","urn:p":[{"@id":"urn:o"}]}]}])"),
            "<urn:s> <urn:p> <urn:o> _:b0 .\n<urn:s> <urn:p> <urn:o> <urn:g> .\n");
}

// Repeated values are dropped as the JSON node map drops them, whether the
// property is scanned (few values) or indexed (many); the first stays first.
TEST(ToRdf, RepeatedValuesKeepFirstPlace) {
  // Each i adds four different values, so the sizes tried are 12 and 160 distinct values before
  // repetition.
  for (int distinct : {3, 40}) {
    std::string items, expected;
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < distinct; ++i) {
        const std::string n = std::to_string(i);
        items += R"({"@id":"urn:o)" + n + R"("},{"@value":"v)" + n + R"(","@language":"en"},)";
        // The typed and the plain number do not count as repeats of each other. For i = 2, the
        // value 2 with urn:t and the untyped 2.0 both survive, the latter written as integer 2.
        items += R"({"@value":)" + n + R"(,"@type":"urn:t"},{"@value":)" + n + ".0},";
        // The second round repeats the input only; the expected text stays that of the first
        // round, which is how dropped repeats are detected.
        if (round == 1) continue;
        expected += "<urn:s> <urn:p> <urn:o" + n + "> .\n";
        expected += "<urn:s> <urn:p> \"v" + n + "\"@en .\n";
        expected += "<urn:s> <urn:p> \"" + n + "\"^^<urn:t> .\n";
        expected += "<urn:s> <urn:p> \"" + n + "\"^^<http://www.w3.org/2001/XMLSchema#integer> .\n";
      }
    }
    // Lists are not merged even when equal, so two empty lists give the nil statement twice. Items
    // already end in a comma, which this piece relies on.
    items += R"({"@list":[]},{"@list":[]})";
    expected += "<urn:s> <urn:p> <http://www.w3.org/1999/02/22-rdf-syntax-ns#nil> .\n";
    expected += "<urn:s> <urn:p> <http://www.w3.org/1999/02/22-rdf-syntax-ns#nil> .\n";
    EXPECT_EQ(nquads(R"([{"@id":"urn:s","urn:p":[)" + items + "]}]"), expected) << distinct;
  }
  // Types: a blank one relabelled once, then found again.
  EXPECT_EQ(nquads(R"([{"@id":"urn:s","@type":["_:t","urn:T","_:t","urn:T"]}])"),
            "<urn:s> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> _:b0 .\n"
            "<urn:s> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <urn:T> .\n");
}

TEST(ToRdf, ListValuesTakeRelabelledTypes) {
  // Inside a list a value's blank-node datatype is relabelled with the rest.
  EXPECT_EQ(nquads(R"([{"@id":"urn:s","urn:p":[{"@list":[{"@value":"x","@type":"_:t"}]}]}])"),
            "_:b1 <http://www.w3.org/1999/02/22-rdf-syntax-ns#first> \"x\"^^<_:b0> .\n"
            "_:b1 <http://www.w3.org/1999/02/22-rdf-syntax-ns#rest> "
            "<http://www.w3.org/1999/02/22-rdf-syntax-ns#nil> .\n"
            "<urn:s> <urn:p> _:b1 .\n");
}

TEST(ToRdf, WalkErrors) {
  // Two nodes with one @id but different @index values cannot be merged, and the conversion stops
  // at the second.
  const Json doc = *json::parse(
      R"([{"@id":"urn:a","@index":"1","urn:p":[{"@id":"_:x"}]},{"@id":"urn:a","@index":"2"}])");
  const Json before = doc;
  auto r = expanded_to_dataset(doc, Json::object());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().details()["code"], "conflicting indexes");
  // The reported subject is the node as merged so far, so its reference already shows _:b0 in
  // place of _:x.
  EXPECT_EQ(r.error().details()["subject"],
            *json::parse(R"({"@id":"urn:a","@index":"1","urn:p":[{"@id":"_:b0"}]})"));
  EXPECT_EQ(doc, before);  // the conversion only reads its input

  // Builds 2000 nodes nested through urn:p from the leaf outwards, which must end in a reported
  // error.
  Json deep = *json::parse(R"({"@id":"urn:leaf"})");
  for (int i = 0; i < 2000; ++i) deep = Json{{"urn:p", Json::array({deep})}};
  auto d = expanded_to_dataset(Json::array({deep}), Json::object());
  ASSERT_FALSE(d.ok());
  EXPECT_EQ(d.error().details()["code"], "recursion limit exceeded");
}

TEST(ToRdf, OutputFormats) {
  Dataset d = *expanded_to_dataset(
      *json::parse(R"([{"@id":"urn:s","urn:p":[{"@value":"chat","@language":"fr"}]}])"),
      Json::object());
  // With no format the result is an array of quad objects; a format that is not a string, like the
  // 5 below, is treated the same way. Only the exact name "application/n-quads" gives text here.
  Json arr = *to_rdf_output(d, Json::object());
  EXPECT_EQ(arr[0]["object"]["language"], "fr");
  EXPECT_EQ(arr[0]["graph"], *json::parse(R"({"termType":"DefaultGraph","value":""})"));
  EXPECT_EQ(*to_rdf_output(d, *json::parse(R"({"format":"application/n-quads"})")),
            Json("<urn:s> <urn:p> \"chat\"@fr .\n"));
  EXPECT_EQ(to_rdf_output(d, *json::parse(R"({"format":"application/nquads"})")).error().display(),
            "jsonld.UnknownFormat: Unknown output format: application/nquads");
  EXPECT_TRUE(to_rdf_output(d, *json::parse(R"({"format":5})"))->is_array());
}

}  // namespace
}  // namespace quorv::jsonld
