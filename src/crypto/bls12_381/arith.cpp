/*
 * Wraps blst's G1, G2 and pairing operations for the scalar and point types used here.
 * Multiplications by secrets take blst's constant-time path one point at a time, while sums over
 * public scalars are batched. Results stay in Jacobian form, so chained additions need no
 * inversion. The only shared state is the atomic watch pointer that `msm_public` reads.
 */
#include "crypto/bls12_381/arith.hpp"

#include <atomic>
#include <vector>

namespace quorv::crypto::bls12_381 {

namespace {
// The group order r has 255 bits, so this covers every reduced scalar, and a fixed length reveals
// nothing about a secret's size.
constexpr size_t kScalarBits = 255;
std::atomic<PublicScalarsWatch> public_scalars_watch{nullptr};
}  // namespace

void watch_public_scalars(PublicScalarsWatch watch) { public_scalars_watch.store(watch); }

blst_p1 mul_secret(const blst_p1& p, const Scalar& s) {
  blst_scalar k = s.to_blst();
  blst_p1 out;
  blst_p1_mult(&out, &p, k.b, kScalarBits);
  return out;
}

blst_p1 mul_secret(const G1Point& p, const Scalar& s) { return mul_secret(p.jacobian(), s); }

blst_p1 msm_public(std::span<const G1Point> points, std::span<const Scalar> scalars) {
  // Loaded once into a local, so that clearing the watch on another thread cannot fall between the
  // test and the call. `scalars` must be at least as long as `points`.
  if (PublicScalarsWatch watch = public_scalars_watch.load(std::memory_order_relaxed))
    watch(scalars.first(points.size()));
  std::vector<blst_p1_affine> pts;
  std::vector<blst_scalar> ks;
  pts.reserve(points.size());
  ks.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // These terms add nothing to the sum. Dropping them can leave no term or just one, and both
    // cases are handled before the batch call.
    if (points[i].is_identity() || scalars[i].is_zero()) continue;
    pts.push_back(points[i].p);
    ks.push_back(scalars[i].to_blst());
  }
  // All zero means Z = 0, the identity, which is the right value for an empty sum.
  blst_p1 out{};
  if (pts.empty()) return out;
  if (pts.size() == 1) {
    blst_p1 p;
    blst_p1_from_affine(&p, &pts[0]);
    blst_p1_mult(&out, &p, ks[0].b, kScalarBits);
    return out;
  }
  // The size is given in bytes; the extra limb covers any remainder of the division.
  std::vector<limb_t> scratch(blst_p1s_mult_pippenger_scratch_sizeof(pts.size()) / sizeof(limb_t) +
                              1);
  const blst_p1_affine* pp[2] = {pts.data(), nullptr};
  const byte* sp[2] = {ks.data()->b, nullptr};
  blst_p1s_mult_pippenger(&out, pp, pts.size(), sp, kScalarBits, scratch.data());
  return out;
}

blst_p1 add(const blst_p1& a, const blst_p1& b) {
  blst_p1 out;
  // blst's plain addition does not handle two equal points, so the variant that doubles when
  // needed is used.
  blst_p1_add_or_double(&out, &a, &b);
  return out;
}

blst_p1 add(const blst_p1& a, const G1Point& b) {
  blst_p1 out;
  blst_p1_add_or_double_affine(&out, &a, &b.p);
  return out;
}

blst_p1 neg(blst_p1 a) {
  blst_p1_cneg(&a, true);
  return a;
}

blst_p2 mul_secret(const G2Point& p, const Scalar& s) {
  blst_scalar k = s.to_blst();
  blst_p2 out;
  blst_p2 j = p.jacobian();
  blst_p2_mult(&out, &j, k.b, kScalarBits);
  return out;
}

blst_p2 add(const blst_p2& a, const blst_p2& b) {
  blst_p2 out;
  blst_p2_add_or_double(&out, &a, &b);
  return out;
}

bool pairing_product_is_one(std::span<const G1Point> g1, std::span<const G2Point> g2) {
  blst_fp12 acc = *blst_fp12_one();
  bool any = false;
  for (size_t i = 0; i < g1.size() && i < g2.size(); ++i) {
    // A pairing with the identity is 1, so the factor can be left out.
    if (g1[i].is_identity() || g2[i].is_identity()) continue;
    blst_fp12 f;
    blst_miller_loop(&f, &g2[i].p, &g1[i].p);
    blst_fp12_mul(&acc, &acc, &f);
    any = true;
  }
  if (!any) return true;
  blst_fp12 out;
  // The final exponentiation is costly but respects products, so one run over the accumulated
  // value replaces one per pair.
  blst_final_exp(&out, &acc);
  return blst_fp12_is_one(&out);
}

bool pairing_product_is_one(const G1Point& a1, const G2Point& b1, const G1Point& a2,
                            const G2Point& b2) {
  const G1Point g1[2] = {a1, a2};
  const G2Point g2[2] = {b1, b2};
  return pairing_product_is_one(g1, g2);
}

}  // namespace quorv::crypto::bls12_381
