#include "util/lru_cache.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorv {
namespace {

std::vector<int> keys(const LruCache<int, std::string>& cache) {
  std::vector<int> out;
  cache.for_each([&out](int key, const std::string&) { out.push_back(key); });
  return out;
}

// Entries go, least recent first, while the cache is full or over its
// budget; an entry heavier than the whole budget is never kept.
TEST(LruCache, KeepsItsCapacityAndItsBudget) {
  LruCache<int, std::string> cache(4, 100);
  cache.put(1, "a", 30);
  cache.put(2, "b", 30);
  cache.put(3, "c", 30);
  EXPECT_EQ(keys(cache), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(cache.weight(), 90u);

  ASSERT_NE(cache.get(1), nullptr);  // now the most recent
  cache.put(4, "d", 50);             // 2 and 3 go to make room
  EXPECT_EQ(keys(cache), (std::vector<int>{4, 1}));
  EXPECT_EQ(cache.weight(), 80u);

  cache.put(1, "A", 10);  // replaced: its weight is the new one
  EXPECT_EQ(*cache.get(1), "A");
  EXPECT_EQ(cache.weight(), 60u);

  cache.put(5, "e", 101);  // heavier than the budget: not kept, nothing goes
  EXPECT_EQ(cache.get(5), nullptr);
  EXPECT_EQ(keys(cache), (std::vector<int>{1, 4}));
  cache.put(4, "D", 101);  // nor a new value under a held key
  EXPECT_EQ(cache.get(4), nullptr);
  EXPECT_EQ(cache.weight(), 10u);

  for (int k = 10; k < 20; ++k) cache.put(k, "w");  // weightless: the capacity holds
  EXPECT_EQ(cache.size(), 4u);
  EXPECT_EQ(keys(cache), (std::vector<int>{19, 18, 17, 16}));
  EXPECT_EQ(cache.weight(), 0u);
}

}  // namespace
}  // namespace quorv
