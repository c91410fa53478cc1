#include "rdf/rdfc/dataset_index.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "rdf/nquads/writer.hpp"
#include "rdf/text_set.hpp"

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

bool DatasetIndex::build(const Dataset& dataset, DatasetIndex& index, const char*& reason,
                         bool drop_repeats) {
  index = DatasetIndex();
  // The writer shows a literal's language only with rdf:langString, and
  // rdf:langString only with a language: otherwise equal text would not mean
  // equal quads.
  bool text_tells_quads_apart = true;
  for (const Quad& q : dataset) {
    if (const char* why = nquads::unwritable_reason(q)) {
      reason = why;
      return false;
    }
    if (q.object.is_literal() &&
        q.object.has_language != (q.object.datatype == iri::kRdfLangString))
      text_tells_quads_apart = false;
  }
  std::vector<bool> repeated;
  if (drop_repeats && !text_tells_quads_apart) {
    std::unordered_set<Quad, QuadHash> seen;
    seen.reserve(dataset.size());
    repeated.reserve(dataset.size());
    for (const Quad& q : dataset) repeated.push_back(!seen.insert(q).second);
  }
  std::optional<TextSpanSet> seen_text;
  std::string keys;
  if (drop_repeats && text_tells_quads_apart) seen_text.emplace(dataset.size());

  std::vector<TextSpan> label_spans;
  index.quads_.reserve(dataset.size());
  index.predicate_values_.reserve(dataset.size());
  index.arena_.reserve(dataset.size() * 128);
  for (std::size_t i = 0; i < dataset.size(); ++i) {
    if (!repeated.empty() && repeated[i]) continue;
    const Quad& q = dataset[i];
    IndexedQuad iq;
    const std::size_t quad_start = index.arena_.size();
    for (int p = 0; p < 4; ++p) {
      std::size_t start = index.arena_.size();
      nquads::append_term(index.arena_, term_at(q, p));
      iq.text[p] = TextSpan{start, index.arena_.size() - start};
    }
    if (seen_text) {
      // The terms' text and their sizes: labels and languages from the JSON
      // form may hold any byte, so the text alone could split two ways.
      const std::size_t key_start = keys.size();
      keys.append(index.arena_, quad_start, index.arena_.size() - quad_start);
      for (const TextSpan& t : iq.text)
        keys.append(reinterpret_cast<const char*>(&t.size), sizeof t.size);
      if (!seen_text->insert(keys, key_start, keys.size() - key_start)) {
        keys.resize(key_start);
        index.arena_.resize(quad_start);
        continue;
      }
    }
    for (int p = 0; p < 4; ++p) {
      const Term& t = term_at(q, p);
      if (!t.is_blank()) continue;
      label_spans.push_back(TextSpan{iq.text[p].offset + 2, t.value.size()});
      iq.blank[p] = static_cast<std::uint32_t>(label_spans.size() - 1);
    }
    TextSpan predicate_value;
    if (q.predicate.is_named()) {
      std::size_t start = index.arena_.size();
      index.arena_ += q.predicate.value;
      predicate_value = TextSpan{start, q.predicate.value.size()};
    }
    index.quads_.push_back(iq);
    index.predicate_values_.push_back(predicate_value);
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
