/*
 * Rebuilds the open-addressed table behind add() from stored hashes alone, so no name is read
 * again.
 */
#include "json/seen_names.hpp"

namespace quorv::json {

void SeenNames::grow() {
  const std::size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
  const std::size_t mask = capacity - 1;
  Entry* entries = new Entry[capacity]();  // all empty
  const Entry* old = entries_.get();
  for (std::size_t i = 0, n = capacity_; i < n; ++i) {
    if (old[i].at_plus_one == 0) continue;
    // Capacity stays a power of two, so masking is modulo: hash 35 among 32 entries starts at 3.
    std::size_t b = old[i].hash & mask;
    while (entries[b].at_plus_one != 0) b = (b + 1) & mask;
    entries[b] = old[i];
  }
  entries_.reset(entries);
  capacity_ = capacity;
}

}  // namespace quorv::json
