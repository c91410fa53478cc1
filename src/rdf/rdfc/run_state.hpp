#pragma once
// Working state of one canonicalization run, shared by the main algorithm and
// Hash N-Degree Quads.

#include <cstdint>
#include <string>
#include <vector>

#include "rdf/rdfc/dataset_index.hpp"
#include "rdf/rdfc/message_digest.hpp"
#include "rdf/term.hpp"

namespace quorv::rdf::rdfc {

struct RunState {
  RunState(const DatasetIndex& i, DigestAlgorithm a) : index(i), algorithm(a), hasher(a) {}

  const DatasetIndex& index;
  DigestAlgorithm algorithm;
  Hasher hasher;
  std::vector<std::string> first_degree;  // per node
  // Related hash of the node at (quad, position) while that node has no
  // label yet: it then depends on nothing that changes during the run.
  // Index quad * 4 + position; empty until computed.
  std::vector<std::string> unlabelled_related;
  std::vector<std::string> canonical;  // per node, valid where has_canonical
  std::vector<bool> has_canonical;
  std::uint64_t limit = 0;      // Hash N-Degree Quads calls allowed
  std::uint64_t remaining = 0;  // calls left
  // Orderings of related nodes left for the run: orderings that need no
  // recursion spend no call, so they are bounded on their own.
  std::uint64_t orderings_left = 0;
};

// The work-limit error: "Maximum deep iterations exceeded (N)."
JsonLdError work_limit_error(std::uint64_t limit);

}  // namespace quorv::rdf::rdfc
