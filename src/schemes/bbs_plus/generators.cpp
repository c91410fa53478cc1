#include "schemes/bbs_plus/generators.hpp"

#include <memory>
#include <string>

#include "schemes/bbs_plus/hash_to_g1.hpp"
#include "schemes/bbs_plus/library_error.hpp"
#include "util/lru_cache.hpp"
#include "util/parallel.hpp"

namespace quorv::bbs_signatures {

std::string message_count_too_large(uint64_t count) {
  return lib::other("message count " + std::to_string(count) + " exceeds the maximum of 65535");
}

namespace {

// H2G1(W || 0 || I2OSP(j, 4) || 0 || I2OSP(L, 4)).
class GeneratorInput {
 public:
  GeneratorInput(const G2Point& w, uint32_t count) {
    blst_p2_affine_serialize(input_.data(), &w.p);
    uint8_t* tail = input_.data() + kG2UncompressedSize;
    tail[5] = 0;
    tail[6] = uint8_t(count >> 24);
    tail[7] = uint8_t(count >> 16);
    tail[8] = uint8_t(count >> 8);
    tail[9] = uint8_t(count);
  }
  G1Point derive(uint32_t j) const {
    auto in = input_;
    uint8_t* t = in.data() + kG2UncompressedSize;
    t[0] = 0;
    t[1] = uint8_t(j >> 24);
    t[2] = uint8_t(j >> 16);
    t[3] = uint8_t(j >> 8);
    t[4] = uint8_t(j);
    return hash_to_g1(in);
  }
  // W and L: all the generators depend on.
  std::string key() const { return std::string(input_.begin(), input_.end()); }

 private:
  std::array<uint8_t, kG2UncompressedSize + 10> input_{};
};

// Expanded keys by W and L. Hashing one point per message is most of what
// signing, verifying and proving a statement list costs, and every call with
// the same key and count derives the same points. Bounded: at most 16 keys
// of at most 4,096 messages (6.3 MB of points).
constexpr uint32_t kMaxCachedCount = 4096;

SharedLruCache<std::string, ExpandedKey>& expanded_keys() {
  // Never destroyed: threads may still use it while the process exits.
  static auto& cache = *new SharedLruCache<std::string, ExpandedKey>(16);
  return cache;
}

Result<void, std::string> check_count(uint64_t message_count) {
  if (message_count == 0) return make_err(lib::key_generation());
  if (message_count > kMaxMessageCount) return make_err(message_count_too_large(message_count));
  return {};
}

}  // namespace

Result<ExpandedKey, std::string> expand_public_key(const G2Point& w, uint64_t message_count) {
  QUORV_TRY_VOID(check_count(message_count));
  const uint32_t count = static_cast<uint32_t>(message_count);
  const GeneratorInput input(w, count);
  const bool cached = count <= kMaxCachedCount;
  std::string cache_key;
  if (cached) {
    cache_key = input.key();
    if (auto hit = expanded_keys().get(cache_key)) return ExpandedKey(*hit);
  }
  ExpandedKey key;
  key.w = w;
  key.h.resize(count);
  key.h0 = input.derive(0);
  util::parallel_ranges(0, count, 1, [&](size_t lo, size_t hi) {
    for (size_t k = lo; k < hi; ++k) key.h[k] = input.derive(static_cast<uint32_t>(k + 1));
  });
  if (cached) expanded_keys().put(std::move(cache_key), std::make_shared<const ExpandedKey>(key));
  return key;
}

Result<ExpandedKey, std::string> expand_public_key_at(const G2Point& w, uint64_t message_count,
                                                      std::span<const uint64_t> indexes) {
  QUORV_TRY_VOID(check_count(message_count));
  const uint32_t count = static_cast<uint32_t>(message_count);
  const GeneratorInput input(w, count);
  ExpandedKey key;
  key.w = w;
  key.h0 = input.derive(0);
  for (uint64_t j : indexes) {
    if (j >= count) continue;
    if (key.h.size() <= j) key.h.resize(j + 1);
    key.h[j] = input.derive(static_cast<uint32_t>(j + 1));
  }
  return key;
}

}  // namespace quorv::bbs_signatures
