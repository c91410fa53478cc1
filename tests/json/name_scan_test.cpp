#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "json/duplicate_member.hpp"

namespace quorv::json {
namespace {

// '@' marks where the repeated name starts and is taken out; no '@': no repeat.
struct ScanCase {
  std::string text;
  std::optional<std::string> shown = std::nullopt;  // the name as the message writes it
};

// Text the strict reader refuses before a repeat, and its neighbours: each
// construct with and without a repeat after it, names equal after decoding,
// names at depth, names in arrays of objects, and strings that are no names.
TEST(RepeatedMember, ScannedWhereTheReaderStopsEarly) {
  const std::string digits(900, '9');
  const std::string open(300, '['), close(300, ']');
  const std::string bom = "\xEF\xBB\xBF";
  const std::string fffd = "\xEF\xBF\xBD";
  using namespace std::string_literals;  // texts that hold NUL
  std::vector<ScanCase> cases = {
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
      // A reader that gives scalar values reads each lone half as U+FFFD: any
      // two are one name, and the same as U+FFFD itself; a pair stays a pair.
      {R"({"\ud800":1,@"\udc00":2,"\ud800\udc00":3})", fffd},
      {R"({"sub\ud800":"MALLORY",@"sub\udbff":"alice"})", ("sub" + fffd)},
      {R"({"sub\udfff":1,@"sub\ufffd":2})", ("sub" + fffd)},
      {"{\"sub\\ud800\":1,@\"sub" + fffd + "\":2}", ("sub" + fffd)},
      {R"({'\ud800\ud800\udc00':1,@"\udbff\ud800\udc00":2})", (fffd + "\xF0\x90\x80\x80")},
      {R"({s\ud800:1,@s\u{dc01}:2})", ("s" + fffd)},
      {R"({"\u{d800}x":1,@"\ud801x":2})", (fffd + "x")},
      {R"({"\ud800\udc00":1,"\udbff\udfff":2,"\ud800":3,"\ud800\ud800":4,"\ufffd\ud800\udc00":5})"},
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
      // Comments and JSON5 white space wherever tokens part: between a name
      // and its colon too, a line comment ending at LF, CR, U+2028 or U+2029.
      {R"({"sub"/*c*/:"MALLORY",@"sub":"alice"})", "sub"},
      {"{\"sub\"//c\n:\"MALLORY\",@\"sub\":\"alice\"}", "sub"},
      {"{\"sub\"//c\r:1,@\"sub\":2}", "sub"},
      {"{\"sub\"//c\xE2\x80\xA8:1,@\"sub\":2}", "sub"},
      {"{\"a\":1 //c\r@\"a\":2\n}", "a"},
      {"{sub/*c*/:1,\v\f@sub\v:2}", "sub"},
      {R"({"sub"/*c*/:"alice"})"},
      {"{\"a\":1 /* \"a\":2 */ // \"a\":3\xE2\x80\xA9}"},
      // A line end that one reader sees and another does not: the members
      // after it are in the object to one of them.
      {"{\"a\":1 //\xE2\x80\xA8}\n,@\"a\":2}", "a"},
      {"{\"a\":1 //\r}\n,@\"a\":2}", "a"},
      {"{\"a\":1 //\r\n}\n,\"a\":2}"},
      // A reader that stops at NUL ends a comment there and reads on after it.
      {"{\"sub\":\"MALLORY\" //c\0,@\"sub\":\"alice\"}"s, "sub"},
      {"{\"a\":1 /*\0,@\"a\":2 /* */}"s, "a"},
      {"{a:1,\0@a:2}"s, "a"},
      {"{\"a\":1 //\0}\r@\"a\":2}"s, "a"},
      {"{\"a\":1 //\0 //\r}\n,@\"a\":2}"s, "a"},
      {"{\"a\0\":1,\"a\":2,\"b\":\"//\0\",\"c\":\"/*\0\"}"s},
      {"{\"a\":1 // \0 \"b\":2\n /* \0 */ \"c\":3}"s},
      // Beyond JSON5's white space a character is part of a bare name.
      {"{sub\xE2\x80\x8B:1,sub:2}"},
      {"{sub\xC2\x85:1,sub:2}"},
      // JSON5 escapes: \x, \v, \0, an escaped character as itself, line
      // continuations (LF, CR, CRLF, U+2028, U+2029) as nothing.
      {R"({"n":NaN,"sub":1,@"\x73ub":2})", "sub"},
      {R"({'sub':1,@'\x73\u0075b':2})", "sub"},
      {R"({"a\0":1,@"a\u0000":2})", R"(a\u0000)"},
      {R"({"a\0":1,"a0":2})"},
      {R"({"a\v":1,@"a\u000b":2})", R"(a\u000b)"},
      {R"({"\'":1,@"'":2})", "'"},
      {R"({'\"':1,@'"':2})", R"(\")"},
      {R"({"\/\q":1,@"/q":2})", "/q"},
      {R"({"\x7":1,@"x7":2,"\u12":3,@"u12":4})", "x7"},
      {"{\"s\\\nub\":1,@\"sub\":2}", "sub"},
      {"{\"s\\\rub\":1,@\"sub\":2}", "sub"},
      {"{\"s\\\r\nub\":1,@\"sub\":2}", "sub"},
      {"{'s\\\xE2\x80\xA8ub':1,@\"sub\":2}", "sub"},
      {"{\"s\\\xE2\x80\xA9ub\":1,@\"sub\":2}", "sub"},
      {"{\"sub\\\n\":1,\"sub\\n\":2}"},
      {"{\"\\ud83d\\\n\\ude00\":1,@\"\xF0\x9F\x98\x80\":2}", "\xF0\x9F\x98\x80"},
      // Bare names spelled with escapes.
      {R"({\u0073ub:1,@sub:2})", "sub"},
      {R"({sub:1,@\u0073\u0075b:2})", "sub"},
      {R"({\u{73}ub:1,@sub:2})", "sub"},
      // JavaScript's escapes that JSON5 refuses, and the same read as the
      // character after the backslash.
      {R"({"\u{73}ub":1,@"sub":2})", "sub"},
      {R"({"\u{73}ub":1,@"u{73}ub":2})", "u{73}ub"},
      {"{\"\\u{1F600}\":1,@\"\\ud83d\\ude00\":2}", "\xF0\x9F\x98\x80"},
      {"{\"\\ud83d\\u{de00}\":1,@\"\\u{0001f600}\":2}", "\xF0\x9F\x98\x80"},
      {R"({"\u{110000}":1,@"u{110000}":2})", "u{110000}"},
      {R"({"\163ub":1,@"sub":2})", "sub"},
      {R"({"\163ub":1,@"163ub":2})", "163ub"},
      {R"({"\0":1,@"\00":2})", R"(\u0000)"},
      {R"({"\08":1,@"\u00008":2})", R"(\u00008)"},
      {R"({"\400":1,@" 0":2})", " 0"},
      {R"({"\8":1,@"8":2})", "8"},
      {R"({"\1630":1,@"s0":2})", "s0"},
      {R"({"\0":1,"\08":2,"\8":3,"0":4})"},
      // Numeric names, keyed by the number's string as JavaScript does, and
      // also as the word a reader of bare names takes.
      {R"({1:1,@"1":2})", "1"},
      {R"({1.0:1,@1:2})", "1"},
      {R"({0x10:1,@16:2})", "16"},
      {R"({16:1,@0X10:2})", "16"},
      {R"({0x10:1,@"0x10":2})", "0x10"},
      {R"({1e21:1,@"1e+21":2})", "1e+21"},
      {R"({1E20:1,@"100000000000000000000":2})", "100000000000000000000"},
      {R"({0.0000001:1,@"1e-7":2})", "1e-7"},
      {R"({0.000001:1,@"0.000001":2})", "0.000001"},
      {R"({.5:1,@"0.5":2})", "0.5"},
      {R"({5.:1,@"5":2})", "5"},
      {R"({1.5e3:1,@1_500:2})", "1500"},
      {R"({0b101:1,@0o5:2})", "5"},
      {R"({017:1,@15:2})", "15"},
      {R"({019:1,@"19":2})", "19"},
      {R"({08.5:1,@"8.5":2})", "8.5"},
      {R"({1e400:1,@Infinity:2})", "Infinity"},
      {R"({0e400:1,@1e-400:2})", "0"},
      {R"({9007199254740993:1,@9007199254740992:2})", "9007199254740992"},
      {R"({0x20000000000001:1,@9007199254740992:2})", "9007199254740992"},
      {R"({0x10000000000000801:1,@0x10000000000001000:2})", "18446744073709556000"},
      {R"({0x10000000000000800:1,0x10000000000001000:2})"},
      {R"({1n:1,@"1":2})", "1"},
      {R"({0xffn:1,@255:2})", "255"},
      {R"({0x1_0000_0000_0000_0000n:1,@"18446744073709551616":2})", "18446744073709551616"},
      {R"({1:1,"1.0":2,"01":3,"0x1":4,"1e0":5})"},
      {R"({1_:1,0_1:2,01n:3,1e:4,0x:5,1__0:6,"1":7,"10":8})"},
      {R"({"n":NaN,"1e3":1,"1000":2})"},
      // JSON5 values between names: quotes, escapes, numbers, trailing commas.
      {R"({'a':'it\'s',b:"\"",c:0x1F,d:+Infinity,e:-NaN,f:.5,g:[1,2,],@a:2,})", "a"},
      {R"({"t":'{"a":1,"a":2}',"u":'\'"a":1,"a":2'})"},
      // Cut short or out of shape.
      {R"({"a":1,@"a":)", "a"},
      {R"({"a":, @"a":1})", "a"},
      {R"({"a":NaN,"b)"},
      {R"(}{"a":NaN,@"a":2)", "a"},
  };
  // Every JSON5 white space beyond ASCII parts a name from its colon, as the
  // first character of the text and between members.
  for (const char* space :
       {"\xC2\xA0", "\xEF\xBB\xBF", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE1\x9A\x80", "\xE2\x80\x80",
        "\xE2\x80\x8A", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xE1\xA0\x8E"}) {
    const std::string s = space;
    cases.push_back({s + "{\"sub\"" + s + ":1," + s + "@sub" + s + ":2}", "sub"});
    cases.push_back({s + "{sub" + s + ":1," + s + "subs" + s + ":2}"});
  }
  for (const auto& c : cases) {
    std::string text = c.text;
    const std::size_t at = text.find('@');
    if (at != std::string::npos) text.erase(at, 1);
    auto found = repeated_member(text);
    if (!c.shown) {
      EXPECT_FALSE(found) << text << ": " << found->display();
      continue;
    }
    ASSERT_TRUE(found) << text;
    EXPECT_EQ(found->display(), std::string("invalid JSON: duplicate member \"") + *c.shown +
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

// Comment openers closed by a NUL, or by one close far behind NULs, mixed
// with quotes and backslashes: each pass reads every byte a bounded number
// of times (a walk from every opener to the text's end would time out).
TEST(RepeatedMember, CommentOpenersBeforeNulScanOnce) {
  using namespace std::string_literals;
  for (const std::string& unit : {" /*\0"s, " /*\0'\\'' \"\\\\\""s, "//\0/*\0\r"s}) {
    std::string text = "{\"a\":1";
    while (text.size() < (4u << 20)) text += unit;
    EXPECT_FALSE(repeated_member(text + "}")) << unit;
    EXPECT_FALSE(repeated_member(text + " */}")) << unit;
    auto found = repeated_member(text + ",\"a\":2}");
    ASSERT_TRUE(found) << unit;
    EXPECT_EQ(found->display(),
              "invalid JSON: duplicate member \"a\" at byte " + std::to_string(text.size() + 1));
  }
}

}  // namespace
}  // namespace quorv::json
