#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "jsonld/v2/context/term_table.hpp"

namespace quorv::jsonld_v2::context {
namespace {

// Random adds and erases against std::map: erasing from the middle of a
// probe run must leave every other term reachable, and the entry moved into
// the gap must stay findable.
TEST(TermTable, AgreesWithAnOrderedMapUnderAddsAndErases) {
  std::mt19937 random(7);
  TermTable<int> table;
  std::map<std::string, int> expected;
  for (int step = 0; step < 20000; ++step) {
    std::string term = "t" + std::to_string(random() % 700);
    bool present = expected.count(term) > 0;
    if (random() % 3 == 0) {
      table.erase(term);
      expected.erase(term);
    } else if (present) {
      *table.find(term) = step;
      expected[term] = step;
    } else {
      table.add(term, step);
      expected[term] = step;
    }
    if (step % 997 == 0 || step > 19900) {
      ASSERT_EQ(table.size(), expected.size());
      for (const auto& [k, v] : expected) {
        const int* found = table.find(k);
        ASSERT_NE(found, nullptr) << k << " at step " << step;
        EXPECT_EQ(*found, v);
      }
      std::map<std::string, int> listed(table.begin(), table.end());
      EXPECT_EQ(listed, expected);
    }
  }
  EXPECT_EQ(table.find("absent"), nullptr);
}

TEST(TermTable, EmptyTableAndEmptyTerm) {
  TermTable<int> table;
  EXPECT_EQ(table.find(""), nullptr);
  table.erase("x");
  table.add("", 1);
  ASSERT_NE(table.find(""), nullptr);
  EXPECT_EQ(*table.find(""), 1);
  TermTable<int> copy = table;
  table.erase("");
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(*copy.find(""), 1);
}

}  // namespace
}  // namespace quorv::jsonld_v2::context
