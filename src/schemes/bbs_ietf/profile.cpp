/*
 * Sets up the scheme's own profile, supplies its random scalars, and holds two helpers for
 * checking message counts and indexes.
 */
#include "schemes/bbs_ietf/profile.hpp"

#include <algorithm>

#include "crypto/bls12_381/random_scalar.hpp"
#include "schemes/bbs_ietf/core.hpp"

namespace quorv::bbs_ietf {

Profile Profile::of(Ciphersuite suite) {
  Profile p;
  p.suite = suite;
  p.dst_prefix = std::string(suite_id(suite));
  p.api_id = p.dst_prefix + "H2G_HM2S_";
  return p;
}

bool Profile::draw_scalar(Scalar& out) const {
  if (random_scalar) {
    out = random_scalar();
    return true;
  }
  return bls::random_scalar(out);
}

bool Profile::draw_scalars(std::span<Scalar> out) const {
  // One call per scalar, in span order, so an injected source yields the same sequence here as
  // through repeated draw_scalar calls.
  if (random_scalar) {
    for (Scalar& s : out) s = random_scalar();
    return true;
  }
  return bls::random_scalars(out);
}

std::string count_too_large(uint64_t count, uint64_t max) {
  return "message count " + std::to_string(count) + " exceeds the maximum of " +
         std::to_string(max);
}

std::optional<uint64_t> sort_and_find_repeat(std::vector<uint64_t>& indexes) {
  std::sort(indexes.begin(), indexes.end());
  // Sorting puts equal indexes side by side, so the first pair found is the smallest repeat: 5, 2,
  // 5, 2 becomes 2, 2, 5, 5 and gives 2.
  auto at = std::adjacent_find(indexes.begin(), indexes.end());
  if (at == indexes.end()) return std::nullopt;
  return *at;
}

}  // namespace quorv::bbs_ietf
