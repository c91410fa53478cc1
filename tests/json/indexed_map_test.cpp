/*
 * Tests the insertion-ordered map behind JSON objects, first directly with string keys and int
 * values, then through Json. The random test applies the same edits to the map and to a plain
 * vector of pairs, which serves as the reference for order, values and return values. The other
 * tests cover erasing while iterating, copying, moving and comparing after erasures, and the
 * member order seen when JSON text is read and written.
 */
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "json/json.hpp"

namespace quorv::json {
namespace {

using Map = IndexedMap<std::string, int>;
using Model = std::vector<std::pair<std::string, int>>;

Model contents(const Map& map) {
  Model out;
  for (const auto& [key, value] : map) out.emplace_back(key, value);
  return out;
}

// Compares iteration order first, then looks up every key, since a lookup could go wrong while
// iteration is still right. A failed ASSERT here leaves this helper only, and the calling test
// carries on.
void expect_matches(const Map& map, const Model& model) {
  ASSERT_EQ(map.size(), model.size());
  ASSERT_EQ(contents(map), model);
  for (const auto& [key, value] : model) {
    auto it = map.find(key);
    ASSERT_NE(it, map.end()) << key;
    EXPECT_EQ(it->second, value) << key;
  }
}

// Random inserts, erases (by key and by iterator), swap-removes and lookups on
// both sides of the linear-scan limit, checked against a plain vector.
TEST(IndexedMap, AgreesWithAnOrderedVectorUnderRandomEdits) {
  for (int key_space : {8, 40, 3000}) {
    // Seeding with the key space gives each size its own repeatable sequence.
    std::mt19937 random(static_cast<unsigned>(key_space));
    Map map;
    Model model;
    auto model_find = [&model](const std::string& key) {
      for (std::size_t i = 0; i < model.size(); ++i)
        if (model[i].first == key) return i;
      // The model's size stands for "not found", so "at == model.size()" below means the key is
      // absent.
      return model.size();
    };
    for (int step = 0; step < 20000; ++step) {
      std::string key = "k" + std::to_string(random() % key_space);
      std::size_t at = model_find(key);
      // Two of the five cases insert and three remove, so the map settles at about two fifths of
      // the key space: roughly 3, 16 and 1200 members.
      switch (random() % 5) {
        case 0:
        case 1: {
          // A duplicate emplace must leave the stored value alone. The model therefore takes the
          // new step only when the key was added, and the later value comparison would reveal an
          // overwrite.
          bool added = map.emplace(key, step).second;
          EXPECT_EQ(added, at == model.size());
          if (added) model.emplace_back(key, step);
          break;
        }
        case 2:
          EXPECT_EQ(map.erase(key), at == model.size() ? 0u : 1u);
          if (at != model.size()) model.erase(model.begin() + static_cast<long>(at));
          break;
        case 3:
          EXPECT_EQ(map.swap_remove(key), at != model.size());
          if (at != model.size()) {
            // The last member fills the gap: removing b from a, b, c, d leaves a, d, c. If the key
            // is itself last, the pair is assigned to itself and then popped, so its state does
            // not matter.
            model[at] = std::move(model.back());
            model.pop_back();
          }
          break;
        default: {
          auto it = map.find(key);
          ASSERT_EQ(it == map.end(), at == model.size()) << key;
          if (it != map.end()) {
            it = map.erase(it);
            model.erase(model.begin() + static_cast<long>(at));
            // The returned iterator is the member after the erased one.
            if (at < model.size())
              EXPECT_EQ(it->first, model[at].first);
            else
              EXPECT_EQ(it, map.end());
          }
        }
      }
      // A full comparison costs far more than an edit, so it runs on 21 of the 20000 steps, with
      // one more after the loop.
      if (step % 997 == 0) expect_matches(map, model);
    }
    expect_matches(map, model);
  }
}

TEST(IndexedMap, ErasingInALoopLeavesTheRestInOrder) {
  Map map;
  for (int i = 0; i < 5000; ++i) map.emplace("m" + std::to_string(i), i);
  // Every third member through erase(iterator), walking the whole map.
  int seen = 0;
  // Since erase already returns the next member, the iterator moves on once per pass in either
  // branch; the count of 5000 shows that none was skipped or visited twice. Members 0, 3, 6 and so
  // on go, which leaves 3333.
  for (auto it = map.begin(); it != map.end(); ++seen)
    it = seen % 3 == 0 ? map.erase(it) : std::next(it);
  EXPECT_EQ(seen, 5000);
  Model expected;
  for (int i = 0; i < 5000; ++i)
    if (i % 3 != 0) expected.emplace_back("m" + std::to_string(i), i);
  expect_matches(map, expected);
  // Then from the front until empty, and the map is usable again.
  while (!map.empty()) map.erase(map.begin());
  EXPECT_EQ(map.begin(), map.end());
  EXPECT_EQ(map.find("m1"), map.end());
  for (int i = 0; i < 20; ++i) map["n" + std::to_string(i)] = i;
  EXPECT_EQ(map.size(), 20u);
  EXPECT_EQ(map.find("n19")->second, 19);
  EXPECT_EQ(std::prev(map.end())->first, "n19");
}

TEST(IndexedMap, CopiesMovesAndComparesWithHoles) {
  Map map;
  for (int i = 0; i < 100; ++i) map.emplace(std::to_string(i), i);
  // Removes the even numbers, leaving 50 members with gaps between them for the copy to deal with.
  for (int i = 0; i < 100; i += 2) map.erase(std::to_string(i));
  Map copy = map;
  EXPECT_EQ(copy, map);
  expect_matches(copy, contents(map));
  copy["extra"] = 1;
  EXPECT_NE(copy, map);
  EXPECT_EQ(map.find("extra"), map.end());

  Map moved = std::move(copy);
  // The 50 odd numbers plus "extra".
  EXPECT_EQ(moved.size(), 51u);
  EXPECT_EQ(moved.find("99")->second, 99);
  EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
  copy.emplace("again", 1);
  EXPECT_EQ(copy.find("again")->second, 1);

  // Same members in another order are a different map, as with a vector.
  Map ab{{"a", 1}, {"b", 2}};
  Map ba{{"b", 2}, {"a", 1}};
  EXPECT_NE(ab, ba);
  // The first pair decides the order, as "a" sorts before "b".
  EXPECT_TRUE(ab < ba);
}

TEST(IndexedMap, JsonObjectsKeepReaderAndWriterBehaviour) {
  std::string text = "{";
  // Counting down makes the insertion order differ from sorted order, so a map that sorted its
  // keys would fail. The final comma is then overwritten by the closing brace.
  for (int i = 40; i > 0; --i) text += "\"p" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text.back() = '}';
  auto read = parse(text);
  ASSERT_TRUE(read.ok());
  Json& object = *read;
  object["p7"] = "again";  // an assigned member keeps its place
  EXPECT_EQ(object.size(), 40u);
  EXPECT_EQ(object.begin().key(), "p40");
  EXPECT_EQ(object["p7"], "again");
  std::string expected = text;
  // The searched text is seven characters long, and its opening quote keeps it from matching
  // inside "p17" or "p27".
  expected.replace(expected.find("\"p7\":7,"), 7, "\"p7\":\"again\",");
  EXPECT_EQ(to_string(object), expected);

  EXPECT_TRUE(object.contains(std::string_view("p1")));
  EXPECT_EQ(object.count("p41"), 0u);
  EXPECT_EQ(object.at("p40"), 40);
  EXPECT_THROW(object.at("p41"), Json::out_of_range);
  EXPECT_TRUE(swap_remove(object, "p40"));  // p1, the last, moves to the front
  EXPECT_EQ(object.begin().key(), "p1");
  EXPECT_EQ(object.erase("p2"), 1u);
  // The order is now p1, p39, p38 and so on down to p3, because p2 was last after the swap.
  EXPECT_EQ(std::prev(object.end()).key(), "p3");
  Json copy = object;
  EXPECT_EQ(copy, object);
  EXPECT_TRUE(strict_equal(copy, object));
}

}  // namespace
}  // namespace quorv::json
