#pragma once
// RDFC-1.0: canonical blank-node labels "c14n0", "c14n1", ... and the
// canonical N-Quads document of a dataset.

#include <cstdint>
#include <optional>
#include <string>

#include "rdf/error.hpp"
#include "rdf/identifier_issuer.hpp"
#include "rdf/rdfc/dataset_index.hpp"
#include "rdf/rdfc/options.hpp"
#include "rdf/term.hpp"

namespace quorv::rdf::rdfc {

// Largest work limit: the biggest whole number a double holds exactly.
inline constexpr double kMaxWorkLimit = 9007199254740991.0;

class Canonicalizer {
 public:
  // Takes the digest name, the id map and the work limits. A work limit is a
  // whole number and never unbounded: a maxDeepIterations that is not a whole
  // number or exceeds 2^53 - 1, and a maxWorkFactor that is not finite, are
  // refused (InvalidWorkLimit). An id map that gives two labels the
  // same canonical label, or a label N-Quads cannot write, is refused
  // (InvalidCanonicalIdMap).
  static JsonLdResult<Canonicalizer> create(const Options& options);

  // One run per canonicalizer. Every blank node of the input is relabelled.
  JsonLdResult<std::string> run(const rdf::Dataset& dataset);
  JsonLdResult<std::string> run(const DatasetIndex& index);

  // After a run: input label -> canonical label, both without "_:".
  const IdentifierIssuer& canonical_issuer() const { return canonical_issuer_; }
  // The limit in force after a run, and what Hash N-Degree Quads left of it.
  std::uint64_t max_deep_iterations() const { return limit_; }
  std::uint64_t remaining_deep_iterations() const { return remaining_; }

 private:
  Canonicalizer() : canonical_issuer_("c14n") {}

  std::string digest_algorithm_ = "sha256";
  double max_work_factor_ = 3.0;
  std::optional<std::uint64_t> fixed_limit_;  // maxDeepIterations >= 0
  IdentifierIssuer canonical_issuer_;
  std::uint64_t limit_ = 0;
  std::uint64_t remaining_ = 0;
};

}  // namespace quorv::rdf::rdfc
