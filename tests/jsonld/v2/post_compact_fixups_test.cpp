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
}

}  // namespace
}  // namespace quorv::jsonld_v2
