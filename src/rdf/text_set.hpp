#pragma once
// A set of byte strings held elsewhere (spans of one growing text), for
// dropping repeated quads: open addressing in one flat table, so inserting
// allocates only when the table doubles.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::rdf {

// Varies per process (address layout), so that crafted input cannot count on
// colliding hashes; nothing the library writes depends on it.
inline std::uint64_t hash_seed() {
  static const char anchor = 0;
  return reinterpret_cast<std::uintptr_t>(&anchor) * 0xD6E8FEB86659FD93ULL;
}

// Fast non-cryptographic hash of bytes, sixteen at a time in two lanes.
inline std::uint64_t hash_bytes(std::string_view s, std::uint64_t seed) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  constexpr std::uint64_t kMul2 = 0xC2B2AE3D27D4EB4FULL;
  std::uint64_t a = seed ^ (s.size() * kMul);
  std::uint64_t b = seed + kMul2;
  const char* p = s.data();
  std::size_t n = s.size();
  auto load = [](const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    return w;
  };
  for (; n >= 16; p += 16, n -= 16) {
    a = (a ^ load(p)) * kMul;
    b = (b ^ load(p + 8)) * kMul2;
    a ^= a >> 29;
    b ^= b >> 31;
  }
  if (n >= 8) {
    a = (a ^ load(p)) * kMul;
    a ^= a >> 29;
    p += 8;
    n -= 8;
  }
  if (n != 0) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    b = (b ^ w) * kMul2;
  }
  std::uint64_t h = (a ^ (b >> 32) ^ (b << 32)) * kMul;
  return h ^ (h >> 32);
}

class TextSpanSet {
 public:
  explicit TextSpanSet(std::size_t expected) {
    std::size_t cap = 16;
    while (cap < expected * 2) cap *= 2;
    slots_.assign(cap, Slot{});
  }

  // False when `text` (at `offset` in `arena`) is already in the set. Spans
  // are offsets, so the arena may grow between calls.
  bool insert(const std::string& arena, std::size_t offset, std::size_t size) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    std::string_view text(arena.data() + offset, size);
    std::uint64_t h = hash_bytes(text, seed_);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.size == kEmpty) {
        s = Slot{h, offset, size};
        ++count_;
        return true;
      }
      if (s.hash == h && s.size == size &&
          std::memcmp(arena.data() + s.offset, text.data(), size) == 0)
        return false;
    }
  }

 private:
  static constexpr std::size_t kEmpty = SIZE_MAX;
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t offset = 0;
    std::size_t size = kEmpty;
  };

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.size == kEmpty) continue;
      std::size_t i = s.hash & mask;
      while (slots_[i].size != kEmpty) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::uint64_t seed_ = hash_seed();
};

}  // namespace quorv::rdf
