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
  // Work left for the run, whatever limits the caller set: an invocation or
  // an ordering costs its related nodes times the labels its path issuer
  // holds, since each related node is looked up in that issuer and the
  // issuer is copied for each. This is what grows on look-alike chains and
  // rings (each invocation walks the whole chain, carrying a longer issuer).
  std::uint64_t work_left = 0;

  // Takes `units` from the work left; false (nothing taken) when too few remain.
  bool spend(std::uint64_t units) {
    if (units > work_left) return false;
    work_left -= units;
    return true;
  }
};

// Work a run may spend: enough for every dataset met in practice (blank
// nodes told apart by their own statements cost nothing), scaled to the
// statements so that no small input can ask for much.
std::uint64_t work_budget(std::size_t quad_count);

// The work-limit error: "Maximum deep iterations exceeded (N)."
JsonLdError work_limit_error(std::uint64_t limit);

}  // namespace quorv::rdf::rdfc
