/*
 * Runs TermMap, a map whose copies share storage, through edits and copies and compares it with
 * plain std::map models. The helpers do most of the checking: one flattens a map while
 * cross-checking iteration, size and lookup, another rebuilds the same terms from nothing to get a
 * reference size estimate. The tests then cover random edits on related copies, edits to a copy of
 * a large map, and definitions that must stay readable after their map is gone.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "jsonld/v1/context/context.hpp"

namespace quorv::jsonld {
namespace {

// What a map shows: term -> IRI ("" for a term defined as null).
using Shown = std::map<std::string, std::string>;

// Each call also checks that for_each, size and find agree. A non-null definition must have an id
// string, since it is dereferenced here.
Shown shown(const TermMap& map) {
  Shown out;
  map.for_each([&out](const TermTable::value_type& entry) {
    EXPECT_TRUE(out.emplace(entry.first, entry.second ? *entry.second->id_string() : "").second)
        << entry.first << " visited twice";
  });
  EXPECT_EQ(out.size(), map.size());
  for (const auto& [term, iri] : out) {
    const TermPtr* found = map.find(term);
    EXPECT_TRUE(found != nullptr) << term;
    // The function returns a value, so a fatal gtest assertion cannot be used; this test guards
    // the dereference instead.
    if (found) {
      EXPECT_EQ(*found ? *(*found)->id_string() : "", iri) << term;
    }
  }
  return out;
}

// The byte count is taken for the fixed name "t", whatever term the definition is later set under,
// so equal IRIs give equal counts in the edited and the fresh map.
TermPtr definition(const std::string& iri) {
  TermDefinition def;
  def.id = iri;
  def.bytes = definition_bytes("t", def);
  return std::make_shared<const TermDefinition>(std::move(def));
}

// The same terms set into a fresh map: its size estimate is the one any
// history of sets and erases must come to.
std::size_t fresh_bytes(const Shown& terms) {
  TermMap fresh;
  for (const auto& [term, iri] : terms) fresh.set(term, iri.empty() ? nullptr : definition(iri));
  return fresh.bytes();
}

// Copies share what they do not change: random sets and erases on a family
// of copies agree with plain maps, whatever the layering underneath.
TEST(TermMapTest, CopiesAgreeWithPlainMapsUnderRandomEdits) {
  // A fixed seed makes each run repeat the same edits, so a failing step can be reproduced.
  std::mt19937 random(7);
  std::vector<TermMap> maps(1);
  std::vector<Shown> expected(1);
  for (int step = 0; step < 4000; ++step) {
    std::size_t which = random() % maps.size();
    std::string term = "t" + std::to_string(random() % 300);
    switch (random() % 8) {
      case 0:  // a copy, then edits go to either
        if (maps.size() < 12) {
          // Map and model are pushed together, so index i names a matching pair throughout.
          maps.push_back(maps[which]);
          expected.push_back(expected[which]);
        }
        break;
      case 1:
        maps[which].erase(term);
        expected[which].erase(term);
        break;
      case 2:
        // Setting null keeps the term present, unlike erase; the model records it as "".
        maps[which].set(term, nullptr);
        expected[which][term] = "";
        break;
      default: {
        // The step number makes each definition distinct, so a stale value or one leaked from
        // another copy shows up.
        std::string iri = "urn:" + std::to_string(step);
        maps[which].set(term, definition(iri));
        expected[which][term] = iri;
      }
    }
    // Comparing everything rebuilds each map, so it runs at steps 0, 97, 194 and so on up to 3977.
    if (step % 97 != 0) continue;
    for (std::size_t i = 0; i < maps.size(); ++i) {
      ASSERT_EQ(shown(maps[i]), expected[i]) << i;
      ASSERT_EQ(maps[i].bytes(), fresh_bytes(expected[i])) << i;
    }
  }
  // Covers the edits made after step 3977.
  for (std::size_t i = 0; i < maps.size(); ++i) {
    EXPECT_EQ(shown(maps[i]), expected[i]) << i;
    EXPECT_EQ(maps[i].bytes(), fresh_bytes(expected[i])) << i;
  }
}

TEST(TermMapTest, ChangingACopyOfALargeMapLeavesTheOriginal) {
  TermMap large;
  for (int i = 0; i < 1000; ++i) large.set("t" + std::to_string(i), definition("urn:a"));
  const void* before = large.identity();

  TermMap copy = large;
  copy.erase("t1");
  copy.set("t2", definition("urn:b"));
  copy.set("new", nullptr);

  EXPECT_EQ(large.identity(), before);
  EXPECT_EQ(large.size(), 1000u);
  EXPECT_TRUE(large.contains("t1"));
  EXPECT_EQ(*large.get("t2")->id_string(), "urn:a");
  EXPECT_FALSE(large.contains("new"));

  // Erasing t1 and adding "new" cancel out, and replacing t2 adds nothing: 1000 - 1 + 1 = 1000.
  EXPECT_EQ(copy.size(), 1000u);
  EXPECT_FALSE(copy.contains("t1"));
  EXPECT_EQ(*copy.get("t2")->id_string(), "urn:b");
  // A null result from find means absent; a pointer to a null TermPtr means defined as null.
  ASSERT_NE(copy.find("new"), nullptr);
  EXPECT_EQ(*copy.find("new"), nullptr);
  copy.set("t1", definition("urn:c"));
  EXPECT_EQ(*copy.get("t1")->id_string(), "urn:c");
  EXPECT_EQ(copy.size(), 1001u);
}

TEST(TermMapTest, DefinitionsKeptTogetherOutliveTheMap) {
  std::vector<TermPtr> held;
  {
    TermMap map;
    for (int i = 0; i < 600; ++i) {
      TermDefinition def;
      def.id = "urn:" + std::to_string(i);
      held.push_back(map.keep(std::move(def)));
      map.set("t" + std::to_string(i), held.back());
    }
  }
  // The map was destroyed with the inner scope, so these reads rely on the held pointers alone.
  for (int i = 0; i < 600; ++i) EXPECT_EQ(*held[i]->id_string(), "urn:" + std::to_string(i));
}

}  // namespace
}  // namespace quorv::jsonld
