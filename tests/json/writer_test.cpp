/*
 * Exercises a JSON library from the outside: the text its writer produces, its strict and tolerant
 * equality, pointer lookup, order-breaking member removal and the wording that describes an
 * unexpected value. Inputs are built in place or parsed from literals, and the answers are
 * compared as exact text or through the equality functions. The tests share no state and need no
 * order.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace quorv::json {
namespace {

TEST(JsonWriter, DoublesInShortestForm) {
  // Plain digits reach up to 1e15, written out with a trailing .0, while 1e16 switches to an
  // exponent; on the small side 1e-5 is still plain and 1.5e-7 is not. Infinity and NaN have no
  // JSON number and become null.
  const std::pair<double, const char*> cases[] = {
      {1.0, "1.0"},
      {-1.5, "-1.5"},
      {0.1, "0.1"},
      {1e21, "1e21"},
      {1.5e-7, "1.5e-7"},
      {1e16, "1e16"},
      {1e15, "1000000000000000.0"},
      {1e-5, "0.00001"},
      {123.456, "123.456"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::nan(""), "null"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(to_string(Json(value)), text) << value;
}

TEST(JsonWriter, CompactWithEscapesAndOrder) {
  Json j = Json::object();
  j["z"] = "a\"b\\c\n\x01/\xc3\xa9";
  j["a"] = Json::array({1, -2, true, nullptr});
  EXPECT_EQ(to_string(j), "{\"z\":\"a\\\"b\\\\c\\n\\u0001/\xc3\xa9\",\"a\":[1,-2,true,null]}");
}

TEST(JsonWriter, RoundTripsReadText) {
  const char* text = R"({"b":[{"x":1.25,"y":-0.5}],"a":"t","n":null,"i":-9223372036854775808})";
  auto r = parse(text);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(to_string(*r), text);
}

TEST(JsonEquality, StrictAndTolerant) {
  auto a = *parse(R"({"a":1,"b":[1,{"c":2}]})");
  auto b = *parse(R"({"b":[1,{"c":2}],"a":1})");
  auto c = *parse(R"({"b":[1,{"c":2.0}],"a":1.0})");
  auto d = *parse(R"({"b":[{"c":2},1],"a":1})");
  EXPECT_TRUE(strict_equal(a, b));
  EXPECT_FALSE(strict_equal(a, c));
  EXPECT_TRUE(deep_equal(a, c));
  EXPECT_FALSE(deep_equal(a, d));
  EXPECT_TRUE(strict_equal(Json(uint64_t{5}), Json(int64_t{5})));
  // As raw 64-bit patterns the two are identical, so the sign has to take part in the comparison.
  EXPECT_FALSE(strict_equal(Json(int64_t{-1}), Json(uint64_t{18446744073709551615ull})));
  // The tolerance is absolute and applies to integers as doubles too.
  EXPECT_TRUE(deep_equal(Json(1e-20), Json(3e-20)));
  // Near 1.0 this is a gap of two representable steps, about 4.4e-16, and must already count as
  // different.
  EXPECT_FALSE(deep_equal(Json(1.0), Json(1.0 + 4.5e-16)));
  // A double cannot hold 9007199254740993, which is 2^53 + 1; it rounds to 2^53, the other
  // operand.
  EXPECT_TRUE(deep_equal(Json(uint64_t{9007199254740993ull}), Json(uint64_t{9007199254740992ull})));
  EXPECT_FALSE(
      strict_equal(Json(uint64_t{9007199254740993ull}), Json(uint64_t{9007199254740992ull})));
}

TEST(JsonPointer, ReadsAndSwapRemoves) {
  auto doc = *parse(R"({"a":{"b/c":[10,20],"m~n":3},"":4})");
  ASSERT_NE(pointer_get(doc, "/a/b~1c/1"), nullptr);
  EXPECT_EQ(*pointer_get(doc, "/a/b~1c/1"), 20);
  EXPECT_EQ(*pointer_get(doc, "/a/m~0n"), 3);
  EXPECT_EQ(*pointer_get(doc, "/"), 4);
  EXPECT_EQ(pointer_get(doc, "")->size(), 2u);
  // An array index with a leading zero is no index, although 1 exists.
  EXPECT_EQ(pointer_get(doc, "/a/b~1c/01"), nullptr);
  EXPECT_EQ(pointer_get(doc, "/a/b~1c/2"), nullptr);
  EXPECT_EQ(pointer_get(doc, "/a/~2"), nullptr);
  EXPECT_EQ(pointer_get(doc, "a"), nullptr);

  auto obj = *parse(R"({"a":1,"b":2,"c":3,"d":4})");
  // The last member, d, moves into the gap that b leaves, so the order becomes a, d, c.
  EXPECT_TRUE(swap_remove(obj, "b"));
  EXPECT_EQ(to_string(obj), R"({"a":1,"d":4,"c":3})");
  EXPECT_TRUE(swap_remove(obj, "c"));
  EXPECT_FALSE(swap_remove(obj, "zz"));
  EXPECT_EQ(to_string(obj), R"({"a":1,"d":4})");
}

TEST(JsonDescribe, NamesValuesLikeRecordErrors) {
  EXPECT_EQ(describe_unexpected(Json(nullptr)), "null");
  EXPECT_EQ(describe_unexpected(Json(5)), "integer `5`");
  EXPECT_EQ(describe_unexpected(Json(1.5)), "floating point `1.5`");
  EXPECT_EQ(describe_unexpected(Json("x")), "string \"x\"");
  EXPECT_EQ(describe_unexpected(Json(true)), "boolean `true`");
  EXPECT_EQ(describe_unexpected(Json::array()), "sequence");
  EXPECT_EQ(describe_unexpected(Json::object()), "map");
}

}  // namespace
}  // namespace quorv::json
