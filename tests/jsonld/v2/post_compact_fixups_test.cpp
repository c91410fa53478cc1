#include <gtest/gtest.h>

#include <string>

#include "json/json.hpp"
#include "jsonld/v2/post_compact_fixups.hpp"

namespace quorv::jsonld_v2 {
namespace {

using json::Json;

Json parse_fixture(const std::string& text) {
  auto r = json::parse(text);
  EXPECT_TRUE(r.ok()) << text;
  return r.ok() ? std::move(*r) : Json();
}

TEST(PostCompactFixups, PrefixedKeysInJsonLd10Only) {
  const Json context =
      parse_fixture(R"({"t": {"@id": "http://ex.org/v", "@container": "@index"}})");
  const std::string document = R"({"t": {"a": {"http://ex.org/v#x": 1, "http://ex.org/vy": 2}}})";
  Json rewritten = parse_fixture(document);
  post_compact_fixups(rewritten, context, true);
  EXPECT_TRUE(json::deep_equal(
      rewritten, parse_fixture(R"({"t": {"a": {"t:#x": 1, "http://ex.org/vy": 2}}})")))
      << json::to_string(rewritten);
  Json kept = parse_fixture(document);
  post_compact_fixups(kept, context, false);
  EXPECT_TRUE(json::deep_equal(kept, parse_fixture(document)));

  // Each definition rewrites once more what the one before wrote, when the
  // keys it writes still begin with its IRI.
  const Json twice = parse_fixture(R"([{"a/b": {"@id": "a", "@container": "@index"}},
                                       {"a/b": {"@id": "a", "@container": "@index"}}])");
  Json rewritten_twice = parse_fixture(R"({"a/b": {"x": {"a/z": 1}}})");
  post_compact_fixups(rewritten_twice, twice, true);
  EXPECT_TRUE(
      json::deep_equal(rewritten_twice, parse_fixture(R"({"a/b": {"x": {"a/b:/b:/z": 1}}})")))
      << json::to_string(rewritten_twice);
}

// Every member is looked up once, whatever the number of terms: many terms
// over many objects, and one term defined many times over in two ways, in
// linear work (a look-up of every term in every object is quadratic).
TEST(PostCompactFixups, ManyTermsOverManyObjects) {
  constexpr int kCount = 30000;
  Json distinct = Json::object(), repeated = Json::array();
  Json objects = Json::array(), same = Json::array();
  for (int i = 0; i < kCount; ++i) {
    const std::string t = "t" + std::to_string(i);
    distinct[t] = {{"@id", "http://ex.org/" + t}, {"@container", "@index"}};
    repeated.push_back(
        {{"m",
          {{"@id", i % 2 ? "http://ex.org/w" : "http://ex.org/m"}, {"@container", "@index"}}}});
    objects.push_back({{t, {{"a", {{"http://ex.org/" + t + "#x", i}}}}}});
    same.push_back({{"m", {{"a", {{"http://ex.org/m#x", i}, {"http://ex.org/w/y", i}}}}}});
  }
  Json document = {{"p", objects}};
  post_compact_fixups(document, distinct, true);
  Json repeated_document = {{"p", same}};
  post_compact_fixups(repeated_document, Json{{"@context", repeated}}, true);
  for (int i = 0; i < kCount; ++i) {
    const std::string t = "t" + std::to_string(i);
    ASSERT_EQ(document["p"][i], Json({{t, {{"a", {{t + ":#x", i}}}}}})) << i;
    ASSERT_TRUE(json::deep_equal(repeated_document["p"][i],
                                 Json({{"m", {{"a", {{"m:#x", i}, {"m:/y", i}}}}}})))
        << json::to_string(repeated_document["p"][i]);
  }
}

}  // namespace
}  // namespace quorv::jsonld_v2
