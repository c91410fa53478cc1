#pragma once
// Canonical statements of a document with HMAC blank-node labels, and the
// statements that JSON Pointer selections of it pick out.
//
// Blank nodes keep their identity across selections: every input object that
// expansion reports as an anonymous node gets a unique "urn:bnid:" identifier
// before selecting, and the statements of a selection are mapped back to the
// whole document's labels instead of being canonicalized on their own.
// Labels are changed on parsed terms, never in text.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/json.hpp"
#include "proofs/bbs_2023/error.hpp"
#include "proofs/bbs_2023/json_pointer.hpp"
#include "proofs/bbs_2023/session.hpp"
#include "util/codecs.hpp"

namespace quorv::bbs_2023 {

// Statement lines end with "\n" and stand in canonical order (that of the
// RDFC-1.0 text before relabelling).
using Lines = std::vector<std::string>;

// What a derivation discloses: the selected part of the document with its
// own canonical statements.
struct Reveal {
  json::Json document;  // without the identifiers added for selecting
  Lines lines;          // its canonical order, the whole document's HMAC labels
  // Its canonical labels ("_:c14nN") -> HMAC labels, sorted by the first.
  std::vector<std::pair<std::string, std::string>> label_map;
};

class CanonicalDocument {
 public:
  // Fails with Canonicalization "to_rdf failed: {}", "RDFC-1.0 failed: {}" or
  // "document holds content no statement covers: {pointer}" (a member that
  // expansion or the conversion to RDF would drop, so that
  // signed data never silently loses content).
  static Bbs2023Result<CanonicalDocument> create(const json::Json& document, ByteView hmac_key,
                                                 const Session& session);

  const Lines& lines() const { return lines_; }
  // Positions among lines() of the statements that the pointers select,
  // ascending; statements not found add nothing.
  Bbs2023Result<std::vector<uint64_t>> select(const std::vector<std::string>& pointers,
                                              const Session& session) const;
  // The document cut down to the pointers' selections.
  Bbs2023Result<Reveal> reveal(const std::vector<std::string>& pointers,
                               const Session& session) const;
  // How many leading segments of the pointer name a JSON-LD list of the
  // document (0: it selects no list nor anything inside one).
  size_t list_segments(std::string_view pointer) const;
  // The position of a line, or -1.
  int64_t find(std::string_view line) const;

  CanonicalDocument(CanonicalDocument&&) = default;
  CanonicalDocument& operator=(CanonicalDocument&&) = default;
  // The index views the lines: a copy would view the original's.
  CanonicalDocument(const CanonicalDocument&) = delete;
  CanonicalDocument& operator=(const CanonicalDocument&) = delete;

 private:
  CanonicalDocument() = default;

  json::Json skolemized_;
  std::string prefix_;
  Lines lines_;
  std::unordered_map<std::string_view, uint64_t> line_index_;  // views into lines_
  // Where the lists stand, and the objects with keys that alias "@id" or "@type".
  Positions positions_;
  // Skolem blank label ("s<n>") -> HMAC label.
  std::unordered_map<std::string, std::string> node_label_;
};

// A received document's canonical lines relabelled through `label_map`, which
// must map exactly the document's canonical labels, one to one, onto HMAC
// labels; an empty optional when it does not.
Bbs2023Result<std::optional<Lines>> canonical_lines_with_label_map(
    const json::Json& document, const std::vector<std::pair<std::string, std::string>>& label_map,
    const Session& session);

}  // namespace quorv::bbs_2023
