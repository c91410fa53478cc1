// The constant-time sum over secret scalars equals the sum of one multiplication per
// term, at the sizes around its pieces and for the scalars and points its windows and
// complete additions must get right.
#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "crypto/bls12_381/arith.hpp"
#include "crypto/bls12_381/secret_msm.hpp"

namespace {

using namespace quorv::crypto::bls12_381;

// The reference: one constant-time multiplication per term, then additions.
G1Point per_term(std::span<const G1Point> points, std::span<const Scalar> scalars) {
  blst_p1 acc{};
  for (size_t i = 0; i < points.size(); ++i) acc = add(acc, mul_secret(points[i], scalars[i]));
  return G1Point::from(acc);
}

// 2^bit, for bit <= 254 (below r).
Scalar power_of_two(size_t bit) {
  std::array<uint8_t, 32> le{};
  le[bit / 8] = static_cast<uint8_t>(1u << (bit % 8));
  return Scalar::reduce_le(le.data(), le.size());
}

Scalar random_scalar(std::mt19937_64& rng) {
  std::array<uint8_t, 64> bytes;
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return Scalar::reduce_le(bytes.data(), bytes.size());
}

const Scalar kMinusOne = Scalar::from_u64(0) - Scalar::from_u64(1);

// z^2, z the curve's parameter: small pieces split scalars into multiples of it and a rest.
Scalar z_squared() {
  const std::array<uint8_t, 16> be = {0xac, 0x45, 0xa4, 0x01, 0x00, 0x01, 0xa4, 0x02,
                                      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
  return Scalar::reduce_be(be.data(), be.size());
}

struct Terms {
  std::vector<G1Point> points;
  std::vector<Scalar> scalars;
};

// n distinct points (a random point plus i times another) with random scalars; `shape`
// then changes some of them.
Terms make_terms(size_t n, const std::function<void(Terms&, size_t)>& shape) {
  std::mt19937_64 rng(n * 31 + 7);
  const blst_p1 step = mul_secret(G1Point::generator(), random_scalar(rng));
  blst_p1 point = mul_secret(G1Point::generator(), random_scalar(rng));
  Terms t;
  for (size_t i = 0; i < n; ++i) {
    t.points.push_back(G1Point::from(point));
    point = add(point, step);
    t.scalars.push_back(random_scalar(rng));
  }
  for (size_t i = 0; i < n; ++i) shape(t, i);
  return t;
}

struct Case {
  std::string name;
  std::function<void(Terms&, size_t)> shape;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"random", [](Terms&, size_t) {}},
      {"all scalars zero", [](Terms& t, size_t i) { t.scalars[i] = Scalar(); }},
      {"every third scalar zero",
       [](Terms& t, size_t i) {
         if (i % 3 == 1) t.scalars[i] = Scalar();
       }},
      {"scalars r-1 and 1",
       [](Terms& t, size_t i) { t.scalars[i] = i % 2 ? kMinusOne : Scalar::from_u64(1); }},
      {"all points the identity", [](Terms& t, size_t i) { t.points[i] = G1Point::identity(); }},
      {"every fourth point the identity",
       [](Terms& t, size_t i) {
         if (i % 4 == 0) t.points[i] = G1Point::identity();
       }},
      // The accumulator meets the term it adds: the addition must double.
      {"one point, one scalar",
       [](Terms& t, size_t i) {
         t.points[i] = t.points[0];
         t.scalars[i] = t.scalars[0];
       }},
      {"one point, scalars k and -k",
       [](Terms& t, size_t i) {
         t.points[i] = t.points[0];
         if (i % 2) t.scalars[i] = Scalar() - t.scalars[i - 1];
       }},
      {"one point, random scalars", [](Terms& t, size_t i) { t.points[i] = t.points[0]; }},
      // Digits of magnitude 16 and 0 with the carry into the next window, the top digit.
      {"window boundaries",
       [](Terms& t, size_t i) {
         const size_t bit = (5 * i) % 255;
         switch (i % 5) {
           case 0:
             t.scalars[i] = power_of_two(bit);
             break;
           case 1:
             t.scalars[i] = power_of_two(bit) - Scalar::from_u64(1);
             break;
           case 2:
             t.scalars[i] = Scalar::from_u64(16) * power_of_two(bit);
             break;
           case 3:
             t.scalars[i] = power_of_two(254);
             break;
           default:
             t.scalars[i] = power_of_two(254) - Scalar::from_u64(1);
             break;
         }
       }},
      // Rests of z^2 - 1, 0 and 1 beside multiples of z^2 (powers of two up to 2^126, random).
      {"multiples of z^2 and their neighbours",
       [](Terms& t, size_t i) {
         const Scalar zz = z_squared();
         const Scalar multiple = i % 2 ? zz * t.scalars[i] : zz * power_of_two(i % 127);
         t.scalars[i] = multiple + Scalar::from_u64(i % 3) - Scalar::from_u64(1);
       }},
  };
  return all;
}

constexpr size_t kSizes[] = {0, 1, 2, 3, 7, 8, 63, 64, 65, 1000};

TEST(SumSecret, EqualsOneMultiplicationPerTerm) {
  for (size_t n : kSizes) {
    for (const Case& c : cases()) {
      const Terms t = make_terms(n, c.shape);
      const G1Point want = per_term(t.points, t.scalars);
      EXPECT_EQ(G1Point::from(sum_secret(t.points, t.scalars)), want) << c.name << ", " << n;
      EXPECT_EQ(G1Point::from(sum_secret_serial(t.points, t.scalars)), want)
          << c.name << ", " << n << ", serial";
    }
  }
}

// The pair builds each point's table once for both sets: each sum as it is alone, whichever
// set holds the case's scalars, beside random ones.
TEST(SumSecretPair, EqualsTwoSeparateSums) {
  for (size_t n : kSizes) {
    std::mt19937_64 rng(n + 3);
    for (const Case& c : cases()) {
      const Terms t = make_terms(n, c.shape);
      std::vector<Scalar> other;
      for (size_t i = 0; i < n; ++i) other.push_back(random_scalar(rng));
      const G1Point want_case = G1Point::from(sum_secret(t.points, t.scalars));
      const G1Point want_other = G1Point::from(sum_secret(t.points, other));
      for (const auto& [pair, how] :
           {std::pair{sum_secret_pair(t.points, t.scalars, other), "pool"},
            std::pair{sum_secret_pair_serial(t.points, t.scalars, other), "serial"}}) {
        EXPECT_EQ(G1Point::from(pair[0]), want_case) << c.name << ", " << n << ", " << how;
        EXPECT_EQ(G1Point::from(pair[1]), want_other) << c.name << ", " << n << ", " << how;
      }
      const auto swapped = sum_secret_pair(t.points, other, t.scalars);
      EXPECT_EQ(G1Point::from(swapped[0]), want_other) << c.name << ", " << n << ", swapped";
      EXPECT_EQ(G1Point::from(swapped[1]), want_case) << c.name << ", " << n << ", swapped";
    }
  }
}

// With the pool capped at one thread the terms form pieces of the largest size.
TEST(SumSecret, OneThreadEqualsOneMultiplicationPerTerm) {
  tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
  for (size_t n : {size_t{2}, size_t{257}, size_t{1000}}) {
    const Terms t = make_terms(n, cases()[0].shape);
    EXPECT_EQ(G1Point::from(sum_secret(t.points, t.scalars)), per_term(t.points, t.scalars)) << n;
    const std::vector<Scalar> reversed(t.scalars.rbegin(), t.scalars.rend());
    const auto pair = sum_secret_pair(t.points, t.scalars, reversed);
    EXPECT_EQ(G1Point::from(pair[0]), per_term(t.points, t.scalars)) << n << ", pair";
    EXPECT_EQ(G1Point::from(pair[1]), per_term(t.points, reversed)) << n << ", pair";
  }
}

}  // namespace
