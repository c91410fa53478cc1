#pragma once
// Term -> value in one flat table: entries in a vector (no order kept) and an
// open-addressing index beside it. Term lookups are the expander's most
// frequent step; this spares them the node hops and the modulo of a
// node-based map, and copies (copy-on-write contexts) are two vector copies.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/indexed_map.hpp"

namespace quorv::jsonld_v2::context {

template <class T>
class TermTable {
 public:
  using value_type = std::pair<std::string, T>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  const T* find(std::string_view term) const {
    if (buckets_.empty()) return nullptr;
    std::size_t b = bucket_of(term, hash_of(term));
    return buckets_[b].slot ? &entries_[buckets_[b].slot - 1].second : nullptr;
  }
  T* find(std::string_view term) {
    return const_cast<T*>(static_cast<const TermTable&>(*this).find(term));
  }

  // Adds `term`, which must be absent.
  void add(std::string term, T value) {
    if ((entries_.size() + 1) * 2 > buckets_.size())
      rehash(buckets_.empty() ? 16 : buckets_.size() * 2);
    std::uint32_t h = hash_of(term);
    std::size_t b = bucket_of(term, h);
    entries_.emplace_back(std::move(term), std::move(value));
    buckets_[b] = Bucket{static_cast<std::uint32_t>(entries_.size()), h};
  }

  // Removes `term` if present; the last entry takes its place.
  void erase(std::string_view term) {
    if (buckets_.empty()) return;
    std::size_t b = bucket_of(term, hash_of(term));
    if (!buckets_[b].slot) return;
    std::size_t pos = buckets_[b].slot - 1;
    unlink(b);
    std::size_t last = entries_.size() - 1;
    if (pos != last) {
      const std::string& moved = entries_[last].first;
      buckets_[bucket_of(moved, hash_of(moved))].slot = static_cast<std::uint32_t>(pos + 1);
      entries_[pos] = std::move(entries_[last]);
    }
    entries_.pop_back();
  }

 private:
  struct Bucket {
    std::uint32_t slot = 0;  // entry index + 1; 0: empty
    std::uint32_t hash = 0;
  };

  static std::uint32_t hash_of(std::string_view s) {
    // Keyed: terms come from outside and must not be chosen to collide.
    std::uint64_t h = json::member_hash(s);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }
  std::size_t mask() const { return buckets_.size() - 1; }

  // The bucket holding `term`, or the empty one where it would go.
  std::size_t bucket_of(std::string_view term, std::uint32_t h) const {
    for (std::size_t b = h & mask();; b = (b + 1) & mask()) {
      const Bucket& bucket = buckets_[b];
      if (!bucket.slot || (bucket.hash == h && entries_[bucket.slot - 1].first == term)) return b;
    }
  }

  // Empties bucket `b`, shifting later buckets of its run back so every
  // probe still reaches its entry.
  void unlink(std::size_t b) {
    std::size_t hole = b;
    for (std::size_t j = (b + 1) & mask(); buckets_[j].slot; j = (j + 1) & mask()) {
      std::size_t home = buckets_[j].hash & mask();
      // Stays when its home lies cyclically in (hole, j].
      bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (stays) continue;
      buckets_[hole] = buckets_[j];
      hole = j;
    }
    buckets_[hole] = Bucket{};
  }

  void rehash(std::size_t size) {
    buckets_.assign(size, Bucket{});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      std::uint32_t h = hash_of(entries_[i].first);
      std::size_t b = h & mask();
      while (buckets_[b].slot) b = (b + 1) & mask();
      buckets_[b] = Bucket{static_cast<std::uint32_t>(i + 1), h};
    }
  }

  std::vector<value_type> entries_;
  std::vector<Bucket> buckets_;  // a power of two, at most half full
};

}  // namespace quorv::jsonld_v2::context
