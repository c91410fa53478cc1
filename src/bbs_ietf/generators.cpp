/*
 * Produces the point Q1 and one generator per message. A profile with preset generators supplies
 * them directly. Otherwise a chain of hashes gives one seed per point, the seeds are hashed to the
 * curve, in parallel when there are enough, and the results are converted to affine form together.
 */
#include "bbs_ietf/generators.hpp"

#include <tbb/blocked_range.h>

#include <tbb/parallel_for.h>
#include <algorithm>

#include "bbs_ietf/core.hpp"
#include "crypto/bls12_381/hash_to.hpp"

namespace quorv::bbs_ietf {

namespace {

blst_p1 hash_to_curve_jacobian(Ciphersuite suite, ByteView msg, ByteView dst) {
  return bls::hash_to_curve_g1_jacobian(expander(suite), msg, dst);
}

// Hashing a seed to the curve costs tens of microseconds; below this many the pool's
// overhead is not worth it.
constexpr size_t kParallelGrain = 4;

}  // namespace

G1Point hash_to_curve_g1(Ciphersuite suite, ByteView msg, ByteView dst) {
  return G1Point::from(hash_to_curve_jacobian(suite, msg, dst));
}

Generators create_generators(const Profile& profile, uint64_t count) {
  Generators out;
  if (profile.generators) {
    out.q1 = profile.generators->q1;
    // A longer preset list is cut to `count`; a shorter one is returned as it is, so `h` can hold
    // fewer than `count` points.
    size_t n = std::min<uint64_t>(count, profile.generators->h.size());
    out.h.assign(profile.generators->h.begin(), profile.generators->h.begin() + n);
    return out;
  }
  // One more than the messages, because the first point becomes Q1.
  const size_t points = static_cast<size_t>(count) + 1;
  const std::string seed = profile.dst("MESSAGE_GENERATOR_SEED");
  const std::string seed_dst = profile.dst("SIG_GENERATOR_SEED_");
  const std::string generator_dst = profile.dst("SIG_GENERATOR_DST_");

  // The seed chain is sequential and cheap; the hashing to the curve is not chained.
  std::vector<Uniform48> seeds(points);
  Uniform48 v = expand_message(profile.suite, as_bytes(seed), as_bytes(seed_dst));
  const size_t width = profile.generator_counter_width;
  std::vector<uint8_t> input(48 + width);
  for (size_t i = 1; i <= points; ++i) {
    std::copy(v.begin(), v.end(), input.begin());
    uint64_t counter = i;
    // Writes the counter big-endian after the 48 octets of `v`: with width 2, i = 258 sets
    // input[49] = 2 and input[48] = 1.
    for (size_t k = 0; k < width; ++k, counter >>= 8) input[48 + width - 1 - k] = uint8_t(counter);
    // Each seed depends only on those before it, so asking for more generators leaves the earlier
    // ones unchanged.
    v = expand_message(profile.suite, input, as_bytes(seed_dst));
    seeds[i - 1] = v;
  }

  std::vector<blst_p1> jac(points);
  auto hash_range = [&](size_t lo, size_t hi) {
    for (size_t i = lo; i < hi; ++i)
      jac[i] = hash_to_curve_jacobian(profile.suite, seeds[i], as_bytes(generator_dst));
  };
  // That is from 8 points, or 7 messages, upwards. Each task writes only its own `jac[i]`, so no
  // locking is needed.
  if (points >= 2 * kParallelGrain) {
    tbb::parallel_for(tbb::blocked_range<size_t>(0, points, kParallelGrain),
                      [&](const tbb::blocked_range<size_t>& r) { hash_range(r.begin(), r.end()); });
  } else {
    hash_range(0, points);
  }

  // One inversion for all points.
  std::vector<blst_p1_affine> aff(points);
  // The null second pointer tells blst that the points lie contiguously from the first.
  const blst_p1* ptrs[2] = {jac.data(), nullptr};
  blst_p1s_to_affine(aff.data(), ptrs, points);
  out.q1 = G1Point{aff[0]};
  out.h.reserve(points - 1);
  for (size_t i = 1; i < points; ++i) out.h.push_back(G1Point{aff[i]});
  return out;
}

Generators create_generators(Ciphersuite suite, uint64_t count) {
  return create_generators(Profile::of(suite), count);
}

}  // namespace quorv::bbs_ietf
