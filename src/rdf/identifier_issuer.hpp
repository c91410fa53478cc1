#pragma once
// Hands out blank-node labels as a prefix plus a running number ("_:b0",
// "c14n0", "b0") and remembers which old label received which new one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rdf/term.hpp"

namespace quorv::rdf {

class IdentifierIssuer {
 public:
  explicit IdentifierIssuer(std::string prefix) : prefix_(std::move(prefix)) {}
  // Seeded labels count as issued; their keys stand first in `issued_order`,
  // sorted by bytes. A created label never equals a seeded one: numbers whose
  // label a seed already holds are passed over.
  IdentifierIssuer(std::string prefix, std::vector<std::pair<std::string, std::string>> seed);

  // With an old label: its recorded label, created and recorded if needed.
  std::string issue_identifier(std::string_view old);
  // A fresh label that is not recorded.
  std::string issue_identifier();

  bool has_identifier(std::string_view old) const;
  const std::string* lookup_identifier(std::string_view old) const;

  const std::string& prefix() const { return prefix_; }
  const std::vector<std::string>& issued_order() const { return issued_order_; }
  // Old label -> new label; iteration order means nothing.
  const std::unordered_map<std::string, std::string>& issued() const { return issued_; }
  std::uint64_t counter() const { return counter_; }

 private:
  std::string next_label();

  std::string prefix_;
  std::vector<std::string> issued_order_;
  std::unordered_map<std::string, std::string> issued_;
  std::unordered_set<std::string> seeded_values_;
  // 64 bits: never wraps, so no label is handed out twice.
  std::uint64_t counter_ = 0;
};

// A blank node whose label equals `reference` becomes "a", any other blank
// node "z"; other terms are copied.
rdf::Term first_degree_term(std::string_view reference, const rdf::Term& term);
// A blank node with a recorded label takes it; other terms are copied.
rdf::Term relabel_term(const IdentifierIssuer& issuer, const rdf::Term& term);

}  // namespace quorv::rdf
