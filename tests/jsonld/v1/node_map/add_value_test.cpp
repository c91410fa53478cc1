#include <gtest/gtest.h>

#include "jsonld/v1/node_map/add_value.hpp"

using quorv::json::Json;
using quorv::jsonld::add_value;
using quorv::jsonld::AddValueFlags;
using quorv::jsonld::compare_values;

namespace {

const AddValueFlags kNone{};
const AddValueFlags kArray{.always_array = true};
const AddValueFlags kFirst{.insert_first = true};
const AddValueFlags kDup{.keep_duplicates = true};
const AddValueFlags kAsIs{.store_as_is = true};

Json J(const char* text) { return Json::parse(text); }

struct Case {
  const char* name;
  const char* target;
  const char* value;
  AddValueFlags flags;
  const char* expected;
};

}  // namespace

TEST(AddValue, Cases) {
  const Case cases[] = {
      {"first value bare", "{}", "1", kNone, R"({"p":1})"},
      {"first value as array", "{}", "1", kArray, R"({"p":[1]})"},
      {"second value appends", R"({"p":1})", "2", kNone, R"({"p":[1,2]})"},
      {"second value appends, always_array", R"({"p":1})", "2", kArray, R"({"p":[1,2]})"},
      {"insert_first puts it in front", R"({"p":1})", "2", kFirst, R"({"p":[2,1]})"},
      {"duplicate dropped, stays single", R"({"p":1})", "1", kArray, R"({"p":1})"},
      {"duplicate kept", R"({"p":1})", "1", kDup, R"({"p":[1,1]})"},
      {"empty array, always_array, absent", "{}", "[]", kArray, R"({"p":[]})"},
      {"empty array, no flags, absent", "{}", "[]", kNone, "{}"},
      {"empty array on existing member", R"({"p":1})", "[]", kArray, R"({"p":1})"},
      {"empty array, insert_first, absent", "{}", "[]", kFirst, R"({"p":[]})"},
      {"empty array, insert_first, single", R"({"p":1})", "[]", kFirst, R"({"p":[1]})"},
      {"one-element array bare", "{}", "[1]", kNone, R"({"p":1})"},
      {"two elements as array", "{}", "[1,2]", kNone, R"({"p":[1,2]})"},
      {"array with a duplicate", "{}", "[1,1]", kNone, R"({"p":1})"},
      {"nested arrays flatten in order", "{}", "[1,[2,3]]", kNone, R"({"p":[1,2,3]})"},
      {"insert_first array before single", R"({"p":3})", "[1,2]", kFirst, R"({"p":[1,2,3]})"},
      {"insert_first array before array", R"({"p":[3]})", "[1,3]", kFirst, R"({"p":[1,3,3]})"},
      {"insert_first array on absent", "{}", "[1,2]", kFirst, R"({"p":[1,2]})"},
      {"store_as_is replaces in place", R"({"p":1,"q":2})", "[1,1]", kAsIs, R"({"p":[1,1],"q":2})"},
      {"store_as_is new member last", R"({"q":2})", "5", kAsIs, R"({"q":2,"p":5})"},
      {"new member goes last", R"({"z":0,"a":0})", "1", kNone, R"({"z":0,"a":0,"p":1})"},
      {"existing member keeps its place", R"({"p":1,"z":0})", "2", kNone, R"({"p":[1,2],"z":0})"},
      {"node objects with one @id merge", R"({"p":{"@id":"x","a":1}})", R"({"@id":"x","b":2})",
       kArray, R"({"p":{"@id":"x","a":1}})"},
      {"list objects are never equal", R"({"p":[{"@list":[]}]})", R"({"@list":[]})", kArray,
       R"({"p":[{"@list":[]},{"@list":[]}]})"},
  };
  for (const Case& c : cases) {
    Json target = J(c.target);
    add_value(target, "p", J(c.value), c.flags);
    Json expected = J(c.expected);
    EXPECT_EQ(target, expected) << c.name << ": got " << target.dump();
    // Member order matters too.
    ASSERT_EQ(target.size(), expected.size()) << c.name;
    auto a = target.begin();
    for (auto b = expected.begin(); b != expected.end(); ++a, ++b)
      EXPECT_EQ(a.key(), b.key()) << c.name;
  }
}

TEST(CompareValues, Table) {
  struct Pair {
    const char* a;
    const char* b;
    bool equal;
  };
  const Pair pairs[] = {
      {R"({"@value":"x","@direction":"ltr"})", R"({"@value":"x","@direction":"rtl"})", true},
      {R"({"@value":"x","@language":"en"})", R"({"@value":"x","@language":"de"})", false},
      {R"({"@value":"x","@language":"en"})", R"({"@value":"x"})", false},
      {R"({"@value":"x","@language":null})", R"({"@value":"x"})", false},
      {R"({"@value":1})", R"({"@value":1.0})", false},
      {R"({"@value":{"a":1,"b":2}})", R"({"@value":{"b":2,"a":1}})", true},
      {R"({"@value":"x","@index":"i"})", R"({"@value":"x","@index":"j"})", false},
      {R"({"@value":"x","@type":"t"})", R"({"@value":"x","@type":"t","other":1})", true},
      {R"({"@value":"x"})", R"({"@id":"x"})", false},
      {R"({"@id":"n","a":1})", R"({"@id":"n","b":2})", true},
      {R"({"@list":[1]})", R"({"@list":[1]})", false},
      {R"({"a":1})", R"({"a":1})", false},
      {R"("x")", R"({"@value":"x"})", false},
      {"[1,2]", "[1,2]", true},
      {"[1,2]", "[2,1]", false},
      {"1", "1.0", false},
      {"null", "null", true},
      {R"("é")", R"("e\u0301")", false},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(compare_values(J(p.a), J(p.b)), p.equal) << p.a << " vs " << p.b;
    EXPECT_EQ(compare_values(J(p.b), J(p.a)), p.equal) << p.b << " vs " << p.a;
  }
}

// The index answers as the scan does: equal values dropped, the rest kept,
// also when the array changes behind its back.
TEST(AddValue, IndexedDuplicateCheckAgreesWithScan) {
  const char* values[] = {
      "1",
      "1.0",
      "1",
      R"("1")",
      "true",
      "null",
      "null",
      R"({"@value": 1})",
      R"({"@value": 1.0})",
      R"({"@value": 1})",
      R"({"@value": 0.0})",
      R"({"@value": -0.0})",
      R"({"@value": "a", "@language": "en"})",
      R"({"@value": "a", "@language": "de"})",
      R"({"@value": "a", "@type": "urn:t"})",
      R"({"@value": "a", "@type": "urn:t"})",
      R"({"@value": "a", "@index": "i"})",
      R"({"@value": {"x": 1, "y": 2}, "@type": "@json"})",
      R"({"@value": {"y": 2, "x": 1}, "@type": "@json"})",
      R"({"@id": "urn:a"})",
      R"({"@id": "urn:a", "urn:p": 1})",
      R"({"@id": "urn:b"})",
      R"({"urn:p": 1})",
      R"({"urn:p": 1})",
  };
  Json scanned = Json::object();
  Json indexed = Json::object();
  quorv::jsonld::ValueIndex index;
  for (const char* v : values) {
    add_value(scanned, "p", J(v), kArray);
    add_value(indexed, "p", J(v), kArray, &index);
  }
  EXPECT_EQ(indexed, scanned);
  EXPECT_EQ(indexed["p"].size(), 17u);
  // A value removed behind the index's back may come in again.
  indexed["p"].erase(indexed["p"].begin());
  add_value(indexed, "p", J("1"), kArray, &index);
  EXPECT_EQ(indexed["p"].back(), J("1"));
}

TEST(AddValue, ManyValuesOfOneProperty) {
  Json node = Json::object();
  quorv::jsonld::ValueIndex index;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 100000; ++i) {
      Json v = Json::object();
      v["@value"] = i;
      add_value(node, "p", std::move(v), kArray, &index);
    }
  EXPECT_EQ(node["p"].size(), 100000u);
}
