/*
 * Turns a dataset into numbered form: blank-node labels become node numbers, terms become N-Quads
 * text in one shared arena, and each node gets a list of the quads it occurs in. The label table
 * is finished first, because numbering the quads searches it. The same pass counts occurrences,
 * and those counts fix where each node's list begins.
 */
#include "jsonld/rdf_canonize/dataset_index.hpp"

#include <algorithm>

#include "jsonld/nquads/writer.hpp"

namespace quorv::jsonld::rdf_canonize {

namespace {

const rdf::Term& term_at(const rdf::Quad& q, int position) {
  switch (position) {
    case kSubject:
      return q.subject;
    case kPredicate:
      return q.predicate;
    case kObject:
      return q.object;
    default:
      return q.graph;
  }
}

}  // namespace

// The index is emptied before the check, so on false it stays empty and `reason` says why; on true
// `reason` is left untouched.
bool DatasetIndex::build(const rdf::Dataset& dataset, DatasetIndex& index, const char*& reason) {
  index = DatasetIndex();
  for (const rdf::Quad& q : dataset) {
    if (const char* why = nquads::unwritable_reason(q)) {
      reason = why;
      return false;
    }
  }

  // Labels, sorted by bytes: node numbers then compare as labels do.
  std::vector<std::string_view> labels;
  for (const rdf::Quad& q : dataset) {
    for (int p = 0; p < 4; ++p) {
      const rdf::Term& t = term_at(q, p);
      if (t.is_blank()) labels.push_back(t.value);
    }
  }
  std::sort(labels.begin(), labels.end());
  labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
  // These are views of the terms' text, not copies, so the dataset must stay alive and unchanged
  // while the index is used.
  index.labels_ = std::move(labels);

  auto node_of = [&index](std::string_view label) {
    return static_cast<std::uint32_t>(
        std::lower_bound(index.labels_.begin(), index.labels_.end(), label) -
        index.labels_.begin());
  };

  index.quads_.resize(dataset.size());
  // Node n is counted in slot n + 1, so running sums give the list starts: two occurrences of node
  // 0 and one of node 1 are {0, 2, 1}, giving starts {0, 2, 3}.
  std::vector<std::uint32_t> counts(index.labels_.size() + 1, 0);
  for (std::size_t i = 0; i < dataset.size(); ++i) {
    const rdf::Quad& q = dataset[i];
    IndexedQuad& iq = index.quads_[i];
    for (int p = 0; p < 4; ++p) {
      const rdf::Term& t = term_at(q, p);
      std::size_t start = index.arena_.size();
      nquads::append_term(index.arena_, t);
      iq.text[p] = TextSpan{start, index.arena_.size() - start};
      if (t.is_blank()) {
        iq.blank[p] = node_of(t.value);
        if (p != kPredicate) ++counts[iq.blank[p] + 1];
      }
    }
  }

  // Occurrence lists (subject, object, graph), counting-sorted so that each
  // node's quads stay in dataset order.
  index.occ_begin_.assign(index.labels_.size() + 1, 0);
  for (std::size_t n = 0; n < index.labels_.size(); ++n) {
    index.occ_begin_[n + 1] = index.occ_begin_[n] + counts[n + 1];
  }
  index.occ_.resize(index.occ_begin_.back());
  std::vector<std::uint32_t> fill(index.occ_begin_.begin(), index.occ_begin_.end() - 1);
  for (std::size_t i = 0; i < index.quads_.size(); ++i) {
    const IndexedQuad& iq = index.quads_[i];
    for (int p : {kSubject, kObject, kGraph}) {
      // A quad with one node as both subject and object is listed twice for it. The positions here
      // must match those counted above.
      if (iq.blank[p] != kNoBlank) index.occ_[fill[iq.blank[p]]++] = static_cast<std::uint32_t>(i);
    }
  }
  return true;
}

}  // namespace quorv::jsonld::rdf_canonize
