#pragma once
// Hash N-Degree Quads: the hash of a blank node's whole neighbourhood under
// the least path through its related blank nodes.

#include <cstdint>
#include <string>
#include <vector>

#include "rdf/error.hpp"
#include "rdf/rdfc/run_state.hpp"

namespace quorv::rdf::rdfc {

// The temporary issuer (prefix "b"): the node at index i holds "b<i>".
struct PathIssuer {
  std::vector<std::uint32_t> order;

  // Index of the node's label, or -1.
  long find(std::uint32_t node) const {
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] == node) return static_cast<long>(i);
    }
    return -1;
  }
  std::size_t issue(std::uint32_t node) {
    long at = find(node);
    if (at >= 0) return static_cast<std::size_t>(at);
    order.push_back(node);
    return order.size() - 1;
  }
};

struct NDegreeResult {
  std::string hash;
  PathIssuer issuer;
};

// Spends one call of the budget per invocation, nested ones included. Nested
// invocations keep their state on the heap, so deep recursion in the data
// never deepens the thread's stack.
JsonLdResult<NDegreeResult> hash_n_degree_quads(RunState& state, std::uint32_t node,
                                                PathIssuer issuer);

}  // namespace quorv::rdf::rdfc
