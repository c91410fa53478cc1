/*
 * Feeds from_rdf N-Quads text or quads as JSON and compares the expanded JSON-LD that comes back.
 * The tests move from input kinds and options, through literals and the grouping of quads into
 * nodes and graphs, to rebuilding lists from chains of first and rest, where sharing, cycles and
 * depth matter. All calls use one Session, and many go through run, which turns a failure into a
 * string so that it can be compared like a result.
 */
#include "jsonld/v1/operations/from_rdf.hpp"

#include <gtest/gtest.h>

namespace quorv::jsonld {
namespace {

using json::Json;

// A local static is built on first use and then shared by all tests in this file, so no test may
// rely on a fresh session.
Session& session() {
  static Session one;
  return one;
}

// A failure comes back as a JSON string, which cannot be mistaken for a result, since results are
// arrays. The options must be valid JSON, as the parse is dereferenced unchecked.
Json run(const std::string& nq, const std::string& options = "{}") {
  auto r = from_rdf(Json(nq), *json::parse(options), session());
  if (!r.ok()) return Json("error: " + r.error().display());
  return *r;
}

const std::string kXsd = "http://www.w3.org/2001/XMLSchema#";
const std::string kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

TEST(FromRdf, InputKindsAndOptionTypes) {
  for (const char* in : {"null", "true", "42", "{}"}) {
    // The bogus rdfDirection would fail with real quads, so success here shows that inputs which
    // are neither text nor an array return before that option is checked.
    auto r = from_rdf(*json::parse(in), *json::parse(R"({"rdfDirection":"bogus"})"), session());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, Json::array());
  }
  auto bad = from_rdf(*json::parse(R"([{"subject":{"termType":"NamedNode"}}])"), Json::object(),
                      session());
  EXPECT_EQ(bad.error().display(),
            "jsonld.SerializationError: Failed to deserialize quads: missing field `value`");
  // The option names a way of encoding direction, such as i18n-datatype, and not a direction, so
  // "ltr" is refused.
  EXPECT_EQ(run("<urn:s> <urn:p> <urn:o> .", R"({"rdfDirection":"ltr"})"),
            Json("error: jsonld.InvalidRdfDirection: Unknown rdfDirection value."));
  // Options of another JSON type count as absent.
  EXPECT_EQ(
      run("<urn:s> <" + kRdf + "type> <urn:C> .", R"({"useRdfType":"true","rdfDirection":5})"),
      *json::parse(R"([{"@id":"urn:s","@type":["urn:C"]}])"));
}

TEST(FromRdf, Literals) {
  // The object is a term in N-Quads syntax, and the value is the JSON-LD value object it should
  // turn into.
  struct Case {
    std::string object;
    const char* options;
    const char* value;
  };
  // With useNativeTypes the text decides: "1" becomes true, while "yes" is no boolean and keeps
  // its type. "-12" becomes a number, "007" stays text but loses its type, and twenty nines exceed
  // 64 bits and stay a typed string, as does INF, which JSON cannot write as a number. In the i18n
  // rows the underscore separates language from direction: "en_" gives an empty direction, and
  // "en" without an underscore gives neither member.
  const Case cases[] = {
      {"\"x\"@en", "{}", R"({"@value":"x","@language":"en"})"},
      {"\"5\"^^<" + kXsd + "integer>", "{}",
       R"({"@value":"5","@type":"http://www.w3.org/2001/XMLSchema#integer"})"},
      {"\"1\"^^<" + kXsd + "boolean>", R"({"useNativeTypes":true})", R"({"@value":true})"},
      {"\"yes\"^^<" + kXsd + "boolean>", R"({"useNativeTypes":true})",
       R"({"@value":"yes","@type":"http://www.w3.org/2001/XMLSchema#boolean"})"},
      {"\"007\"^^<" + kXsd + "integer>", R"({"useNativeTypes":true})", R"({"@value":"007"})"},
      {"\"-12\"^^<" + kXsd + "integer>", R"({"useNativeTypes":true})", R"({"@value":-12})"},
      {"\"99999999999999999999\"^^<" + kXsd + "integer>", R"({"useNativeTypes":true})",
       R"({"@value":"99999999999999999999","@type":"http://www.w3.org/2001/XMLSchema#integer"})"},
      {"\"1e3\"^^<" + kXsd + "double>", R"({"useNativeTypes":true})", R"({"@value":1000.0})"},
      {"\"INF\"^^<" + kXsd + "double>", R"({"useNativeTypes":true})",
       R"({"@value":"INF","@type":"http://www.w3.org/2001/XMLSchema#double"})"},
      {"\"[1,2]\"^^<" + kRdf + "JSON>", R"({"processingMode":"json-ld-1.0"})",
       R"({"@value":[1,2],"@type":"@json"})"},
      {"\"x\"^^<https://www.w3.org/ns/i18n#en-US_rtl>", R"({"rdfDirection":"i18n-datatype"})",
       R"({"@value":"x","@language":"en-US","@direction":"rtl"})"},
      {"\"x\"^^<https://www.w3.org/ns/i18n#en_>", R"({"rdfDirection":"i18n-datatype"})",
       R"({"@value":"x","@language":"en","@direction":""})"},
      {"\"x\"^^<https://www.w3.org/ns/i18n#en>", R"({"rdfDirection":"i18n-datatype"})",
       R"({"@value":"x"})"},
  };
  for (const auto& c : cases) {
    Json got = run("<urn:s> <urn:p> " + c.object + " .", c.options);
    Json want =
        Json::array({Json{{"@id", "urn:s"}, {"urn:p", Json::array({*json::parse(c.value)})}}});
    EXPECT_TRUE(json::strict_equal(got, want)) << c.object << " gives " << got.dump();
  }
  // A literal typed as JSON has to parse. The lone brace fails the whole call, and the details
  // carry the offending text.
  auto bad =
      from_rdf(Json("<urn:s> <urn:p> \"{\"^^<" + kRdf + "JSON> ."), Json::object(), session());
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().name(), "jsonld.InvalidJsonLiteral");
  EXPECT_EQ(bad.error().details()["code"], "invalid JSON literal");
  EXPECT_EQ(bad.error().details()["value"], "{");
}

TEST(FromRdf, GraphsAndOrder) {
  // The quads arrive as b, a and two named graphs, and the nodes come out sorted by id. The graphs
  // urn:g and urn:t are no subjects themselves, yet each gets a node in the outer array to hold
  // its @graph.
  Json got =
      run("<urn:b> <urn:p> \"1\" .\n<urn:a> <urn:p> <urn:o> .\n<urn:s> <urn:p> \"x\" <urn:g> .\n"
          "<urn:s> <urn:p> <urn:o> <urn:t> .\n");
  EXPECT_EQ(got, *json::parse(R"([{"@id":"urn:a","urn:p":[{"@id":"urn:o"}]},
      {"@id":"urn:b","urn:p":[{"@value":"1"}]},{"@id":"urn:g","@graph":[{"@id":"urn:s","urn:p":[{"@value":"x"}]}]},
      {"@id":"urn:t","@graph":[{"@id":"urn:s","urn:p":[{"@id":"urn:o"}]}]}])"));
  // The same term type is valid as the graph but not as the object, and the error names the
  // position.
  auto dg = from_rdf(*json::parse(R"([{"subject":{"termType":"NamedNode","value":"urn:s"},
      "predicate":{"termType":"NamedNode","value":"urn:p"},"object":{"termType":"DefaultGraph","value":""},
      "graph":{"termType":"DefaultGraph","value":""}}])"),
                     Json::object(), session());
  EXPECT_EQ(dg.error().display(),
            "jsonld.InvalidRdfTerm: Unexpected RDF term type in object position");
}

TEST(FromRdf, Lists) {
  const std::string first = "<" + kRdf + "first>", rest = "<" + kRdf + "rest>",
                    nil = "<" + kRdf + "nil>";
  // s p (a (b c))
  std::string nested = "<urn:s> <urn:p> _:l1 .\n_:l1 " + first + " \"a\" .\n_:l1 " + rest +
                       " _:l2 .\n_:l2 " + first + " _:m .\n_:l2 " + rest + " " + nil + " .\n_:m " +
                       first + " \"b\" .\n_:m " + rest + " _:m2 .\n_:m2 " + first +
                       " \"c\" .\n_:m2 " + rest + " " + nil + " .\n";
  // The chain l1, l2 is the outer list, and the first of l2 is m, the head of the inner list. Both
  // chains dissolve into nested @list values, so only urn:s remains as a node.
  EXPECT_EQ(run(nested), *json::parse(R"([{"@id":"urn:s","urn:p":[{"@list":[{"@value":"a"},
      {"@list":[{"@value":"b"},{"@value":"c"}]}]}]}])"));
  // In json-ld-1.0 mode a list may not directly contain a list, so the inner head _:m stays a node
  // and the outer list refers to it by id.
  Json old = run(nested, R"({"processingMode":"json-ld-1.0"})");
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(old[0]["@id"], "_:m");
  EXPECT_EQ(old[1]["urn:p"][0]["@list"][1], *json::parse(R"({"@id":"_:m"})"));
  // A head referenced twice is no list node: only the tail is converted.
  std::string twice = "<urn:s> <urn:p> _:l1 .\n<urn:s> <urn:q> _:l2 .\n_:l1 " + first +
                      " \"a\" .\n_:l1 " + rest + " _:l2 .\n_:l2 " + first + " \"b\" .\n_:l2 " +
                      rest + " " + nil + " .\n";
  // _:l2 is used by the rest of _:l1 and by urn:q, so folding it into one list would break the
  // other reference. Both stay nodes, and only the closing nil turns into an empty list.
  Json t = run(twice);
  EXPECT_EQ(t[0]["@id"], "_:l1");
  EXPECT_EQ(t[1]["@id"], "_:l2");
  EXPECT_EQ(t[1][kRdf + "rest"], *json::parse(R"([{"@list":[]}])"));
  // A cycle never becomes a list, and does not hang.
  std::string cycle = "<urn:s> <urn:p> _:a .\n_:a " + first + " \"1\" .\n_:a " + rest +
                      " _:b .\n_:b " + first + " _:a .\n_:b " + rest + " " + nil + " .\n";
  // _:b points back to _:a through its first. Reaching this line with an array is the whole check;
  // the shape is left open.
  EXPECT_TRUE(run(cycle).is_array());
}

// A list whose only item is the next list, `depth` lists deep.
std::string nested_lists(int depth) {
  std::string nq = "<urn:s> <urn:p> _:l0 .\n";
  // Each node has the next one as its first and nil as its rest. With depth 2, l0 holds l1 and l1
  // holds l2, while l2 has no statements of its own and stays a plain reference.
  for (int i = 0; i < depth; ++i) {
    const std::string node = "_:l" + std::to_string(i);
    nq += node + " <" + kRdf + "first> _:l" + std::to_string(i + 1) + " .\n";
    nq += node + " <" + kRdf + "rest> <" + kRdf + "nil> .\n";
  }
  return nq;
}

TEST(FromRdf, ListsNestedDeeperThanTheExpansionBoundFail) {
  struct Case {
    // Counts the lists inside the outermost one, which is why the loop below asks nested_lists for
    // one more.
    int depth;
    bool ok;
  };
  // 124 lists in the outermost one: in a named graph's node the innermost
  // array would stand at level 255 of the 256 the output may have.
  const Case cases[] = {{124, true}, {125, false}, {2000, false}, {20000, false}};
  for (const Case& c : cases) {
    auto r = from_rdf(Json(nested_lists(c.depth + 1)), Json::object(), session());
    ASSERT_EQ(r.ok(), c.ok) << c.depth;
    if (c.ok) {
      const Json* level = &(*r)[0]["urn:p"][0];
      int lists = 0;
      // Walks inwards one list at a time. The size check stops the walk before items[0] is read
      // from a list that does not hold exactly one item, and the count below then exposes a walk
      // cut short.
      while (level->contains("@list")) {
        ++lists;
        const Json& items = (*level)["@list"];
        if (items.size() != 1) break;
        level = &items[0];
      }
      EXPECT_EQ(lists, c.depth + 1);
      // For depth 124 the walk passes 125 lists and ends at the reference to _:l125.
      EXPECT_EQ(*level, *json::parse(R"({"@id":"_:l)" + std::to_string(c.depth + 1) + "\"}"));
      continue;
    }
    EXPECT_EQ(r.error().details()["code"], "recursion limit exceeded") << c.depth;
  }
}

TEST(FromRdf, ManyValuesOfOnePredicateKeepOrderAndDropRepeats) {
  std::string nq;
  for (int i = 0; i < 2000; ++i) nq += "<urn:s> <urn:p> \"v" + std::to_string(i) + "\" .\n";
  // The values must come back in the order of the quads; sorting them as text would put v10 before
  // v2.
  Json values = run(nq)[0]["urn:p"];
  ASSERT_EQ(values.size(), 2000u);
  EXPECT_EQ(values[0], *json::parse(R"({"@value":"v0"})"));
  EXPECT_EQ(values[1999], *json::parse(R"({"@value":"v1999"})"));
  // These quads are appended to the earlier ones, so urn:t is the second node. Five objects leave
  // three: the language tag makes "v7"@en a value of its own, the repeated urn:o and "v7" are
  // dropped, and first appearances set the order. The v7 already held by urn:s has no effect on
  // urn:t.
  for (const char* object : {R"("v7")", R"("v7"@en)", "<urn:o>", "<urn:o>", R"("v7")"}) {
    nq += std::string("<urn:t> <urn:p> ") + object + " .\n";
  }
  Json t = run(nq)[1];
  EXPECT_EQ(t["urn:p"], *json::parse(R"([{"@value":"v7"},{"@value":"v7","@language":"en"},
      {"@id":"urn:o"}])"));
}

TEST(FromRdf, CompoundLiteral) {
  // The opening bracket is closed by each use below, as in value> and direction>.
  const std::string rdf = "<" + kRdf;
  std::string in = "<urn:s> <urn:p> _:c .\n_:c " + rdf + "value> \"a\" .\n_:c " + rdf +
                   "direction> \"rtl\" .\n_:c " + rdf + "language> \"ar\" .\n";
  // The blank node _:c only carries the parts of one literal, so it disappears as a node: its
  // value, language and direction are folded into a single value object under urn:p.
  EXPECT_EQ(
      run(in, R"({"rdfDirection":"compound-literal"})"),
      *json::parse(
          R"([{"@id":"urn:s","urn:p":[{"@value":"a","@language":"ar","@direction":"rtl"}]}])"));
}

}  // namespace
}  // namespace quorv::jsonld
