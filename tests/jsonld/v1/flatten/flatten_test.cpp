// Folding named graphs and listing nodes in identifier order.

#include "jsonld/v1/flatten/flatten.hpp"

#include <gtest/gtest.h>

namespace quorv::jsonld {
namespace {

using json::Json;

Json J(const char* text) { return *json::parse(text); }

TEST(Flatten, ByteOrderAndBareReferencesLeftOut) {
  NodeGraph graph;
  for (const char* id : {"urn:b", "_:b2", "_:b10", "Urn:A", "urn:", "urn:b1"}) {
    Json node = Json::object();
    node["@id"] = id;
    node["urn:p"] = Json::array({1});
    graph[id] = std::move(node);
  }
  graph["urn:only"] = J(R"({"@id":"urn:only"})");
  Json list = sorted_node_list(graph);
  std::vector<std::string> ids;
  for (const auto& n : list) ids.push_back(n["@id"]);
  EXPECT_EQ(ids, (std::vector<std::string>{"Urn:A", "_:b10", "_:b2", "urn:", "urn:b", "urn:b1"}));
}

TEST(Flatten, NamedGraphsFoldUnderTheirNodes) {
  auto r = flatten_expanded(J(R"([
    {"@id":"urn:g","urn:p":[{"@value":1}],"@graph":[{"@id":"urn:y","urn:p":[{"@id":"urn:x"}]},{"@id":"urn:x","urn:q":[1]}]},
    {"@id":"urn:h","@graph":[{"@id":"urn:r"}]},
    {"urn:p":[{"@id":"urn:k"}],"@graph":[]}])"));
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(*r, J(R"([
    {"@id":"_:b0","urn:p":[{"@id":"urn:k"}],"@graph":[]},
    {"@id":"urn:g","urn:p":[{"@value":1}],"@graph":[{"@id":"urn:x","urn:q":[1]},{"@id":"urn:y","urn:p":[{"@id":"urn:x"}]}]},
    {"@id":"urn:h","@graph":[]}])"));
  EXPECT_EQ(*flatten_expanded(J("[]")), J("[]"));
}

TEST(Flatten, ConflictingIndexAndDepthFailCleanly) {
  auto r = flatten_expanded(J(R"([{"@id":"urn:a","@index":"x"},{"@id":"urn:a","@index":"y"}])"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code(), "conflicting indexes");
  Json deep = Json::object();
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::object();
    outer["urn:p"] = Json::array();
    outer["urn:p"].push_back(std::move(deep));
    deep = std::move(outer);
  }
  r = flatten_expanded(std::move(deep));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code(), "recursion limit exceeded");
}

}  // namespace
}  // namespace quorv::jsonld
