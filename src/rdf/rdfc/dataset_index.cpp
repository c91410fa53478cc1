#include "rdf/rdfc/dataset_index.hpp"

#include <algorithm>

#include "rdf/nquads/writer.hpp"

namespace quorv::rdf::rdfc {

namespace {

const Term& term_at(const Quad& q, int position) {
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

bool DatasetIndex::build(const Dataset& dataset, DatasetIndex& index, const char*& reason) {
  index = DatasetIndex();
  for (const Quad& q : dataset) {
    if (const char* why = nquads::unwritable_reason(q)) {
      reason = why;
      return false;
    }
  }
  std::vector<TextSpan> label_spans;
  index.quads_.resize(dataset.size());
  index.predicate_values_.resize(dataset.size());
  for (std::size_t i = 0; i < dataset.size(); ++i) {
    const Quad& q = dataset[i];
    IndexedQuad& iq = index.quads_[i];
    for (int p = 0; p < 4; ++p) {
      const Term& t = term_at(q, p);
      std::size_t start = index.arena_.size();
      nquads::append_term(index.arena_, t);
      iq.text[p] = TextSpan{start, index.arena_.size() - start};
      if (t.is_blank()) {
        label_spans.push_back(TextSpan{start + 2, t.value.size()});
        iq.blank[p] = static_cast<std::uint32_t>(label_spans.size() - 1);
      }
    }
    if (q.predicate.is_named()) {
      std::size_t start = index.arena_.size();
      index.arena_ += q.predicate.value;
      index.predicate_values_[i] = TextSpan{start, q.predicate.value.size()};
    }
  }
  index.number_nodes(label_spans);
  return true;
}

void DatasetIndex::number_nodes(const std::vector<TextSpan>& label_spans) {
  // Labels, sorted by bytes: node numbers then compare as labels do.
  std::vector<std::string_view> labels;
  labels.reserve(label_spans.size());
  for (TextSpan s : label_spans) labels.push_back(text(s));
  std::sort(labels.begin(), labels.end());
  labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
  labels_ = std::move(labels);

  std::vector<std::uint32_t> counts(labels_.size() + 1, 0);
  for (IndexedQuad& iq : quads_) {
    for (int p = 0; p < 4; ++p) {
      if (iq.blank[p] == kNoBlank) continue;
      std::string_view label = text(label_spans[iq.blank[p]]);
      iq.blank[p] = static_cast<std::uint32_t>(
          std::lower_bound(labels_.begin(), labels_.end(), label) - labels_.begin());
      if (p != kPredicate) ++counts[iq.blank[p] + 1];
    }
  }

  // Occurrence lists (subject, object, graph), counting-sorted so that each
  // node's quads stay in dataset order.
  occ_begin_.assign(labels_.size() + 1, 0);
  for (std::size_t n = 0; n < labels_.size(); ++n)
    occ_begin_[n + 1] = occ_begin_[n] + counts[n + 1];
  occ_.resize(occ_begin_.back());
  std::vector<std::uint32_t> fill(occ_begin_.begin(), occ_begin_.end() - 1);
  for (std::size_t i = 0; i < quads_.size(); ++i) {
    const IndexedQuad& iq = quads_[i];
    for (int p : {kSubject, kObject, kGraph}) {
      if (iq.blank[p] != kNoBlank) occ_[fill[iq.blank[p]]++] = static_cast<std::uint32_t>(i);
    }
  }
}

}  // namespace quorv::rdf::rdfc
