// blst's two x86-64 forms of field arithmetic, linked side by side and chosen at load
// time, give the same results.
#include <gtest/gtest.h>

#include <cpuid.h>

#include <cstdint>
#include <random>

#include "crypto/bls12_381/types.hpp"

#if defined(QUORV_BLST_ADX_DISPATCH)
extern "C" {
using limb = uint64_t;
// Each multiplication has three names here: the plain one is bound at load time, `quorv_blstq_`
// marks the portable form, and `mulx_` the form for CPUs with ADX.
void mul_mont_384(limb ret[6], const limb a[6], const limb b[6], const limb p[6], limb n0);
void quorv_blstq_mul_mont_384(limb ret[6], const limb a[6], const limb b[6], const limb p[6],
                              limb n0);
void mulx_mont_384(limb ret[6], const limb a[6], const limb b[6], const limb p[6], limb n0);
void mul_mont_sparse_256(limb ret[4], const limb a[4], const limb b[4], const limb p[4], limb n0);
void quorv_blstq_mul_mont_sparse_256(limb ret[4], const limb a[4], const limb b[4], const limb p[4],
                                     limb n0);
void mulx_mont_sparse_256(limb ret[4], const limb a[4], const limb b[4], const limb p[4], limb n0);
}

namespace {

bool cpu_has_adx() {
  unsigned a, b, c, d;
  // In CPUID leaf 7, EBX bit 19 reports ADX and bit 8 BMI2, which provides MULX. The call returns
  // 0 when the CPU lacks the leaf, and the bits are then not read.
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & (1u << 19)) && (b & (1u << 8));
}

// The field moduli of BLS12-381 (p and r), little-endian limbs, with -1/m mod 2^64.
constexpr limb kP[6] = {0xb9feffffffffaaab, 0x1eabfffeb153ffff, 0x6730d2a0f6b0f624,
                        0x64774b84f38512bf, 0x4b1ba7b6434bacd7, 0x1a0111ea397fe69a};
constexpr limb kP0 = 0x89f3fffcfffcfffd;
constexpr limb kR[4] = {0xffffffff00000001, 0x53bda402fffe5bfe, 0x3339d80809a1d805,
                        0x73eda753299d7d48};
// Check: the low limb of r is 1 - 2^32 mod 2^64 and this is -1 - 2^32, so their product is 2^64 -
// 1, which is -1.
constexpr limb kR0 = 0xfffffffeffffffff;

TEST(BlstDispatch, BothFormsAgree) {
  // The fixed seed repeats the same inputs on each run, so a reported round can be reproduced.
  std::mt19937_64 rng(7);
  for (int round = 0; round < 200; ++round) {
    limb a[6], b[6], q[6], x[6], bound[6];
    for (int i = 0; i < 6; ++i) a[i] = rng(), b[i] = rng();
    // The top limb is at most 0x0fff..., less than p's 0x1a01..., so the operands are reduced.
    a[5] &= 0x0fffffffffffffff, b[5] &= 0x0fffffffffffffff;  // below p
    quorv_blstq_mul_mont_384(q, a, b, kP, kP0);
    mul_mont_384(bound, a, b, kP, kP0);
    for (int i = 0; i < 6; ++i) ASSERT_EQ(bound[i], q[i]) << round;
    limb a4[4], b4[4], q4[4], b4out[4];
    for (int i = 0; i < 4; ++i) a4[i] = rng(), b4[i] = rng();
    a4[3] &= 0x0fffffffffffffff, b4[3] &= 0x0fffffffffffffff;  // below r
    quorv_blstq_mul_mont_sparse_256(q4, a4, b4, kR, kR0);
    mul_mont_sparse_256(b4out, a4, b4, kR, kR0);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(b4out[i], q4[i]) << round;
    // Calling the `mulx_` forms without these instructions would fault, so such a CPU compares
    // only the other two.
    if (!cpu_has_adx()) continue;
    mulx_mont_384(x, a, b, kP, kP0);
    for (int i = 0; i < 6; ++i) ASSERT_EQ(x[i], q[i]) << round;
    limb x4[4];
    mulx_mont_sparse_256(x4, a4, b4, kR, kR0);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(x4[i], q4[i]) << round;
  }
  // Placed after the loop so that the comparisons above have already run.
  if (!cpu_has_adx()) GTEST_SKIP() << "no ADX on this CPU: only the portable form was checked";
}

}  // namespace
#else
TEST(BlstDispatch, BothFormsAgree) { GTEST_SKIP() << "blst built in its portable form only"; }
#endif
