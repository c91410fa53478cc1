#include "jsonld/v2/expansion/scratch_arena.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace quorv::jsonld_v2::expansion {
namespace {

// Memory given back by a scope is handed out again; what was taken before
// the scope stays intact, across blocks of any size.
TEST(ScratchArena, ScopesGiveBackOnlyWhatTheyTook) {
  ScratchArena arena;
  std::pmr::vector<int> outer(&arena);
  outer.assign(100, 7);
  void* first_inner = nullptr;
  for (int round = 0; round < 3; ++round) {
    ScratchArena::Scope scope(arena);
    std::pmr::vector<char> small(&arena);
    small.resize(64);
    if (round == 0) first_inner = small.data();
    EXPECT_EQ(small.data(), first_inner);
    // Larger than any block so far, then larger still: new blocks each time.
    std::pmr::vector<char> big(static_cast<std::size_t>(20000 * (round + 1)), 'x', &arena);
    std::memset(big.data(), round, big.size());
    std::pmr::vector<long> grown(&arena);
    for (long i = 0; i < 5000; ++i) grown.push_back(i);
    EXPECT_EQ(grown[4999], 4999);
  }
  EXPECT_EQ(outer.size(), 100u);
  for (int v : outer) EXPECT_EQ(v, 7);
}

TEST(ScratchArena, NestedScopesAndOverAlignedRequests) {
  ScratchArena arena;
  std::vector<void*> seen;
  {
    ScratchArena::Scope a(arena);
    void* p = arena.allocate(10, 1);
    {
      ScratchArena::Scope b(arena);
      void* q = arena.allocate(8, 64);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(q) % 64, 0u);
      EXPECT_NE(p, q);
      seen.push_back(q);
    }
    void* r = arena.allocate(8, 64);
    EXPECT_EQ(r, seen[0]);
  }
}

}  // namespace
}  // namespace quorv::jsonld_v2::expansion
