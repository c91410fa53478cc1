#pragma once
// The member names one object has held so far, kept as a hash and where the
// name stands in the text instead of as copies: finding a repeat costs a hash
// and a probe per member, and names are compared only when hashes match.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quorv::json {

class SeenNames {
 public:
  // Adds the name hashing to `hash` that the caller finds again by `at` (its
  // offset in the text, or a number made of it). When `same(earlier_at)`
  // holds for an earlier name of the same hash, nothing is added and the
  // result is false.
  template <class Same>
  bool add(std::uint64_t hash, std::size_t at, Same&& same) {
    if ((count_ + 1) * 2 > capacity_) grow();
    const std::size_t mask = capacity_ - 1;
    for (std::size_t b = hash & mask;; b = (b + 1) & mask) {
      Entry& e = entries_[b];
      if (e.at_plus_one == 0) {
        e = Entry{hash, at + 1};
        ++count_;
        return true;
      }
      if (e.hash == hash && same(e.at_plus_one - 1)) return false;
    }
  }

 private:
  struct Entry {
    std::uint64_t hash;
    std::size_t at_plus_one;  // 0: empty
  };

  // Doubles the table (16 entries at first), at most half full.
  void grow();

  std::unique_ptr<Entry[]> entries_;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
};

}  // namespace quorv::json
