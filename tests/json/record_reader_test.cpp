/*
 * Checks that a JSON object or array read against a RecordShape gives either the expected record
 * or the exact error text. The shapes are constants shared by the tests. read_text works on raw
 * text, and its tabled errors carry a line and column or a byte offset; read_value works on a
 * value that parse has already built, and its errors carry no position. Case tables compare the
 * compact JSON of the record, so member order counts as well as content. Other tests build long or
 * deeply nested texts, and the last one reads fields back through the getters.
 */
#include <gtest/gtest.h>

#include <span>

#include "json/record_reader.hpp"

namespace quorv::json::record {
namespace {

// Field order matters twice: an array fills the fields by position, and when several required
// fields are absent the first in this order is the one named, so {} reports document. The flag
// marks a required field. An absent optional list becomes [], while an absent or null optional
// text is left out of the record.
const RecordShape kSign{"SignOptions",
                        {{"document", Kind::Any, true},
                         {"secretKey", Kind::Text, true},
                         {"publicKey", Kind::Text, true},
                         {"mandatoryPointers", Kind::TextList, false},
                         {"verificationMethod", Kind::OptionalText, false},
                         {"proofPurpose", Kind::OptionalText, false},
                         {"created", Kind::OptionalText, false}}};

// An optional list stands before a required one here. The array [{},"p"] therefore passes index 2,
// which may be absent, and fails at index 3, so its message says length 3 although the array holds
// two items.
const RecordShape kHolder{"HolderCommitOptions",
                          {{"document", Kind::Any, true},
                           {"publicKey", Kind::Text, true},
                           {"mandatoryPointers", Kind::TextList, false},
                           {"committedPointers", Kind::TextList, true}}};

const RecordShape kIndices{"BlindSignOptions", {{"committedIndices", Kind::U64List, true}}};

// Both fields are optional, so {} and {"publicKey":null} are valid and give an empty record. The
// next two shapes hold this one by address, so it must stay alive as long as they are used.
const RecordShape kKeyPair{
    "BlsKeyPairDto",
    {{"publicKey", Kind::OptionalText, false}, {"secretKey", Kind::OptionalText, false}}};
const RecordShape kSignRequest{
    "BlsBbsSignRequestDto",
    {{"keyPair", Kind::Record, true, &kKeyPair}, {"messages", Kind::TextList, true}}};
// Each list item may itself be an object or an array: ["b"] fills the first field of the nested
// shape and gives {"publicKey":"b"}.
const RecordShape kHeaders{"Jws", {{"signatures", Kind::RecordList, true, &kKeyPair}}};

// Exactly one of result and error is set. A non-null result decides that the read must succeed,
// and error is then not looked at.
struct Case {
  const RecordShape* shape;
  const char* text;
  const char* result;  // compact JSON of the record, or nullptr
  const char* error;   // display text, or nullptr
};

// A failed ASSERT returns from this function only, which skips the remaining cases of the table; a
// failed EXPECT lets the loop go on. The ASSERTs come first because the record or the error is
// taken from r right after them.
void read_each(std::span<const Case> cases) {
  for (const auto& c : cases) {
    auto r = read_text(c.text, *c.shape);
    if (c.result != nullptr) {
      ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().display();
      EXPECT_EQ(to_string(*r), c.result) << c.text;
    } else {
      ASSERT_FALSE(r.ok()) << c.text;
      EXPECT_EQ(r.error().display(), c.error) << c.text;
    }
  }
}

TEST(RecordReader, TextRoad) {
  // Names match by exact case, so SecretKey is skipped as undefined and secretKey is reported
  // missing at column 47, the closing brace. A field given as null still counts as given: the
  // second created is refused at column 26, the colon after it. Skipped values must still be valid
  // JSON, as the tru inside x shows. Members keep the order of the text, and a defaulted list is
  // added behind them.
  const Case cases[] = {
      {&kSign, R"({"document":{},"secretKey":"s","publicKey":"p"})",
       R"({"document":{},"secretKey":"s","publicKey":"p","mandatoryPointers":[]})", nullptr},
      {&kSign, R"({"document":{},"SecretKey":"s","publicKey":"p"})", nullptr,
       "missing field `secretKey` at line 1 column 47"},
      {&kSign, "{}", nullptr, "missing field `document` at line 1 column 2"},
      {&kSign, R"({"document":null,"secretKey":"s","publicKey":"p","created":null})",
       R"({"document":null,"secretKey":"s","publicKey":"p","mandatoryPointers":[]})", nullptr},
      {&kSign, R"({"document":1,"secretKey":"s","publicKey":"p","created":""})",
       R"({"document":1,"secretKey":"s","publicKey":"p","created":"","mandatoryPointers":[]})",
       nullptr},
      {&kSign, R"({"created":null,"created":"x"})", nullptr,
       "duplicate field `created` at line 1 column 26"},
      // Values are read by the JSON reader.
      {&kSign, R"({"document":{"id":"a","id":"b"}})", nullptr,
       "invalid JSON: duplicate member \"id\" at byte 22"},
      {&kSign, R"({"mandatoryPointers":null})", nullptr,
       "invalid type: null, expected a sequence at line 1 column 25"},
      {&kSign, R"({"secretKey":5})", nullptr,
       "invalid type: integer `5`, expected a string at line 1 column 14"},
      {&kSign, R"({"x":{"deep":[1,{"a":tru}]}})", nullptr, "expected ident at line 1 column 25"},
      {&kSign, R"([{},"s","p"])",
       R"({"document":{},"secretKey":"s","publicKey":"p","mandatoryPointers":[]})", nullptr},
      {&kSign, R"([{}])", nullptr,
       "invalid length 1, expected struct SignOptions with 7 elements at line 1 column 4"},
      {&kSign, R"([{},"s","p",[],null,null,null,8])", nullptr,
       "trailing characters at line 1 column 31"},
      {&kSign, R"([{},"s","p",])", nullptr, "trailing comma at line 1 column 13"},
      {&kHolder, R"([{},"p"])", nullptr,
       "invalid length 3, expected struct HolderCommitOptions with 4 elements at line 1 column 8"},
      {&kSign, "null", nullptr,
       "invalid type: null, expected struct SignOptions at line 1 column 4"},
      {&kSign, "  ", nullptr, "EOF while parsing a value at line 1 column 2"},
      {&kSign, R"({"document":{},"secretKey":"s","publicKey":"p"} x)", nullptr,
       "trailing characters at line 1 column 49"},
      {&kSign, R"({"document":{},)", nullptr, "EOF while parsing an object at line 1 column 15"},
      {&kIndices, R"({"committedIndices":[0,2,-0]})", R"({"committedIndices":[0,2,0]})", nullptr},
      {&kIndices, R"({"committedIndices":[0,2,-1]})", nullptr,
       "invalid value: integer `-1`, expected usize at line 1 column 28"},
      {&kIndices, R"({"committedIndices":[1.5]})", nullptr,
       "invalid type: floating point `1.5`, expected usize at line 1 column 25"},
      {&kIndices, R"({"committedIndices":[]})", R"({"committedIndices":[]})", nullptr},
      {&kSignRequest, R"({"keyPair":{"publicKey":null},"messages":["a"]})",
       R"({"keyPair":{},"messages":["a"]})", nullptr},
      {&kSignRequest, R"({"keyPair":{"secretKey":"a","secretKey":"b"},"messages":[]})", nullptr,
       "duplicate field `secretKey` at line 1 column 40"},
      {&kSignRequest, R"({"keyPair":null,"messages":[]})", nullptr,
       "invalid type: null, expected struct BlsKeyPairDto at line 1 column 15"},
      {&kSignRequest, R"({"keyPair":{}})", nullptr, "missing field `messages` at line 1 column 14"},
      {&kHeaders, R"({"signatures":[{"publicKey":"a"},["b"]]})",
       R"({"signatures":[{"publicKey":"a"},{"publicKey":"b"}]})", nullptr},
      {&kHeaders, R"({"signatures":[{"publicKey":1}]})", nullptr,
       "invalid type: integer `1`, expected a string at line 1 column 29"},
  };
  read_each(cases);
}

// Members the record does not define are skipped, but a name repeated among
// them is refused as the JSON reader refuses it: the names as decoded.
TEST(RecordReader, RepeatedMembersItDoesNotDefine) {
  // An undefined repeat is placed by the byte of its opening quote, counted from 0 in the whole
  // text even inside a nested record: the second z in keyPair is at byte 35. A defined repeat is
  // placed by line and column instead. Names are tracked per object, so z may occur once in the
  // outer record and once in each item.
  const Case cases[] = {
      {&kSign, R"({"x":1,"document":{},"secretKey":"s","publicKey":"p","x":2})", nullptr,
       "invalid JSON: duplicate member \"x\" at byte 53"},
      {&kSign, R"({"x1":1,"x\u0031":2})", nullptr,
       "invalid JSON: duplicate member \"x1\" at byte 8"},
      {&kSign, R"({"x\u0031":1,"created":null,"x1":2})", nullptr,
       "invalid JSON: duplicate member \"x1\" at byte 28"},
      {&kSign, R"({"\u00e9":1,"é":2})", nullptr, "invalid JSON: duplicate member \"é\" at byte 12"},
      {&kSign, R"({"a\"b":1,"a\"b":{"a\"b":1}})", nullptr,
       "invalid JSON: duplicate member \"a\\\"b\" at byte 10"},
      {&kSign, R"({"":[],"":[]})", nullptr, "invalid JSON: duplicate member \"\" at byte 7"},
      {&kSignRequest, R"({"keyPair":{"z":1,"publicKey":null,"z":2},"messages":[]})", nullptr,
       "invalid JSON: duplicate member \"z\" at byte 35"},
      // Names that differ only once decoded or in length, and repeats in different objects.
      {&kIndices, R"({"x1":1,"x10":1,"x\u00311":1,"x\\1":1,"X1":1,"committedIndices":[]})",
       R"({"committedIndices":[]})", nullptr},
      {&kHeaders, R"({"z":1,"signatures":[{"z":1,"y":{"z":1}},{"z":1}]})",
       R"({"signatures":[{},{}]})", nullptr},
      // A defined field given twice keeps its own message.
      {&kIndices, R"({"x":1,"committedIndices":[],"committedIndices":[]})", nullptr,
       "duplicate field `committedIndices` at line 1 column 48"},
  };
  read_each(cases);
}

// Past the table's first sizes a repeat is still found, of the first name or of a late one.
TEST(RecordReader, RepeatAmongManyUndefinedMembers) {
  // The text ends with a comma after the last member, so its size is also the byte offset of the
  // quote of whatever name is appended next.
  std::string text = "{";
  for (int i = 0; i < 5000; ++i)
    text += "\"n" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The same 5000 names without a repeat must read, which shows that distinct names are not
  // mistaken for each other as their number grows.
  EXPECT_TRUE(read_text(text + R"("committedIndices":[]})", kIndices).ok());
  for (const char* name : {"n0", "n4999", "n2048"}) {
    // The required committedIndices is left out, so the repeat has to be reported before the check
    // for missing fields, which comes at the closing brace.
    std::string repeated = text + "\"" + name + "\":0}";
    auto r = read_text(repeated, kIndices);
    ASSERT_FALSE(r.ok()) << name;
    EXPECT_EQ(r.error().display(), "invalid JSON: duplicate member \"" + std::string(name) +
                                       "\" at byte " + std::to_string(text.size()));
  }
}

// The record's own brace is one level: 126 arrays inside it make 127 levels and are read, 127
// arrays make 128 and are refused. Both texts lack publicKey, so the missing-field message for the
// first shows that the reader got past the nested value.
TEST(RecordReader, NestingLimitCountsTheRecordBracket) {
  std::string ok = R"({"document":)" + std::string(126, '[') + std::string(126, ']') + "}";
  std::string deep = R"({"document":)" + std::string(127, '[') + std::string(127, ']') + "}";
  EXPECT_EQ(read_text(ok, kHolder).error().message, "missing field `publicKey`");
  EXPECT_EQ(read_text(deep, kHolder).error().message, "recursion limit exceeded");
}

// The same shapes and rules apply to parsed values, with some differences in the messages: a
// surplus array item is an invalid length here, where the text reader reports trailing characters.
TEST(RecordReader, ValueRoad) {
  struct ValueCase {
    const RecordShape* shape;
    const char* value;
    const char* result;
    const char* error;
  };
  const ValueCase cases[] = {
      {&kSign, R"({"publicKey":"p","document":[],"secretKey":"s","extra":1})",
       R"({"publicKey":"p","document":[],"secretKey":"s","mandatoryPointers":[]})", nullptr},
      {&kSign, R"({"document":{}})", nullptr, "missing field `secretKey`"},
      {&kSign, R"([{}])", nullptr, "invalid length 1, expected struct SignOptions with 7 elements"},
      {&kSign, R"([{},"s","p",[],null,null,null,8])", nullptr,
       "invalid length 8, expected fewer elements in array"},
      {&kSign, R"("x")", nullptr, R"(invalid type: string "x", expected struct SignOptions)"},
      {&kIndices, R"({"committedIndices":[-3]})", nullptr,
       "invalid value: integer `-3`, expected usize"},
      {&kIndices, R"({"committedIndices":[4294967296.5]})", nullptr,
       "invalid type: floating point `4294967296.5`, expected usize"},
      {&kSignRequest, R"({"keyPair":[null,"s"],"messages":[]})",
       R"({"keyPair":{"secretKey":"s"},"messages":[]})", nullptr},
  };
  for (const auto& c : cases) {
    auto v = parse(c.value);
    // The value must be well-formed JSON, since parse would refuse it before read_value could be
    // tested.
    ASSERT_TRUE(v.ok());
    auto r = read_value(*v, *c.shape);
    if (c.result != nullptr) {
      ASSERT_TRUE(r.ok()) << c.value << ": " << r.error().display();
      EXPECT_EQ(to_string(*r), c.result) << c.value;
    } else {
      ASSERT_FALSE(r.ok()) << c.value;
      EXPECT_EQ(r.error().display(), c.error) << c.value;
    }
  }
}

// Members the record does not define are read one value at a time: the
// cost of each must not grow with the text before it. 100,000 members, the
// record's own field last, and a fault there placed as a whole read places it.
TEST(RecordReader, ManyUndefinedMembersAreReadInOnePass) {
  std::string text = "{";
  for (int i = 0; i < 100000; ++i)
    text += "\"x" + std::to_string(i) + "\":[" + std::to_string(i) + "],\n";
  const std::string good = text + R"("committedIndices":[7]})";
  auto r = read_text(good, kIndices);
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(get_u64s(*r, "committedIndices"), std::vector<std::uint64_t>{7});

  const std::string bad = text + R"("committedIndices":[tru]})";
  auto fault = read_text(bad, kIndices);
  ASSERT_FALSE(fault.ok());
  // The whole-text parser serves as the reference for line and column. The check after it pins the
  // line separately, so the two readers cannot agree on a wrong one unnoticed.
  EXPECT_EQ(fault.error().display(), parse(bad).error().display());
  EXPECT_TRUE(fault.error().display().starts_with("expected ident at line 100001 column "))
      << fault.error().display();
}

TEST(RecordReader, Accessors) {
  auto r = read_text(
      R"({"document":{},"secretKey":"s","publicKey":"p","mandatoryPointers":["/a"]})", kSign);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(get_text(*r, "secretKey"), "s");
  // An optional text that was not given reads as nullopt, which keeps it apart from one given as
  // an empty string.
  EXPECT_EQ(get_text(*r, "created"), std::nullopt);
  EXPECT_EQ(get_texts(*r, "mandatoryPointers"), std::vector<std::string>{"/a"});
  EXPECT_TRUE(get(*r, "document")->is_object());
}

}  // namespace
}  // namespace quorv::json::record
