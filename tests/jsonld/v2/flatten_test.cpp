// Node maps and flattening on the second engine.

#include <gtest/gtest.h>

#include <string>

#include "json/json.hpp"
#include "jsonld/v2/flatten.hpp"

namespace quorv::jsonld_v2 {
namespace {

using json::Json;

// A failed parse is recorded but does not stop the test: the caller goes on with a default Json,
// so a bad literal also shows up in whatever is compared later.
Json parse(const std::string& text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.ok()) << text;
  return v.ok() ? *v : Json();
}

// Folds success and failure into one string, so a table row can expect either JSON text or an
// error. Since text is compared, member order counts too. Without a context the result is the
// plain array of nodes.
std::string flatten(const std::string& doc) {
  auto r = flatten_v2(parse(doc), std::nullopt, Json::object(), CallerContexts{});
  if (!r) return "error: " + r.error().message;
  return json::to_string(*r);
}

TEST(FlattenV2, NodeMapCases) {
  struct Case {
    const char* name;
    const char* doc;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing but values", R"([{"@value":1}])", "[]"},
      {"blank labels relabelled and merged",
       R"([{"@id":"_:x","http://ex/p":{"@id":"_:y"}},{"@id":"_:y","http://ex/q":"v"}])",
       R"([{"@id":"_:b0","http://ex/p":[{"@id":"_:b1"}]},{"@id":"_:b1","http://ex/q":[{"@value":"v"}]}])"},
      {"a reference alone is no node",
       R"({"@id":"http://ex/a","http://ex/p":{"@id":"http://ex/b"}})",
       R"([{"@id":"http://ex/a","http://ex/p":[{"@id":"http://ex/b"}]}])"},
      {"equal values once, equal lists twice",
       R"({"@id":"http://ex/a","http://ex/p":["v","v",{"@list":[1]},{"@list":[1]}]})",
       R"([{"@id":"http://ex/a","http://ex/p":[{"@value":"v"},{"@list":[{"@value":1}]},{"@list":[{"@value":1}]}]}])"},
      {"types merged in order",
       R"([{"@id":"http://ex/a","@type":"http://ex/T1"},{"@id":"http://ex/a","@type":["http://ex/T2","http://ex/T1"]}])",
       R"([{"@id":"http://ex/a","@type":["http://ex/T1","http://ex/T2"]}])"},
      {"reverse property given to the subject",
       R"({"@id":"http://ex/a","@reverse":{"http://ex/p":{"@id":"http://ex/b"}}})",
       R"([{"@id":"http://ex/b","http://ex/p":[{"@id":"http://ex/a"}]}])"},
      {"index kept from the later occurrence",
       R"([{"@id":"http://ex/a","http://ex/p":"v"},{"@id":"http://ex/a","@index":"i"}])",
       R"([{"@id":"http://ex/a","http://ex/p":[{"@value":"v"}],"@index":"i"}])"},
      {"graphs folded into their names, in id order",
       R"([{"@id":"http://ex/g","@graph":[{"@id":"http://ex/z","@type":"http://ex/T"},{"@id":"http://ex/y"}]},
           {"@id":"_:n","http://ex/p":"v"},{"@id":"http://ex/e","@graph":[]},{"@id":"A:x","http://ex/p":"w"}])",
       R"([{"@id":"A:x","http://ex/p":[{"@value":"w"}]},{"@id":"_:b0","http://ex/p":[{"@value":"v"}]},)"
       R"({"@id":"http://ex/e","@graph":[]},{"@id":"http://ex/g","@graph":[{"@id":"http://ex/z","@type":["http://ex/T"]}]}])"},
  };
  // The row's name goes into the failure message, and EXPECT lets the remaining rows run after a
  // mismatch.
  for (const auto& c : cases) EXPECT_EQ(flatten(c.doc), c.expected) << c.name;
}

// With a context the result is compacted: a single node stands beside "@context", while several
// are put under "@graph".
TEST(FlattenV2, WithAContext) {
  auto run = [](const std::string& doc, const std::string& context) {
    auto r = flatten_v2(parse(doc), parse(context), Json::object(), CallerContexts{});
    return r ? json::to_string(*r) : "error: " + r.error().message;
  };
  // Without a "base" option ids stay as written (no made-up base makes them relative).
  EXPECT_EQ(run(R"({"@id":"urn:uuid:1234","http://ex/p":"v"})", R"({"p":"http://ex/p"})"),
            R"({"@context":{"p":"http://ex/p"},"@id":"urn:uuid:1234","p":"v"})");
  // The nodes are given as b, a and come out as a, b: the id order also holds in compacted output.
  EXPECT_EQ(
      run(R"([{"@id":"http://ex/b","http://ex/p":"w"},{"@id":"http://ex/a","http://ex/p":"v"}])",
          R"({"p":"http://ex/p"})"),
      R"({"@context":{"p":"http://ex/p"},"@graph":[{"@id":"http://ex/a","p":"v"},)"
      R"({"@id":"http://ex/b","p":"w"}]})");
  // `rfind` with position 0 can match only at the start, so a result of 0 means the text begins
  // with this prefix; the rest of the message is left open.
  EXPECT_EQ(run("{}", R"({"@context":"http://example.org/missing"})").rfind("error: flatten: ", 0),
            0u);
}

TEST(FlattenV2, Failures) {
  EXPECT_EQ(flatten(R"([{"@id":"http://ex/a","@index":"a"},{"@id":"http://ex/a","@index":"b"}])"),
            "error: flatten: Conflicting indexes: Index `a` conflicts with index `b`");
  // The mode's name is matched with its case, so the upper-case spelling is refused, and this
  // message carries no "flatten: " prefix.
  auto r = flatten_v2(Json::object(), std::nullopt, parse(R"({"processingMode":"JSON-LD-1.0"})"),
                      CallerContexts{});
  EXPECT_EQ(r.error().message, "unknown processingMode: JSON-LD-1.0");
}

TEST(FlattenV2, ManyValuesOfOneProperty) {
  // Linear: 50,000 distinct values and 50,000 repeats of one reference.
  std::string doc = R"({"@id":"http://ex/a","http://ex/p":[)";
  for (int i = 0; i < 50000; ++i) {
    if (i) doc += ',';
    doc += std::to_string(i) + R"(,{"@id":"http://ex/b"})";
  }
  doc += "]}";
  auto r = flatten_v2(parse(doc), std::nullopt, Json::object(), CallerContexts{});
  ASSERT_TRUE(r.ok()) << r.error().message;
  ASSERT_EQ(r->size(), 1u);
  // The 50,000 numbers all differ and stay, while the 50,000 equal references shrink to one:
  // 50,000 + 1.
  EXPECT_EQ((*r)[0]["http://ex/p"].size(), 50001u);
}

// Sorts in place. A missing id and one that is not a string (5) rank alike, ahead of the named
// nodes, and keep their input order. The others compare as text: "B" before "_" before "a", and
// "_:b10" before "_:b2" because "1" is less than "2".
TEST(SortNodesById, StableWithUnnamedFirst) {
  Json a = parse(R"([{"@id":"_:b2"},{"x":1},{"@id":"_:b10"},{"@id":"B"},{"@id":5},{"@id":"a"}])");
  sort_nodes_by_id(a);
  EXPECT_EQ(json::to_string(a),
            R"([{"x":1},{"@id":5},{"@id":"B"},{"@id":"_:b10"},{"@id":"_:b2"},{"@id":"a"}])");
}

}  // namespace
}  // namespace quorv::jsonld_v2
