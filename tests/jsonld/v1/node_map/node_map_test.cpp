#include "jsonld/v1/node_map/node_map.hpp"

#include <gtest/gtest.h>

namespace quorv::jsonld {
namespace {

using json::Json;

struct Built {
  NodeMap map;
  JsonLdResult<void> result;
};

Built build(const std::string& expanded) {
  Json doc = *json::parse(expanded);
  rdf::IdentifierIssuer issuer("_:b");
  NodeMap map;
  map.try_emplace("@default");
  auto r = create_node_map(doc, map, "@default", issuer);
  return Built{std::move(map), std::move(r)};
}

const Json& node(const Built& b, const char* graph, const char* id) {
  return b.map.at(graph).at(id);
}

TEST(NodeMap, LabelsTypesBeforeTheNodeAndMergesMentions) {
  auto b = build(R"([{"@type":["_:t"],"urn:p":[{"urn:q":[{"@value":1}]}]},
                     {"@id":"_:x","urn:p":[{"@id":"_:x"}]},{"@id":"_:x","urn:p":[{"@id":"_:x"}]}])");
  ASSERT_TRUE(b.result.ok());
  EXPECT_EQ(node(b, "@default", "_:b1"),
            *json::parse(R"({"@id":"_:b1","@type":["_:b0"],"urn:p":[{"@id":"_:b2"}]})"));
  EXPECT_EQ(node(b, "@default", "_:b2"), *json::parse(R"({"@id":"_:b2","urn:q":[{"@value":1}]})"));
  EXPECT_EQ(node(b, "@default", "_:b3"),
            *json::parse(R"({"@id":"_:b3","urn:p":[{"@id":"_:b3"}]})"));
}

TEST(NodeMap, GraphsIncludedReverseAndLists) {
  auto b = build(R"([{"@id":"urn:a","@graph":[{"@id":"urn:in","urn:p":[{"@value":"x"}]}],
      "@included":[{"@id":"urn:inc","urn:p":[{"@value":"y"}]}],
      "@reverse":{"urn:r":[{"@id":"urn:b"},{"urn:p":[{"@value":"z"}]}]},
      "urn:l":[{"@list":[{"@list":[{"@value":1}]},{"@id":"urn:item"},{"@value":2}]}],
      "urn:e":[]}])");
  ASSERT_TRUE(b.result.ok());
  EXPECT_EQ(node(b, "urn:a", "urn:in")["urn:p"][0]["@value"], "x");
  EXPECT_FALSE(node(b, "@default", "urn:a").contains("@graph"));
  EXPECT_EQ(node(b, "@default", "urn:inc")["urn:p"][0]["@value"], "y");
  EXPECT_FALSE(node(b, "@default", "urn:a").contains("@included"));
  EXPECT_EQ(node(b, "@default", "urn:b")["urn:r"], *json::parse(R"([{"@id":"urn:a"}])"));
  // A reverse node without an identifier is kept under a fresh label.
  EXPECT_EQ(node(b, "@default", "_:b0")["urn:r"], *json::parse(R"([{"@id":"urn:a"}])"));
  EXPECT_EQ(
      node(b, "@default", "urn:a")["urn:l"],
      *json::parse(R"([{"@list":[{"@list":[{"@value":1}]},{"@id":"urn:item"},{"@value":2}]}])"));
  EXPECT_EQ(node(b, "@default", "urn:a")["urn:e"], Json::array());
  EXPECT_TRUE(b.map.at("@default").count("urn:item"));
}

TEST(NodeMap, ConflictingIndexAndDepthLimit) {
  auto b = build(
      R"([{"@id":"urn:a","@index":"1"},{"@id":"urn:a","@index":"1"},{"@id":"urn:a","@index":"2"}])");
  ASSERT_FALSE(b.result.ok());
  EXPECT_EQ(b.result.error().display(),
            "Invalid JSON-LD syntax; conflicting @index property detected.: jsonld.SyntaxError");
  EXPECT_EQ(b.result.error().details()["code"], "conflicting indexes");
  EXPECT_EQ(b.result.error().details()["subject"]["@index"], "1");

  Json deep = *json::parse(R"({"@id":"urn:leaf"})");
  for (int i = 0; i < 2000; ++i) deep = Json{{"urn:p", Json::array({deep})}};
  rdf::IdentifierIssuer issuer("_:b");
  NodeMap map;
  map.try_emplace("@default");
  auto r = create_node_map(deep, map, "@default", issuer);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().details()["code"], "recursion limit exceeded");
}

}  // namespace
}  // namespace quorv::jsonld
