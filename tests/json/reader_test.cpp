#include <gtest/gtest.h>

#include "json/json.hpp"

namespace quorv::json {
namespace {

struct ReadCase {
  const char* text;
  const char* error;  // nullptr: must read
};

TEST(JsonReader, AcceptsAndRefusesWithReaderMessages) {
  const ReadCase cases[] = {
      {"{}", nullptr},
      {" [1, -2, 3.5, true, null, \"x\"]\r\n", nullptr},
      {"", "EOF while parsing a value at line 1 column 0"},
      {"   ", "EOF while parsing a value at line 1 column 3"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"01", "invalid number at line 1 column 2"},
      {"tru", "EOF while parsing a value at line 1 column 3"},
      {"\"a\x01\"",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"\\q\"", "invalid escape at line 1 column 3"},
      {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"1e400", "number out of range at line 1 column 5"},
      {"\n\n?", "expected value at line 3 column 1"},
  };
  for (const auto& c : cases) {
    auto r = parse(c.text);
    if (c.error == nullptr) {
      EXPECT_TRUE(r.ok()) << c.text << ": " << r.error().display();
    } else {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error().display(), c.error) << c.text;
    }
  }
}

TEST(JsonReader, NumbersKeepTheirKind) {
  auto r = parse("[18446744073709551615, -9223372036854775808, 18446744073709551616, 1.0, 1e-400]");
  ASSERT_TRUE(r.ok());
  const Json& a = *r;
  EXPECT_TRUE(a[0].is_number_unsigned());
  EXPECT_EQ(a[0].get<uint64_t>(), 18446744073709551615ull);
  EXPECT_EQ(a[1].get<int64_t>(), INT64_MIN);
  EXPECT_TRUE(a[2].is_number_float());
  EXPECT_TRUE(a[3].is_number_float());
  EXPECT_EQ(a[4].get<double>(), 0.0);
}

TEST(JsonReader, DepthLimitFailsCleanly) {
  std::string deep(100000, '[');
  auto r = parse(deep);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "recursion limit exceeded");
  std::string ok = std::string(kRecordMaxDepth, '[') + std::string(kRecordMaxDepth, ']');
  EXPECT_TRUE(parse(ok, kRecordMaxDepth).ok());
  std::string over = "[" + ok + "]";
  EXPECT_FALSE(parse(over, kRecordMaxDepth).ok());
}

TEST(JsonReader, DuplicateKeyKeepsFirstPlaceAndLastValue) {
  auto r = parse(R"({"a":1,"b":2,"a":3})");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(to_string(*r), R"({"a":3,"b":2})");
}

TEST(JsonReader, EscapesDecodeToUtf8) {
  auto r = parse(R"("\u00e9\ud83d\ude00\n\/")");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->get<std::string>(), "\xc3\xa9\xf0\x9f\x98\x80\n/");
}

}  // namespace
}  // namespace quorv::json
