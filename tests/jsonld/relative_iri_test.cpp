// Identifiers compacted relative to the base read back as the same IRIs, on
// both engines and through framing (which compacts the framed nodes).

#include <gtest/gtest.h>

#include <string>

#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld::relative_iris {
namespace {

using json::Json;

struct Case {
  const char* base;
  const char* id;
  const char* written;  // the compacted "@id"
};

const Case kCases[] = {
    // Below the base's last segment: that segment stays in the reference.
    {"http://example.com/b", "http://example.com/b/c", "b/c"},
    {"http://example.com/a/b", "http://example.com/a/c", "c"},
    {"http://example.com/a/b", "http://example.com/c/d", "../c/d"},
    {"http://example.com/a/b", "http://example.com/", "../"},
    // An empty path has no relative form under a base with a path.
    {"http://example.com/a/b", "http://example.com", "http://example.com"},
    {"http://example.com/a/b", "http://example.com/a/b#f", "#f"},
    {"http://example.com/a/b?q", "http://example.com/a/b", "b"},
    {"http://example.com/a/b", "http://example.com/a/g:h", "./g:h"},
    {"http://example.com/a/b", "http://example.com/a/@x", "./@x"},
    // A keyword's spelling would expand to the keyword.
    {"http://example.com/a/b", "http://example.com/a/@type", "./@type"},
    {"http://example.com/a/", "http://example.com/a/@graph", "./@graph"},
    {"http://example.com/a/b", "http://example.com/a/_:x", "./_:x"},
    // Dot segments, queries and fragments of the base.
    {"http://example.com/a/b/", "http://example.com/a/b/c", "c"},
    {"http://example.com/a/b?q=1", "http://example.com/a/b?q=2", "?q=2"},
    {"http://example.com/a/b#f", "http://example.com/a/b", "b"},
    {"http://example.com/a/./b/../c", "http://example.com/a/d", "d"},
    {"http://example.com/a/b", "http://other.example/a/c", "http://other.example/a/c"},
};

Json document(const char* id) {
  Json doc = Json::object();
  doc["@id"] = id;
  doc["http://ex.org/p"] = "v";
  return doc;
}

JsonLdOptions with_base(const char* base) {
  JsonLdOptions options;
  options.base = base;
  return options;
}

// The identifier the compacted (or framed) result gives, and that it expands
// back to the original under the same base.
void expect_round_trip(const Case& c, const OperationResult<Json>& out, Engine engine,
                       const Session& session, const std::string& what) {
  ASSERT_TRUE(out.ok()) << what << ": " << out.error().message();
  Json node = *out;
  if (auto graph = node.find("@graph"); graph != node.end()) node = (*graph)[0];
  EXPECT_EQ(node["@id"], Json(c.written)) << what;
  node.erase("@context");
  auto expanded = operations::expand(node, with_base(c.base), session, engine);
  ASSERT_TRUE(expanded.ok()) << what << ": " << expanded.error().message();
  ASSERT_EQ(expanded->size(), 1u) << what;
  EXPECT_EQ((*expanded)[0]["@id"], Json(c.id)) << what;
}

TEST(RelativeIris, CompactedIdsResolveBackToTheSameIri) {
  Session session;
  for (const Case& c : kCases) {
    for (Engine engine : {Engine::First, Engine::Second}) {
      const std::string what =
          std::string(c.base) + " " + c.id + (engine == Engine::First ? " (first)" : " (second)");
      expect_round_trip(
          c,
          operations::compact(document(c.id), Json::object(), with_base(c.base), session, engine),
          engine, session, "compact " + what);
      expect_round_trip(
          c, operations::frame(document(c.id), Json::object(), with_base(c.base), session, engine),
          engine, session, "frame " + what);
    }
  }
}

// A context's own "@base" is what identifiers are made relative to.
TEST(RelativeIris, TheContextBaseIsTheReference) {
  Session session;
  Json context = Json::object();
  context["@base"] = "http://example.com/b";
  for (Engine engine : {Engine::First, Engine::Second}) {
    auto out =
        operations::compact(document("http://example.com/b/c"), context, {}, session, engine);
    ASSERT_TRUE(out.ok()) << out.error().message();
    EXPECT_EQ((*out)["@id"], "b/c");
    auto root = operations::compact(document("http://example.com"), context, {}, session, engine);
    ASSERT_TRUE(root.ok()) << root.error().message();
    EXPECT_EQ((*root)["@id"], "http://example.com");
  }
}

}  // namespace
}  // namespace quorv::jsonld::relative_iris
