// Scalars drawn in blocks: every one its own octets, on both sides of a block's end.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "crypto/bls12_381/random_scalar.hpp"

namespace {

using namespace quorv::crypto::bls12_381;

TEST(RandomScalars, EachScalarFresh) {
  for (size_t n : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{200}}) {
    std::vector<Scalar> drawn(n);
    ASSERT_TRUE(random_scalars(drawn)) << n;
    std::set<std::vector<uint8_t>> seen;
    for (const Scalar& s : drawn) {
      EXPECT_FALSE(s.is_zero()) << n;
      const blst_scalar b = s.to_blst();
      seen.insert(std::vector<uint8_t>(b.b, b.b + 32));
    }
    EXPECT_EQ(seen.size(), n) << "a scalar repeats among " << n;
  }
}

}  // namespace
