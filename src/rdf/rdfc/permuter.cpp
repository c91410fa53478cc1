/*
 * Walks the orderings of a list by swapping one adjacent pair per call. The constructor sorts the
 * list and gives each distinct value one direction flag; next() hands out the stored ordering
 * first, then moves to the following one or marks the end.
 */
#include "rdf/rdfc/permuter.hpp"

#include <algorithm>
#include <utility>

namespace quorv::rdf::rdfc {

Permuter::Permuter(std::vector<std::uint32_t> list) : current_(std::move(list)) {
  std::sort(current_.begin(), current_.end());
  keys_ = current_;
  keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
  looks_left_.assign(keys_.size(), true);
}

std::size_t Permuter::key_index(std::uint32_t value) const {
  return static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), value) -
                                  keys_.begin());
}

void Permuter::next(std::vector<std::uint32_t>& ordering) {
  ordering = current_;
  const std::size_t n = current_.size();
  bool found = false;
  std::uint32_t k = 0;
  std::size_t pos = 0;
  bool k_left = true;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t e = current_[i];
    bool left = looks_left_[key_index(e)];
    bool mobile = left ? (i > 0 && e > current_[i - 1]) : (i + 1 < n && e > current_[i + 1]);
    if (mobile && (!found || e > k)) {
      found = true;
      k = e;
      pos = i;
      k_left = left;
    }
  }
  if (!found) {
    // The last ordering was already copied out above, so an empty list still yields one empty
    // ordering.
    done_ = true;
    return;
  }
  // A mobile element has a neighbour on the side it looks to, so the index stays in range: [1, 2,
  // 3] becomes [1, 3, 2].
  std::swap(current_[pos], current_[k_left ? pos - 1 : pos + 1]);
  // Flip per position: a value held twice flips twice and keeps its direction.
  for (std::uint32_t e : current_) {
    if (e > k) {
      std::size_t idx = key_index(e);
      looks_left_[idx] = !looks_left_[idx];
    }
  }
}

}  // namespace quorv::rdf::rdfc
