#pragma once
// The dataset as the canonicalizer works on it: blank nodes numbered in the
// byte order of their labels, every term written once as N-Quads text, and
// for each blank node the quads it stands in.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rdf/error.hpp"
#include "rdf/term.hpp"
#include "rdf/text_set.hpp"

namespace quorv::rdf::rdfc {

inline constexpr std::uint32_t kNoBlank = UINT32_MAX;

enum Position : int { kSubject = 0, kPredicate = 1, kObject = 2, kGraph = 3 };

struct TextSpan {
  std::size_t offset = 0;
  std::size_t size = 0;
};

struct IndexedQuad {
  std::array<std::uint32_t, 4> blank{kNoBlank, kNoBlank, kNoBlank, kNoBlank};
  // The written term; set for every position (a blank node as "_:label", the
  // default graph as empty text).
  std::array<TextSpan, 4> text{};
};

class DatasetIndex {
 public:
  // Builds an index from quads handed over one at a time. With
  // `drop_repeats`, a quad equal to an earlier one is left out.
  class Builder {
   public:
    Builder(DatasetIndex& index, bool drop_repeats, std::size_t expected_quads = 0);
    // nullptr when the quad is taken (or left out as a repeat); else the
    // writer's refusal, and the quad is not taken.
    const char* add(const Term& subject, const Term& predicate, const Term& object,
                    const Term& graph);
    // Numbers the nodes; the builder is spent.
    void finish();

   private:
    DatasetIndex& index_;
    bool drop_repeats_;
    TextSpanSet seen_;
    std::string keys_;
    std::vector<TextSpan> label_spans_;
  };

  // False when a term cannot stand in its position; `reason` then holds the
  // writer's refusal. With `drop_repeats`, a quad equal to an earlier one is
  // left out.
  static bool build(const Dataset& dataset, DatasetIndex& index, const char*& reason,
                    bool drop_repeats = false);
  // Straight from N-Quads text, each distinct quad once: the same index as
  // reading the text and building from the dataset, without the terms in
  // between. The reader's error for a line that does not read; false (and
  // nothing built) for a text holding a literal typed rdf:langString without
  // a language, whose written form the index cannot tell apart.
  static JsonLdResult<bool> build_from_nquads(std::string_view text, DatasetIndex& index);

  std::string_view text(TextSpan span) const { return {arena_.data() + span.offset, span.size}; }
  std::string_view text(const IndexedQuad& q, int position) const { return text(q.text[position]); }
  // The predicate's IRI (unescaped) of quad `i`; empty for a blank predicate.
  std::string_view predicate_value(std::size_t i) const { return text(predicate_values_[i]); }

  std::size_t node_count() const { return labels_.size(); }
  // Bytes of written terms held, a bound for sizing output.
  std::size_t text_size() const { return arena_.size(); }
  std::string_view label(std::uint32_t node) const { return labels_[node]; }
  // True when the node stands as subject, object or graph somewhere (a node
  // seen only as predicate has no quads of its own).
  bool registered(std::uint32_t node) const { return occ_begin_[node] != occ_begin_[node + 1]; }
  // The quads of a node, one entry per position it holds, in dataset order.
  const std::uint32_t* occurrences_begin(std::uint32_t node) const {
    return occ_.data() + occ_begin_[node];
  }
  const std::uint32_t* occurrences_end(std::uint32_t node) const {
    return occ_.data() + occ_begin_[node + 1];
  }

  const std::vector<IndexedQuad>& quads() const { return quads_; }

 private:
  // Turns the quads' label entries (indexes into `label_spans`) into node
  // numbers and builds the occurrence lists.
  void number_nodes(const std::vector<TextSpan>& label_spans);

  std::vector<IndexedQuad> quads_;
  std::vector<TextSpan> predicate_values_;
  std::string arena_;
  std::vector<std::string_view> labels_;
  std::vector<std::uint32_t> occ_begin_;
  std::vector<std::uint32_t> occ_;
};

}  // namespace quorv::rdf::rdfc
