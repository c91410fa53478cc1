/*
 * Checks the helpers that take a context out of a caller's argument, normalise it and put it back
 * on an output document. Inputs and expected results are short JSON literals. Results are compared
 * as values, except when placing a context, where the serialised text is compared because member
 * order matters.
 */
#include <gtest/gtest.h>

#include "jsonld/v1/context_arg.hpp"

using quorv::json::Json;
using namespace quorv::jsonld;

namespace {
Json J(const char* text) { return Json::parse(text); }
}  // namespace

// One outer "@context" is removed from an object, while an array loses its empty objects and is
// unwrapped if one element remains. So ["s",{},{}] becomes "s", and [{},{}] becomes {}. An element
// that is unwrapped this way keeps its own "@context".
TEST(ContextArg, UnwrapTable) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"@context":"https://x.test/c"})", R"("https://x.test/c")"},
      {R"({"@context":{"a":"urn:a"},"other":1})", R"({"a":"urn:a"})"},
      {R"({"a":"urn:a"})", R"({"a":"urn:a"})"},
      {"{}", "{}"},
      {"[]", "{}"},
      {"[{},{}]", "{}"},
      {R"([{"a":1},{},{"b":2}])", R"([{"a":1},{"b":2}])"},
      {R"(["s",{},{}])", R"("s")"},
      {"[[]]", "[]"},
      {R"([{"@context":{"a":1}}])", R"({"@context":{"a":1}})"},
      {"null", "null"},
      {R"({"@context":null})", "null"},
      {"[null,{}]", "null"},
      {"true", "true"},
      {"3", "3"},
      {R"({"@context":{"@context":{"a":1}}})", R"({"@context":{"a":1}})"},
  };
  for (const auto& [in, out] : cases) {
    Json arg = J(in);
    // The copy shows that unwrapping leaves its argument unchanged.
    Json before = arg;
    EXPECT_EQ(unwrap_context_arg(arg), J(out)) << in;
    EXPECT_EQ(arg, before) << in;
  }
}

TEST(ContextArg, CompactTakesOneLevelFirst) {
  // compact removes the first level, unwrap the second.
  Json arg = J(R"({"@context":{"@context":{"a":1}}})");
  EXPECT_EQ(unwrap_context_arg(compact_context_value(arg)), J(R"({"a":1})"));
  EXPECT_EQ(compact_context_value(J(R"({"@context":null})")), nullptr);
  // Unlike unwrapping, compacting leaves a one-element array as an array.
  EXPECT_EQ(compact_context_value(J(R"(["x"])")), J(R"(["x"])"));
  EXPECT_EQ(make_local_context(J(R"("x")")), J(R"({"@context":"x"})"));
}

// An explicit null context stays null, while a missing one, or a frame that is not an object,
// gives an empty object.
TEST(ContextArg, FrameContext) {
  EXPECT_EQ(frame_context(J(R"({"@context":null,"@type":"T"})")), nullptr);
  EXPECT_EQ(frame_context(J(R"({"@type":"T"})")), Json::object());
  EXPECT_EQ(frame_context(J("[1]")), Json::object());
}

// This is not a truthiness test: false, 0 and the empty string count as present, and only null and
// empty containers are absent.
TEST(ContextArg, Presence) {
  for (const char* absent : {"null", "[]", "{}"})
    EXPECT_FALSE(output_context_present(J(absent))) << absent;
  for (const char* present : {"false", "0", R"("")", "[1]", R"({"a":1})"})
    EXPECT_TRUE(output_context_present(J(present))) << present;
}

TEST(ContextArg, Placing) {
  Json ctx = J(R"({"a":"urn:a"})");
  EXPECT_EQ(quorv::json::to_string(place_output_context(J("[1,2]"), ctx, "@graph")),
            R"({"@context":{"a":"urn:a"},"@graph":[1,2]})");
  // An empty context is left out, but the array is still wrapped, under the key the caller passed.
  EXPECT_EQ(quorv::json::to_string(place_output_context(J("[]"), Json::object(), "graph")),
            R"({"graph":[]})");
  // The context goes in front and the other members keep their order, z before b.
  EXPECT_EQ(quorv::json::to_string(place_output_context(J(R"({"z":1,"b":2})"), ctx, "@graph")),
            R"({"@context":{"a":"urn:a"},"z":1,"b":2})");
  EXPECT_EQ(quorv::json::to_string(place_output_context(J(R"({"z":1})"), nullptr, "@graph")),
            R"({"z":1})");
  // A string has no place for a context, so it comes back as it is.
  EXPECT_EQ(place_output_context(J(R"("s")"), ctx, "@graph"), "s");
}
