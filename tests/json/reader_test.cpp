#include <gtest/gtest.h>

#include "json/json.hpp"
#include "json/lone_surrogate.hpp"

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
      {"\"\\udc00\"", "invalid JSON: lone surrogate \\udc00 at byte 1"},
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

// A name repeated in one object is refused whatever its values, at the
// repeated name's quote; one name in two objects is no repetition. Objects
// past the linear-scan size are looked up through their index.
TEST(JsonReader, RepeatedMemberNamesAreRefusedWithTheirByte) {
  std::string wide = "{";
  for (int i = 0; i < 40; ++i) wide += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  const std::string wide_repeat = wide + R"("m7":7})";
  const std::string wide_distinct = wide + R"("m40":40})";
  const ReadCase cases[] = {
      {R"({"givenName":"MALLORY","givenName":"JOHN"})",
       "invalid JSON: duplicate member \"givenName\" at byte 23"},
      {R"({"a":1,"b":2,"a":1})", "invalid JSON: duplicate member \"a\" at byte 13"},
      {R"({"a":{},"a":[]})", "invalid JSON: duplicate member \"a\" at byte 8"},
      {R"([{"k":0}, {"x": {"y":1, "y":1}}])", "invalid JSON: duplicate member \"y\" at byte 24"},
      // Escapes are decoded before names are compared, and the name is shown escaped.
      {R"({"a":1,"\u0061":2})", "invalid JSON: duplicate member \"a\" at byte 7"},
      {"{\"\xc3\xa9\":1,\"\\u00e9\":2}", "invalid JSON: duplicate member \"\xc3\xa9\" at byte 8"},
      {R"({"q\"\n":1,"q\"\n":2})", R"(invalid JSON: duplicate member "q\"\n" at byte 11)"},
      {R"({"":1,"":2})", "invalid JSON: duplicate member \"\" at byte 6"},
      // The repetition is found before the value after it is read.
      {R"({"a":1,"a":tru})", "invalid JSON: duplicate member \"a\" at byte 7"},
      {wide_repeat.c_str(), "invalid JSON: duplicate member \"m7\" at byte 341"},
      {wide_distinct.c_str(), nullptr},
      {R"({"a":{"a":1},"b":{"a":2}})", nullptr},
      {R"({"a":1,"A":2,"a ":3})", nullptr},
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
  // Offsets count from the text's start also when reading begins inside it.
  const std::string text = R"({"d": {"n":1,"n":2}})";
  std::size_t pos = 6;
  auto inner = parse_value_at(text, pos, kDefaultMaxDepth, 1);
  ASSERT_FALSE(inner.ok());
  EXPECT_EQ(inner.error().display(), "invalid JSON: duplicate member \"n\" at byte 13");
}

TEST(JsonReader, EscapesDecodeToUtf8) {
  auto r = parse(R"("\u00e9\ud83d\ude00\n\/")");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->get<std::string>(), "\xc3\xa9\xf0\x9f\x98\x80\n/");
}

}  // namespace
}  // namespace quorv::json

namespace quorv::json {
namespace {

// A lone surrogate is named with its byte offset (the backslash, counted
// from 0); the scan that the facade runs before any action reads a payload
// finds the same one.
TEST(JsonReader, LoneSurrogatesAreNamedWithTheirByte) {
  const ReadCase cases[] = {
      {R"("\ud800")", "invalid JSON: lone surrogate \\ud800 at byte 1"},
      {R"("\udfff")", "invalid JSON: lone surrogate \\udfff at byte 1"},
      {R"({"k": ["ab\uD800x"]})", "invalid JSON: lone surrogate \\ud800 at byte 10"},
      {R"("\ud800\u0041")", "invalid JSON: lone surrogate \\ud800 at byte 1"},
      {R"("\ud800\ud800")", "invalid JSON: lone surrogate \\ud800 at byte 1"},
      {R"("\ud800\n")", "invalid JSON: lone surrogate \\ud800 at byte 1"},
      {R"(["\ud83d\ude00", "\udc00"])", "invalid JSON: lone surrogate \\udc00 at byte 18"},
      {"\"\xc3\xa9\\udc00\"", "invalid JSON: lone surrogate \\udc00 at byte 3"},
      // A pair, an escaped backslash before "u", and texts cut inside the escape.
      {R"("\ud83d\ude00")", nullptr},
      {R"("\\ud800")", nullptr},
      {R"("\\\\ud800")", nullptr},
      {"\"\\ud800", "EOF while parsing a string at line 1 column 7"},
      {"\"\\ud800\\", "EOF while parsing a string at line 1 column 8"},
      {"\"\\ud800\\u00", "EOF while parsing a string at line 1 column 11"},
  };
  for (const auto& c : cases) {
    auto r = parse(c.text);
    auto found = find_lone_surrogate(c.text);
    const bool lone = c.error != nullptr && std::string_view(c.error).starts_with("invalid JSON");
    if (c.error == nullptr) {
      EXPECT_TRUE(r.ok()) << c.text << ": " << r.error().display();
    } else {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error().display(), c.error) << c.text;
    }
    ASSERT_EQ(found.has_value(), lone) << c.text;
    if (lone) {
      EXPECT_EQ(found->display(), c.error) << c.text;
    }
  }
  // Offsets count from the text's start also when reading begins inside it.
  const std::string text = R"({"a": "\udc01"})";
  std::size_t pos = 6;
  auto inner = parse_value_at(text, pos, kDefaultMaxDepth, 1);
  ASSERT_FALSE(inner.ok());
  EXPECT_EQ(inner.error().display(), "invalid JSON: lone surrogate \\udc01 at byte 7");
}

// A value read from inside a text reports its faults where a whole read of
// the text would: lines and columns count from the text's start.
TEST(JsonReader, ValueInsideATextKeepsWholeTextPositions) {
  const std::string texts[] = {
      "{\"a\": [1, tru]}",
      "{\n  \"a\": [1,\n   tru]}",
      "{\n\n  \"\xc3\xa9\": \"\xc3\xa9\xc3\xa9\" , \"b\": {\"c\": 01}}",
      "{\"a\":\n\n\n  [\"x\",\n\"\\q\"]}",
  };
  for (const std::string& text : texts) {
    auto whole = parse(text);
    ASSERT_FALSE(whole.ok()) << text;
    // Start at the value after the last colon, where the fault is.
    std::size_t pos = text.rfind(':') + 1;
    while (text[pos] == ' ' || text[pos] == '\n') ++pos;
    auto inner = parse_value_at(text, pos, kDefaultMaxDepth, 2);
    ASSERT_FALSE(inner.ok()) << text;
    EXPECT_EQ(inner.error().display(), whole.error().display()) << text;
  }
}

}  // namespace
}  // namespace quorv::json
