#pragma once
// Signed data must be all the data: a document member that expansion drops,
// or that the conversion to RDF drops, is covered by no statement, and a
// document that holds one is neither signed nor verified. The check rides on
// the same first-engine expansion whose statements are then canonicalized,
// so that what is checked is exactly what is signed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/context/options.hpp"
#include "proofs/framework/signature_error.hpp"

namespace quorv::jsonld::signatures {

// Keeps the first position the expansion reports as covered by no statement,
// as a JSON pointer after `prefix`.
class CoverageObserver : public ExpansionObserver {
 public:
  explicit CoverageObserver(std::string prefix = {}) : prefix_(std::move(prefix)) {}

  void dropped(const std::string& key) override;
  void anonymous_node(const json::Json&) override {}
  void enter(const std::string& key) override { path_.push_back({&key, 0}); }
  void enter(std::size_t index) override { path_.push_back({nullptr, index}); }
  void leave() override {
    if (!path_.empty()) path_.pop_back();
  }
  void unconverted() override;

  // The JSON pointer of the first uncovered member, if any.
  const std::optional<std::string>& uncovered() const { return first_; }

 private:
  struct Step {
    const std::string* key;  // null for an array item
    std::size_t index;
  };
  std::string pointer(const std::string* last_key) const;

  std::string prefix_;
  std::vector<Step> path_;
  std::optional<std::string> first_;
};

// UncoveredContent for the observer's first position; none when all is covered.
std::optional<SignatureError> uncovered_error(const CoverageObserver& observer);

// Canonical N-Quads (RDFC-1.0) of a document whose every member some
// statement covers, else UncoveredContent "<prefix><pointer>". With
// `keep_c14n_labels`, blank node identifiers "_:c14n<N>" written in the
// document keep their labels (a derived document names its blank nodes by the
// signed document's canonical labels).
struct CanonizeCovered {
  std::string path_prefix;
  bool keep_c14n_labels = false;
};
SigResult<std::string> canonize_covered(const json::Json& document, Session& session,
                                        const CanonizeCovered& how = {});

}  // namespace quorv::jsonld::signatures
