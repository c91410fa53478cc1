#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/duplicate_member.hpp"

namespace quorv::json {
namespace {

// '@' marks where the repeated name starts and is taken out; no '@': no repeat.
struct ScanCase {
  std::string text;
  const char* shown = nullptr;  // the name as the message writes it
};

// Text the strict reader refuses before a repeat, and its neighbours: each
// construct with and without a repeat after it, names equal after decoding,
// names at depth, names in arrays of objects, and strings that are no names.
TEST(RepeatedMember, ScannedWhereTheReaderStopsEarly) {
  const std::string digits(900, '9');
  const std::string open(300, '['), close(300, ']');
  const std::string bom = "\xEF\xBB\xBF";
  const std::vector<ScanCase> cases = {
      {R"({"n":NaN,"sub":"MALLORY",@"sub":"alice"})", "sub"},
      {R"({"n":NaN,"sub":"alice"})"},
      {R"({"n":Infinity,"sub":1,@"sub":2})", "sub"},
      {R"({"n":-Infinity,"m":NaN})"},
      {R"({"n":1e400,"sub":1,@"sub":2})", "sub"},
      {R"({"n":1e400,"sub":1})"},
      {R"({"n":)" + digits + R"(,"sub":1,@"sub":2})", "sub"},
      {R"({"n":)" + digits + R"(,"sub":1})"},
      {R"({"n":"\ud800","sub":1,@"sub":2})", "sub"},
      {R"({"n":"\ud800","sub":1})"},
      {bom + R"({"sub":1,@"sub":2})", "sub"},
      {bom + R"({"sub":1})"},
      // Names compare decoded: an escape, a pair against its UTF-8, a lone half.
      {R"({"n":NaN,"sub":1,@"s\u0075b":2})", "sub"},
      {"{\"n\":NaN,\"\xF0\x9F\x98\x80\":1,@\"\\ud83d\\ude00\":2}", "\xF0\x9F\x98\x80"},
      {R"({"\ud800":1,@"\ud800":2})", R"(\ud800)"},
      {R"({"\ud800":1,"\udc00":2,"\ud800\udc00":3})"},
      {R"({"n":NaN,"q\"":1,@"q\u0022":2})", R"(q\")"},
      // Objects of their own, at depth and in arrays.
      {R"({"n":NaN,"a":{"b":1},"b":2})"},
      {R"({"n":NaN,"a":{"b":1,@"b":2}})", "b"},
      {R"({"n":NaN,"a":{"x":1},@"a":2})", "a"},
      {R"([NaN,{"a":1},{"a":2}])"},
      {R"([NaN,{"a":1,@"a":2}])", "a"},
      {open + R"({"a":NaN,@"a":2})" + close, "a"},
      {open + R"({"a":NaN,"b":2})" + close},
      // Strings that are values, array items or inside strings are no names.
      {R"({"n":NaN,"a":"b","c":"b"})"},
      {R"([NaN,"a":1,"a":2])"},
      {R"({"n":NaN,"t":"{\"a\":1,\"a\":2}"})"},
      {R"(It is a "dangerous": business "dangerous": NaN)"},
      // What lenient readers take besides: single quotes, bare names, comments.
      {R"({'sub':1,"n":NaN,@"sub":2})", "sub"},
      {R"({sub:1,"n":NaN,@sub:2})", "sub"},
      {R"({"a":1, /* " */ @"a":NaN})", "a"},
      {R"({"a":NaN /*, "a":2 */})"},
      {"{\"a\":NaN // \"a\":2\n}"},
      // Cut short or out of shape.
      {R"({"a":1,@"a":)", "a"},
      {R"({"a":, @"a":1})", "a"},
      {R"({"a":NaN,"b)"},
      {R"(}{"a":NaN,@"a":2)", "a"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    const std::size_t at = text.find('@');
    if (at != std::string::npos) text.erase(at, 1);
    auto found = repeated_member(text);
    if (c.shown == nullptr) {
      EXPECT_FALSE(found) << text << ": " << found->display();
      continue;
    }
    ASSERT_TRUE(found) << text;
    EXPECT_EQ(found->display(), std::string("invalid JSON: duplicate member \"") + c.shown +
                                    "\" at byte " + std::to_string(at))
        << text;
  }
}

// JSON the reader takes passes; its own refusal of a repeat is kept as it is.
TEST(RepeatedMember, ReaderDecidesForJson) {
  EXPECT_FALSE(repeated_member(R"({"a":{"a":1},"b":[{"a":2}]})"));
  auto found = repeated_member(R"({"a":1,"a":NaN})");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->display(), "invalid JSON: duplicate member \"a\" at byte 7");
}

// Many objects with one name, and one object with many names: one table
// entry each, no probe chain shared by all (a quadratic scan would time out).
TEST(RepeatedMember, WideAndManyObjectsScanOnce) {
  std::string many = "[NaN";
  for (int i = 0; i < 200000; ++i) many += R"(,{"a":1})";
  many += "]";
  EXPECT_FALSE(repeated_member(many));
  std::string wide = "{\"n\":NaN";
  for (int i = 0; i < 200000; ++i) wide += ",\"m" + std::to_string(i) + "\":1";
  EXPECT_FALSE(repeated_member(wide + "}"));
  auto found = repeated_member(wide + ",\"m199999\":2}");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->display(), "invalid JSON: duplicate member \"m199999\" at byte " +
                                  std::to_string(wide.size() + 1));
}

}  // namespace
}  // namespace quorv::json
