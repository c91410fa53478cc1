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

TEST(PostCompactFixups, RekeyingLosesNothing) {
  const char* context =
      R"({"@context": {"m": {"@id": "urn:m", "@container": "@index", "@index": "k"}}})";
  struct Case {
    const char* document;
    const char* context;
    const char* expected;
  };
  const Case cases[] = {
      // The node under "@none" goes under its index value, which is taken off it.
      {R"({"m": {"@none": {"@id": "urn:a", "k": "s"}}})", context,
       R"({"m": {"s": {"@id": "urn:a"}}})"},
      // A member already under that key keeps its value and gains the node.
      {R"({"m": {"s": {"@id": "urn:b"}, "@none": {"@id": "urn:a", "k": "s"}}})", context,
       R"({"m": {"s": [{"@id": "urn:b"}, {"@id": "urn:a"}]}})"},
      // A non-string index value stays on its node under "@none".
      {R"({"m": {"@none": {"@id": "urn:a", "k": 5}}})", context,
       R"({"m": {"@none": {"@id": "urn:a", "k": 5}}})"},
      // Several nodes stay as they are.
      {R"({"m": {"@none": [{"k": "s"}, {"k": "t"}]}})", context,
       R"({"m": {"@none": [{"k": "s"}, {"k": "t"}]}})"},
      // A context named by URL is not read for index terms.
      {R"({"m": {"@none": {"k": "s"}}})", R"("urn:ctx")", R"({"m": {"@none": {"k": "s"}}})"},
  };
  for (const Case& c : cases) {
    Json doc = parse_fixture(c.document);
    post_compact_fixups(doc, parse_fixture(c.context), false);
    EXPECT_TRUE(json::deep_equal(doc, parse_fixture(c.expected)))
        << c.document << "\n got " << json::to_string(doc);
  }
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
}

}  // namespace
}  // namespace quorv::jsonld_v2
