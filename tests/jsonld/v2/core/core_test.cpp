/*
 * Checks the map-backed document loader and the expanded-object types by what their public calls
 * return. doc() turns JSON text into a loadable document for the loader tests, and node_with()
 * builds nodes that share one id, so a comparison turns on properties, types or index alone.
 * Equality, hash and ObjectSet are tested together because they depend on each other: two equal
 * objects must hash alike, and the set refuses an object equal to one it holds. Later tests use
 * the same helpers to grow, copy, change and move the containers, and the last one fixes how items
 * are written as JSON.
 */
#include <gtest/gtest.h>

#include "json/json.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/core/map_loader.hpp"

namespace quorv::jsonld_v2::core {
namespace {

// Both results are dereferenced unchecked, so text must be valid JSON that from_json accepts.
LoadedDocument doc(const char* text) {
  LoadedDocument d;
  d.document = std::make_shared<const syntax::Value>(*syntax::from_json(*json::parse(text)));
  return d;
}

TEST(MapLoader, KeysCompareAsIris) {
  MapLoader loader;
  EXPECT_EQ(loader.load("urn:x").error().display(),
            "loading document `urn:x` failed: document not found");
  loader.insert("https://Example.org/a/b/%7Ec", doc(R"({"@context": {}})"));
  // The first spelling differs in scheme and host case and in the escape, since %7E stands for the
  // unreserved "~". The second also needs its dot segments removed: /a/./x/../b becomes /a/b.
  for (const char* same : {"HTTPS://example.ORG/a/b/~c", "https://example.org/a/./x/../b/%7ec"})
    EXPECT_TRUE(loader.load(same).ok()) << same;
  // A trailing slash, a fragment and the case of the path each still name another document.
  for (const char* other : {"https://example.org/a/b/~c/", "https://example.org/a/b/~c#f",
                            "https://example.org/A/b/~c"})
    EXPECT_FALSE(loader.load(other).ok()) << other;
}

TEST(MapLoader, LoadDocumentReferences) {
  MapLoader loader;
  loader.insert("urn:none", doc("{}"));
  // This document loads, but "{}" has no @context to extract, so the error differs from the one
  // for an IRI the loader doesn't know.
  ContextReference none{std::string("urn:none"), {}};
  EXPECT_EQ(load_document_v2(none, loader).error().display(), "context extraction failed");
  ContextReference missing{std::string("urn:missing"), {}};
  EXPECT_EQ(load_document_v2(missing, loader).error().display(),
            "loading document `urn:missing` failed: document not found");
  ContextReference in_hand;
  // The loader passed here is empty, so success shows that a context already in hand is used
  // without a lookup. The shared pointers are compared: the same context object must come back.
  in_hand.loaded.context = std::make_shared<const syntax::ContextValue>();
  EXPECT_EQ(load_document_v2(in_hand, MapLoader()).value().context, in_hand.loaded.context);
}

// Pairs that repeat a property add to one value list, in the order given: {"urn:p","1"},
// {"urn:p","2"} gives urn:p two values.
IndexedObject node_with(std::vector<std::pair<std::string, std::string>> props,
                        std::vector<std::string> types = {}) {
  NodeObject n;
  n.id = id_from_text("urn:a");
  for (auto& [p, v] : props) {
    ValueObject value;
    value.literal = ValueObject::LiteralKind::String;
    value.text = v;
    n.properties.get_or_add(id_from_text(p)).push_back(IndexedObject{std::nullopt, value});
  }
  // Without types the optional stays unset, which equality tells apart from a list that is set but
  // empty.
  if (!types.empty()) {
    n.types.emplace();
    for (auto& t : types) n.types->push_back(id_from_text(t));
  }
  return IndexedObject{std::nullopt, std::move(n)};
}

TEST(ExpandedObjects, EqualityIgnoresOrderOfValuesAndTypesAndAgreesWithHash) {
  auto a = node_with({{"urn:p", "1"}, {"urn:p", "2"}, {"urn:q", "3"}}, {"urn:T", "urn:U"});
  auto b = node_with({{"urn:q", "3"}, {"urn:p", "2"}, {"urn:p", "1"}}, {"urn:U", "urn:T"});
  // Has as many urn:p values as a, but "1" twice. Looking up each of its values in a would find
  // them all, so equality has to count repeats.
  auto c = node_with({{"urn:p", "1"}, {"urn:p", "1"}, {"urn:q", "3"}}, {"urn:T", "urn:U"});
  EXPECT_TRUE(equal(a, b));
  EXPECT_EQ(hash(a), hash(b));
  EXPECT_FALSE(equal(a, c));
  ObjectSet set;
  EXPECT_TRUE(set.insert(a));
  EXPECT_FALSE(set.insert(b));
  EXPECT_TRUE(set.insert(c));
  // An index, or absent against empty types, makes objects differ.
  auto indexed = a;
  indexed.index = "i";
  EXPECT_FALSE(equal(a, indexed));
  auto no_types = node_with({});
  auto empty_types = node_with({});
  empty_types.node().types.emplace();
  EXPECT_FALSE(equal(no_types, empty_types));
}

// A number or boolean may carry a direction: it makes the value another
// one, and the JSON form keeps it.
TEST(ExpandedObjects, ADirectionMakesANumberAnotherValue) {
  ValueObject plain;
  plain.literal = ValueObject::LiteralKind::Number;
  plain.text = "3";
  ValueObject rtl = plain;
  rtl.direction = syntax::Direction::Rtl;
  ValueObject ltr = plain;
  ltr.direction = syntax::Direction::Ltr;
  const IndexedObject a{std::nullopt, plain}, b{std::nullopt, rtl}, c{std::nullopt, ltr};
  EXPECT_FALSE(equal(a, b));
  EXPECT_FALSE(equal(b, c));
  EXPECT_TRUE(equal(b, IndexedObject{std::nullopt, rtl}));
  EXPECT_EQ(hash(b), hash(IndexedObject{std::nullopt, rtl}));
  ObjectSet set;
  // All three go in, so each direction is a value of its own, and so is having none.
  for (const IndexedObject* o : {&a, &b, &c}) EXPECT_TRUE(set.insert(*o));
  EXPECT_FALSE(set.insert(b));
  EXPECT_EQ(json::to_string(syntax::to_json(to_json(b))), R"({"@direction":"rtl","@value":3})");
}

// Past a few entries both containers switch to a hash index; copies and
// changes made through the accessors must not leave it stale.
TEST(ExpandedObjects, PropertyMapsAndSetsPastTheirScanSize) {
  PropertyMap map;
  for (int i = 0; i < 40; ++i) map.get_or_add(id_from_text("urn:p" + std::to_string(i)));
  EXPECT_EQ(map.size(), 40u);
  // Asking for a property that exists must return its entry: the value added here is then found by
  // find(), in the same list.
  map.get_or_add(id_from_text("urn:p7")).push_back(node_with({}));
  ASSERT_NE(map.find(id_from_text("urn:p7")), nullptr);
  EXPECT_EQ(map.find(id_from_text("urn:p7"))->size(), 1u);
  EXPECT_EQ(map.find(id_from_text("urn:nope")), nullptr);
  PropertyMap copy = map;
  // Grows the copy past the original. Neither map may see the other's keys, so each needs an index
  // over its own entries.
  copy.get_or_add(id_from_text("urn:extra"));
  EXPECT_EQ(copy.size(), 41u);
  EXPECT_EQ(map.size(), 40u);
  EXPECT_EQ(copy.find(id_from_text("urn:p7"))->size(), 1u);
  EXPECT_EQ(map.find(id_from_text("urn:extra")), nullptr);

  ObjectSet set;
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(set.insert(node_with({{"urn:p", std::to_string(i)}})));
  // Tries items 0, 13, 26 and 39 again, which takes in the first and the last one inserted.
  for (int i = 0; i < 40; i += 13)
    EXPECT_FALSE(set.insert(node_with({{"urn:p", std::to_string(i)}}))) << i;
  EXPECT_EQ(set.size(), 40u);
  // An item changed before any hash was taken is compared as it is now.
  ObjectSet lazy;
  lazy.insert(node_with({{"urn:p", "old"}}));
  // items() gives write access, so the set can't rely on what it knew of "old": "new" is now the
  // duplicate and "old" can be added.
  lazy.items()[0] = node_with({{"urn:p", "new"}});
  EXPECT_FALSE(lazy.insert(node_with({{"urn:p", "new"}})));
  EXPECT_TRUE(lazy.insert(node_with({{"urn:p", "old"}})));
}

// Items keep their objects out of line: copies must be deep, and an item
// moved from (or made empty) reads as an empty object, never as garbage.
TEST(ExpandedObjects, ItemsCopyDeeplyAndReadEmptyOnceMovedFrom) {
  auto a = node_with({{"urn:p", "1"}}, {"urn:T"});
  auto copy = a;
  copy.node().types->push_back(id_from_text("urn:U"));
  EXPECT_EQ(a.node().types->size(), 1u);
  EXPECT_FALSE(equal(a, copy));
  IndexedObject taken = std::move(a);
  ASSERT_TRUE(a.is_node());
  EXPECT_TRUE(a.node().holds_nothing_but_id());
  EXPECT_TRUE(equal(a, IndexedObject{std::nullopt, NodeObject{}}));
  EXPECT_EQ(hash(a), hash(IndexedObject{std::nullopt, NodeObject{}}));
  EXPECT_EQ(taken.node().properties.size(), 1u);
  a.node().id = id_from_text("urn:a");  // written to again after the move
  EXPECT_EQ(a.node().id->text, "urn:a");
  const IndexedObject fresh;
  EXPECT_TRUE(fresh.is_value());
  EXPECT_EQ(fresh.value().literal, ValueObject::LiteralKind::Null);
}

// Fixes the order of the members, and that text is written as it was held: the language stays "EN"
// and the number stays 10.50, not 10.5.
TEST(ExpandedObjects, JsonKeyOrder) {
  ValueObject v;
  v.kind = ValueObject::Kind::LangString;
  v.text = "x";
  v.language = "EN";
  v.direction = syntax::Direction::Rtl;
  IndexedObject o{std::string("i"), v};
  EXPECT_EQ(json::to_string(syntax::to_json(to_json(o))),
            R"({"@language":"EN","@direction":"rtl","@value":"x","@index":"i"})");
  ValueObject n;
  n.literal = ValueObject::LiteralKind::Number;
  n.text = "10.50";
  n.datatype = "urn:d";
  EXPECT_EQ(to_json(IndexedObject{std::nullopt, n}).find("@value")->text(), "10.50");
}

}  // namespace
}  // namespace quorv::jsonld_v2::core
