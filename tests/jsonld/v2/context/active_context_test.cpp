#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "jsonld/v2/context/active_context.hpp"

namespace quorv::jsonld_v2::context {
namespace {

std::shared_ptr<const TermDefinition> definition(int n) {
  auto d = std::make_shared<TermDefinition>();
  d->index = std::to_string(n);
  d->bytes = definition_bytes("t", *d);
  return d;
}

// The same definitions set into a fresh context: its size estimate is the one
// any history of sets, removals and folds must come to.
std::size_t fresh_bytes(const std::map<std::string, std::string>& terms) {
  ActiveContext fresh;
  for (const auto& [term, n] : terms) fresh.set(term, definition(std::stoi(n)));
  return fresh.estimated_bytes();
}

std::map<std::string, std::string> listed(const ActiveContext& c) {
  std::map<std::string, std::string> out;
  c.for_each_definition([&](const std::string& term, const auto& d) {
    EXPECT_TRUE(out.emplace(term, *d->index).second) << term << " listed twice";
  });
  return out;
}

// Copies of a large context change it through a layer of their own; every
// copy must read as if it had its own table, and the original must not move.
TEST(ActiveContext, CopiesOfALargeContextChangeOnlyThemselves) {
  std::mt19937 random(11);
  ActiveContext original;
  std::map<std::string, std::string> base;
  for (int i = 0; i < 300; ++i) {
    original.set("t" + std::to_string(i), definition(i));
    base["t" + std::to_string(i)] = std::to_string(i);
  }
  for (int round = 0; round < 20; ++round) {
    ActiveContext copy = original;
    std::map<std::string, std::string> expected = base;
    std::vector<ActiveContext> snapshots;
    std::vector<std::map<std::string, std::string>> snapshot_expected;
    // Past half the table the changes are folded in: cover both sides.
    const int steps = round % 2 ? 40 : 400;
    for (int step = 0; step < steps; ++step) {
      std::string term = "t" + std::to_string(random() % 400);
      auto before = expected.count(term) ? expected[term] : std::string();
      std::shared_ptr<const TermDefinition> old;
      if (random() % 4 == 0) {
        old = copy.set(term, nullptr);
        expected.erase(term);
      } else {
        old = copy.set(term, definition(10000 + step));
        expected[term] = std::to_string(10000 + step);
      }
      EXPECT_EQ(old ? *old->index : std::string(), before) << term;
      if (step % 50 == 7) {
        snapshots.push_back(copy);
        snapshot_expected.push_back(expected);
      }
    }
    EXPECT_EQ(listed(copy), expected);
    EXPECT_EQ(copy.estimated_bytes(), fresh_bytes(expected));
    for (const auto& [term, value] : expected) ASSERT_EQ(*copy.get(term)->index, value);
    EXPECT_EQ(copy.get("t399") != nullptr, expected.count("t399") > 0);
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
      EXPECT_EQ(listed(snapshots[i]), snapshot_expected[i]);
      EXPECT_EQ(snapshots[i].estimated_bytes(), fresh_bytes(snapshot_expected[i]));
    }
    EXPECT_EQ(listed(original), base);
    EXPECT_EQ(original.estimated_bytes(), fresh_bytes(base));
  }
}

}  // namespace
}  // namespace quorv::jsonld_v2::context
