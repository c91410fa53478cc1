#pragma once
// Orderings of a list in Steinhaus-Johnson-Trotter order, starting from the
// sorted list. Equal elements share one direction, so [x, x] yields one ordering.

#include <cstdint>
#include <vector>

namespace quorv::rdf::rdfc {

class Permuter {
 public:
  // Elements compare as their labels do (the canonicalizer numbers blank
  // nodes in label order).
  explicit Permuter(std::vector<std::uint32_t> list);

  bool has_next() const { return !done_; }
  // The next ordering; call only while has_next().
  void next(std::vector<std::uint32_t>& ordering);

 private:
  std::size_t key_index(std::uint32_t value) const;

  std::vector<std::uint32_t> current_;
  std::vector<std::uint32_t> keys_;  // distinct values, ascending
  std::vector<bool> looks_left_;     // per key
  bool done_ = false;
};

}  // namespace quorv::rdf::rdfc
