#include <cstring>
#include <random>

#include "json/indexed_map.hpp"

namespace quorv::json {
namespace {

struct SipKey {
  std::uint64_t k0;
  std::uint64_t k1;
};

SipKey draw_key() {
  std::random_device device;
  auto word = [&device] {
    return (static_cast<std::uint64_t>(device()) << 32) | static_cast<std::uint64_t>(device());
  };
  std::uint64_t k0 = word();
  return SipKey{k0, word()};
}

const SipKey& process_key() {
  static const SipKey key = draw_key();
  return key;
}

constexpr std::uint64_t rotl(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
  void absorb(std::uint64_t word) {
    v3 ^= word;
    round();
    v0 ^= word;
  }
};

std::uint64_t load(const char* p, std::size_t n) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, n);
  return word;
}

// The last `n` (< 8) bytes in the order a word load gives them, from at most
// two overlapping loads rather than byte by byte: names are mostly short.
std::uint64_t tail_bytes(const char* p, std::size_t n) {
  if (n >= 4) return load(p, 4) | load(p + n - 4, 4) << (8 * (n - 4));
  if (n == 0) return 0;
  return load(p, 1) | load(p + n / 2, 1) << (8 * (n / 2)) | load(p + n - 1, 1) << (8 * (n - 1));
}

}  // namespace

std::uint64_t member_hash(std::string_view key) noexcept {
  const SipKey& k = process_key();
  SipState s{k.k0 ^ 0x736f6d6570736575ULL, k.k1 ^ 0x646f72616e646f6dULL,
             k.k0 ^ 0x6c7967656e657261ULL, k.k1 ^ 0x7465646279746573ULL};
  const char* data = key.data();
  std::size_t full = key.size() / 8 * 8;
  for (std::size_t i = 0; i < full; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    s.absorb(word);
  }
  s.absorb(static_cast<std::uint64_t>(key.size()) << 56 |
           tail_bytes(data + full, key.size() - full));
  s.v2 ^= 0xff;
  s.round();
  s.round();
  s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace quorv::json
