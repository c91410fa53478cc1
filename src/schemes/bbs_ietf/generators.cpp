#include "schemes/bbs_ietf/generators.hpp"

#include <algorithm>
#include <memory>
#include <mutex>

#include "crypto/bls12_381/hash_to.hpp"
#include "schemes/bbs_ietf/core.hpp"
#include "util/parallel.hpp"

namespace quorv::bbs_ietf {

namespace {

// Hashing a seed to the curve costs tens of microseconds; below this many the pool's
// overhead is not worth it.
constexpr size_t kParallelGrain = 4;

// The generator chain from a given state: v_i = expand(v_(i-1) || I2OSP(i, width)), P_i =
// hash_to_curve(v_i). `chain` holds v_(first - 1) and ends as v_(first + n - 1).
std::vector<G1Point> extend_chain(const Profile& profile, Uniform48& chain, uint64_t first,
                                  size_t n) {
  const std::string seed_dst = profile.dst("SIG_GENERATOR_SEED_");
  const std::string generator_dst = profile.dst("SIG_GENERATOR_DST_");
  const bls::Expander expander = bbs_ietf::expander(profile.suite);

  // The seed chain is sequential and cheap; the hashing to the curve is not chained.
  std::vector<Uniform48> seeds(n);
  const size_t width = profile.generator_counter_width;
  std::vector<uint8_t> input(48 + width);
  for (size_t k = 0; k < n; ++k) {
    std::copy(chain.begin(), chain.end(), input.begin());
    uint64_t counter = first + k;
    for (size_t b = 0; b < width; ++b, counter >>= 8)
      input[48 + width - 1 - b] = static_cast<uint8_t>(counter);
    expander.expand_into(input, as_bytes(seed_dst), chain);
    seeds[k] = chain;
  }

  std::vector<blst_p1> jac(n);
  auto hash_range = [&](size_t lo, size_t hi) {
    for (size_t i = lo; i < hi; ++i)
      jac[i] = bls::hash_to_curve_g1_jacobian(expander, seeds[i], as_bytes(generator_dst));
  };
  if (n >= 2 * kParallelGrain) {
    // Isolated: the table's grower holds its lock here and must not pick up an outer task
    // that could ask the table again.
    util::isolated_parallel_ranges(0, n, kParallelGrain, hash_range);
  } else {
    hash_range(0, n);
  }

  // One inversion for all points.
  std::vector<blst_p1_affine> aff(n);
  if (n > 0) {
    const blst_p1* ptrs[2] = {jac.data(), nullptr};
    blst_p1s_to_affine(aff.data(), ptrs, n);
  }
  std::vector<G1Point> out;
  out.reserve(n);
  for (const blst_p1_affine& a : aff) out.push_back(G1Point{a});
  return out;
}

Uniform48 chain_start(const Profile& profile) {
  return expand_message(profile.suite, as_bytes(profile.dst("MESSAGE_GENERATOR_SEED")),
                        as_bytes(profile.dst("SIG_GENERATOR_SEED_")));
}

Generators split(std::span<const G1Point> points) {
  Generators out;
  out.q1 = points[0];
  out.h.assign(points.begin() + 1, points.end());
  return out;
}

// The points P_1, P_2, ... of one ciphersuite's own chain, computed once. Readers take an
// immutable snapshot; one grower at a time extends it from the saved chain state.
class GeneratorTable {
 public:
  explicit GeneratorTable(Ciphersuite suite)
      : profile_(Profile::of(suite)),
        chain_(chain_start(profile_)),
        points_(std::make_shared<const std::vector<G1Point>>()) {}

  std::shared_ptr<const std::vector<G1Point>> at_least(size_t n) {
    auto snapshot = current();
    if (snapshot->size() >= n) return snapshot;
    std::lock_guard grow(grow_);
    snapshot = current();
    if (snapshot->size() >= n) return snapshot;
    std::vector<G1Point> fresh =
        extend_chain(profile_, chain_, snapshot->size() + 1, n - snapshot->size());
    auto grown = std::make_shared<std::vector<G1Point>>();
    grown->reserve(n);
    grown->insert(grown->end(), snapshot->begin(), snapshot->end());
    grown->insert(grown->end(), fresh.begin(), fresh.end());
    std::shared_ptr<const std::vector<G1Point>> result = std::move(grown);
    std::lock_guard read(read_);
    points_ = result;
    return result;
  }

 private:
  std::shared_ptr<const std::vector<G1Point>> current() {
    std::lock_guard read(read_);
    return points_;
  }

  const Profile profile_;
  std::mutex grow_;  // held while extending; guards chain_
  Uniform48 chain_;
  std::mutex read_;  // guards points_
  std::shared_ptr<const std::vector<G1Point>> points_;
};

GeneratorTable& table_of(Ciphersuite suite) {
  // Never destroyed: threads may still use them while the process exits.
  static GeneratorTable& sha256 = *new GeneratorTable(Ciphersuite::Sha256);
  static GeneratorTable& shake256 = *new GeneratorTable(Ciphersuite::Shake256);
  return suite == Ciphersuite::Sha256 ? sha256 : shake256;
}

}  // namespace

G1Point hash_to_curve_g1(Ciphersuite suite, ByteView msg, ByteView dst) {
  return bls::hash_to_curve_g1(expander(suite), msg, dst);
}

Generators derive_generators(const Profile& profile, uint64_t count) {
  Uniform48 chain = chain_start(profile);
  return split(extend_chain(profile, chain, 1, static_cast<size_t>(count) + 1));
}

Generators create_generators(const Profile& profile, uint64_t count) {
  if (profile.generators) {
    Generators out;
    out.q1 = profile.generators->q1;
    size_t n = std::min<uint64_t>(count, profile.generators->h.size());
    out.h.assign(profile.generators->h.begin(), profile.generators->h.begin() + n);
    return out;
  }
  if (!profile.is_own_chain()) return derive_generators(profile, count);
  const size_t points = static_cast<size_t>(count) + 1;
  auto table = table_of(profile.suite).at_least(points);
  return split(std::span<const G1Point>(table->data(), points));
}

Generators create_generators(Ciphersuite suite, uint64_t count) {
  return create_generators(Profile::of(suite), count);
}

}  // namespace quorv::bbs_ietf
