#pragma once
// RDFC-1.0: canonical blank-node labels "c14n0", "c14n1", ... and the
// canonical N-Quads document of a dataset.

#include <cstdint>
#include <optional>
#include <string>

#include "jsonld/error.hpp"
#include "jsonld/rdf/term.hpp"
#include "jsonld/rdf_canonize/identifier_issuer.hpp"
#include "jsonld/rdf_canonize/options.hpp"

namespace quorv::jsonld::rdf_canonize {

// Largest work limit: the biggest whole number a double holds exactly.
inline constexpr double kMaxWorkLimit = 9007199254740991.0;

class Canonicalizer {
 public:
  // Takes the digest name, the id map and the work limits. A work limit is a
  // whole number and never unbounded: a maxDeepIterations that is not a whole
  // number or exceeds 2^53 - 1, and a maxWorkFactor that is not finite, are
  // refused ("jsonld.InvalidWorkLimit"). An id map that gives two labels the
  // same canonical label, or a label N-Quads cannot write, is refused
  // ("jsonld.InvalidCanonicalIdMap").
  static JsonLdResult<Canonicalizer> create(const Options& options);

  // One run per canonicalizer. Every blank node of the input is relabelled.
  JsonLdResult<std::string> run(rdf::Dataset dataset);

  // After a run: input label -> canonical label, both without "_:".
  const IdentifierIssuer& canonical_issuer() const { return canonical_issuer_; }
  const rdf::Dataset& quads() const { return quads_; }
  // The limit in force after a run, and what Hash N-Degree Quads left of it.
  std::uint64_t max_deep_iterations() const { return limit_; }
  std::uint64_t remaining_deep_iterations() const { return remaining_; }

 private:
  Canonicalizer() : canonical_issuer_("c14n") {}

  std::string digest_algorithm_ = "sha256";
  double max_work_factor_ = 3.0;
  std::optional<std::uint64_t> fixed_limit_;  // maxDeepIterations >= 0
  IdentifierIssuer canonical_issuer_;
  rdf::Dataset quads_;
  std::uint64_t limit_ = 0;
  std::uint64_t remaining_ = 0;
};

}  // namespace quorv::jsonld::rdf_canonize
