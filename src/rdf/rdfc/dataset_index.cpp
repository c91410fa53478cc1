#include "rdf/rdfc/dataset_index.hpp"

#include <algorithm>

#include "rdf/nquads/writer.hpp"

namespace quorv::rdf::rdfc {

DatasetIndex::Builder::Builder(DatasetIndex& index, bool drop_repeats, std::size_t expected_quads)
    : index_(index), drop_repeats_(drop_repeats), seen_(drop_repeats ? expected_quads : 0) {
  index_ = DatasetIndex();
  index_.quads_.reserve(expected_quads);
  index_.predicate_values_.reserve(expected_quads);
  // Quads handed over one at a time come with no count: room for a few
  // hundred up front, since regrowing these buffers on every call costs more
  // than the room.
  constexpr std::size_t kStartRoom = std::size_t{1} << 16;
  index_.arena_.reserve(std::max(expected_quads * 128, kStartRoom));
  if (drop_repeats) keys_.reserve(std::max(expected_quads * 160, kStartRoom));
}

namespace {

template <class T>
void append_raw(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void append_sized(std::string& out, std::string_view text) {
  append_raw(out, text.size());
  out += text;
}

}  // namespace

const char* DatasetIndex::Builder::add(const Term& s, const Term& p, const Term& o, const Term& g) {
  if (const char* why = nquads::unwritable_reason(s, p, o, g)) return why;
  const Term* terms[4] = {&s, &p, &o, &g};
  std::string& arena = index_.arena_;
  IndexedQuad iq;
  const std::size_t quad_start = arena.size();
  for (int i = 0; i < 4; ++i) {
    std::size_t start = arena.size();
    nquads::append_term(arena, *terms[i]);
    iq.text[i] = TextSpan{start, arena.size() - start};
  }
  if (drop_repeats_) {
    // The written terms with their sizes, and what a literal's text may not
    // show (a language beside another datatype, rdf:langString without one):
    // equal keys mean equal quads, whatever bytes labels and languages hold.
    const std::size_t key_start = keys_.size();
    keys_.append(arena, quad_start, arena.size() - quad_start);
    for (const TextSpan& t : iq.text) append_raw(keys_, t.size);
    if (o.is_literal()) {
      keys_ += o.has_language ? '1' : '0';
      append_sized(keys_, o.language);
      append_sized(keys_, o.datatype);
    }
    if (!seen_.insert(keys_, key_start, keys_.size() - key_start)) {
      keys_.resize(key_start);
      arena.resize(quad_start);
      return nullptr;
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (!terms[i]->is_blank()) continue;
    label_spans_.push_back(TextSpan{iq.text[i].offset + 2, terms[i]->value.size()});
    iq.blank[i] = static_cast<std::uint32_t>(label_spans_.size() - 1);
  }
  TextSpan predicate_value;
  if (p.is_named()) {
    std::size_t start = arena.size();
    arena += p.value;
    predicate_value = TextSpan{start, p.value.size()};
  }
  index_.quads_.push_back(iq);
  index_.predicate_values_.push_back(predicate_value);
  return nullptr;
}

void DatasetIndex::Builder::finish() { index_.number_nodes(label_spans_); }

bool DatasetIndex::build(const Dataset& dataset, DatasetIndex& index, const char*& reason,
                         bool drop_repeats) {
  for (const Quad& q : dataset) {
    if (const char* why = nquads::unwritable_reason(q)) {
      reason = why;
      index = DatasetIndex();
      return false;
    }
  }
  Builder builder(index, drop_repeats, dataset.size());
  for (const Quad& q : dataset) builder.add(q.subject, q.predicate, q.object, q.graph);
  builder.finish();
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
