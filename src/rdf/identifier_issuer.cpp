/*
 * Issues labels made of a prefix and a counter, and records which old label got which new one. The
 * map answers lookups, while the order list keeps the sequence of issue; the two must be updated
 * together.
 */
#include "rdf/identifier_issuer.hpp"

#include <algorithm>

namespace quorv::rdf {

IdentifierIssuer::IdentifierIssuer(std::string prefix,
                                   std::vector<std::pair<std::string, std::string>> seed)
    : prefix_(std::move(prefix)) {
  issued_order_.reserve(seed.size());
  for (auto& [old, label] : seed) {
    // For a repeated old label the first pair wins, and the later pair's label is not reserved.
    if (issued_.count(old) != 0) continue;
    issued_order_.push_back(old);
    seeded_values_.insert(label);
    issued_.emplace(std::move(old), std::move(label));
  }
  std::stable_sort(issued_order_.begin(), issued_order_.end());
}

std::string IdentifierIssuer::next_label() {
  for (;;) {
    std::string label = prefix_ + std::to_string(counter_++);
    // With prefix "b" and seeded labels "b0" and "b1", the first label returned is "b2"; the
    // counter moves past skipped numbers for good.
    if (seeded_values_.empty() || seeded_values_.count(label) == 0) return label;
  }
}

std::string IdentifierIssuer::issue_identifier(std::string_view old) {
  std::string key(old);
  auto it = issued_.find(key);
  if (it != issued_.end()) return it->second;
  std::string label = next_label();
  issued_order_.push_back(key);
  issued_.emplace(std::move(key), label);
  return label;
}

std::string IdentifierIssuer::issue_identifier() { return next_label(); }

bool IdentifierIssuer::has_identifier(std::string_view old) const {
  return issued_.count(std::string(old)) != 0;
}

// The pointer refers into the map and stays valid through later insertions, for as long as the
// issuer lives.
const std::string* IdentifierIssuer::lookup_identifier(std::string_view old) const {
  auto it = issued_.find(std::string(old));
  return it == issued_.end() ? nullptr : &it->second;
}

rdf::Term first_degree_term(std::string_view reference, const rdf::Term& term) {
  if (!term.is_blank()) return term;
  // Hides the actual labels: with reference "b0", "b0" becomes "a" and "b7" becomes "z", so the
  // outcome does not depend on the names in the input.
  return rdf::Term::blank(term.value == reference ? "a" : "z");
}

rdf::Term relabel_term(const IdentifierIssuer& issuer, const rdf::Term& term) {
  if (!term.is_blank()) return term;
  if (const std::string* label = issuer.lookup_identifier(term.value)) {
    return rdf::Term::blank(*label);
  }
  return term;
}

}  // namespace quorv::rdf
