#include "schemes/bbs_plus/generators.hpp"

#include "schemes/bbs_plus/hash_to_g1.hpp"
#include "schemes/bbs_plus/library_error.hpp"
#include "util/parallel.hpp"

namespace quorv::bbs_signatures {

std::string message_count_too_large(uint64_t count) {
  return lib::other("message count " + std::to_string(count) + " exceeds the maximum of 65535");
}

Result<ExpandedKey, std::string> expand_public_key(const G2Point& w, uint64_t message_count) {
  if (message_count == 0) return make_err(lib::key_generation());
  if (message_count > kMaxMessageCount) return make_err(message_count_too_large(message_count));
  const uint32_t count = static_cast<uint32_t>(message_count);

  std::array<uint8_t, kG2UncompressedSize + 10> input{};
  blst_p2_affine_serialize(input.data(), &w.p);
  uint8_t* tail = input.data() + kG2UncompressedSize;
  tail[5] = 0;
  tail[6] = uint8_t(count >> 24);
  tail[7] = uint8_t(count >> 16);
  tail[8] = uint8_t(count >> 8);
  tail[9] = uint8_t(count);

  ExpandedKey key;
  key.w = w;
  key.h.resize(count);
  auto derive = [&](uint32_t j) {
    auto in = input;
    uint8_t* t = in.data() + kG2UncompressedSize;
    t[0] = 0;
    t[1] = uint8_t(j >> 24);
    t[2] = uint8_t(j >> 16);
    t[3] = uint8_t(j >> 8);
    t[4] = uint8_t(j);
    return hash_to_g1(in);
  };
  key.h0 = derive(0);
  util::parallel_ranges(0, count, 1, [&](size_t lo, size_t hi) {
    for (size_t k = lo; k < hi; ++k) key.h[k] = derive(static_cast<uint32_t>(k + 1));
  });
  return key;
}

}  // namespace quorv::bbs_signatures
