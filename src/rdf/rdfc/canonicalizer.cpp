#include "rdf/rdfc/canonicalizer.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "json/json.hpp"
#include "rdf/rdfc/dataset_index.hpp"
#include "rdf/rdfc/hash_n_degree.hpp"
#include "rdf/rdfc/message_digest.hpp"
#include "rdf/rdfc/run_state.hpp"

namespace quorv::rdf::rdfc {

namespace {

// Orderings of related nodes allowed per call of the budget (at least this
// many in all): far above what any dataset that finishes within its call
// budget needs, while a crafted group of n already-labelled nodes can no
// longer demand n! steps.
constexpr std::uint64_t kOrderingsPerCall = 4096;
constexpr std::uint64_t kMinOrderings = std::uint64_t{1} << 20;

// Work units (see RunState::work_left) per statement, and for every run. The
// hardest dataset of the public test suite spends under 100,000; a chain of
// look-alike nodes as deep as expansion allows (256) fits in the floor; a
// unit costs a few nanoseconds, so the floor is under a second and a
// statement buys a few tens of microseconds.
constexpr std::uint64_t kWorkPerQuad = 8192;
constexpr std::uint64_t kWorkFloor = std::uint64_t{1} << 27;

// Seeded labels are written into the output as they are, so they must be
// blank-node labels that N-Quads can carry: ASCII letters, digits, "_", "-"
// and inner ".", not starting with "-" or ".".
bool writable_label(std::string_view label) {
  if (label.empty() || label.front() == '-' || label.front() == '.' || label.back() == '.') {
    return false;
  }
  for (char c : label) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

JsonLdError invalid_limit(std::string message) {
  return JsonLdError::create(std::move(message), ErrorName::InvalidWorkLimit);
}

std::string number_text(double v) { return json::format_double(v); }

// Writes one quad; `label_of` writes a blank node, or returns false to keep
// its input label.
template <class LabelOf>
void append_line(std::string& out, const DatasetIndex& index, const IndexedQuad& q,
                 LabelOf&& label_of) {
  for (int p = 0; p < 4; ++p) {
    if (p == kGraph && q.blank[p] == kNoBlank && q.text[p].size == 0) break;
    if (p != 0) out += ' ';
    if (q.blank[p] == kNoBlank || !label_of(out, p, q.blank[p])) out += index.text(q, p);
  }
  out += " .\n";
}

// Sorts the lines held in `buffer` (by their start offsets) and hands them on in order.
template <class Sink>
void sorted_lines(const std::string& buffer, std::vector<std::size_t>& starts, Sink&& sink) {
  std::vector<std::string_view> lines;
  lines.reserve(starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    std::size_t end = i + 1 < starts.size() ? starts[i + 1] : buffer.size();
    lines.emplace_back(buffer.data() + starts[i], end - starts[i]);
  }
  std::sort(lines.begin(), lines.end());
  for (std::string_view l : lines) sink(l);
}

}  // namespace

std::uint64_t work_budget(std::size_t quad_count) {
  const std::uint64_t quads = quad_count;
  if (quads > (UINT64_MAX - kWorkFloor) / kWorkPerQuad) return UINT64_MAX;
  return kWorkFloor + quads * kWorkPerQuad;
}

JsonLdError work_limit_error(std::uint64_t limit) {
  return JsonLdError::create("Maximum deep iterations exceeded (" + std::to_string(limit) + ").",
                             "Error");
}

JsonLdResult<Canonicalizer> Canonicalizer::create(const Options& options) {
  Canonicalizer c;
  if (options.message_digest_algorithm) c.digest_algorithm_ = *options.message_digest_algorithm;
  if (options.max_work_factor) {
    double f = *options.max_work_factor;
    if (!std::isfinite(f)) {
      return make_err(invalid_limit("maxWorkFactor must be a finite number: " + number_text(f)));
    }
    c.max_work_factor_ = f;
  }
  if (options.max_deep_iterations) {
    double d = *options.max_deep_iterations;
    if (!std::isfinite(d) || std::trunc(d) != d || d > kMaxWorkLimit) {
      return make_err(invalid_limit(
          "maxDeepIterations must be a whole number no greater than 9007199254740991: " +
          number_text(d)));
    }
    if (d >= 0) c.fixed_limit_ = static_cast<std::uint64_t>(d);
  }
  if (options.canonical_id_map) {
    std::unordered_set<std::string> labels;
    for (const auto& [old, label] : *options.canonical_id_map) {
      if (!writable_label(label)) {
        return make_err(
            JsonLdError::create("canonicalIdMap gives a label that N-Quads cannot write: " + label,
                                ErrorName::InvalidCanonicalIdMap));
      }
      if (!labels.insert(label).second) {
        return make_err(JsonLdError::create(
            "canonicalIdMap gives the canonical label " + label + " to more than one blank node",
            ErrorName::InvalidCanonicalIdMap));
      }
    }
    c.canonical_issuer_ = IdentifierIssuer("c14n", *options.canonical_id_map);
  }
  return c;
}

JsonLdResult<std::string> Canonicalizer::run(const rdf::Dataset& dataset) {
  DatasetIndex index;
  const char* unwritable = nullptr;
  if (!DatasetIndex::build(dataset, index, unwritable)) {
    return make_err(JsonLdError::create(unwritable, ErrorName::CanonizeError));
  }
  return run(index);
}

JsonLdResult<std::string> Canonicalizer::run(const DatasetIndex& index) {
  const std::size_t n = index.node_count();

  // The digest is looked up only when a blank node needs hashing.
  DigestAlgorithm algorithm = DigestAlgorithm::Sha256;
  bool any_registered = false;
  for (std::uint32_t node = 0; node < n && !any_registered; ++node) {
    any_registered = index.registered(node);
  }
  if (any_registered) algorithm = QUORV_TRY(digest_algorithm_from_name(digest_algorithm_));

  RunState st(index, algorithm);
  st.first_degree.resize(n);
  st.canonical.resize(n);
  st.has_canonical.assign(n, false);
  for (std::uint32_t node = 0; node < n; ++node) {
    if (const std::string* seeded = canonical_issuer_.lookup_identifier(index.label(node))) {
      st.canonical[node] = *seeded;
      st.has_canonical[node] = true;
    }
  }
  auto issue_canonical = [&](std::uint32_t node) {
    if (st.has_canonical[node]) return;
    st.canonical[node] = canonical_issuer_.issue_identifier(index.label(node));
    st.has_canonical[node] = true;
  };

  // First-degree hashes, nodes in label order.
  // Lines are at most the index's text plus separators and longer labels.
  std::string buffer;
  buffer.reserve(index.text_size() + index.quads().size() * 16);
  std::vector<std::size_t> starts;
  starts.reserve(index.quads().size());
  std::vector<std::pair<std::string_view, std::uint32_t>> by_hash;
  by_hash.reserve(n);
  for (std::uint32_t node = 0; node < n; ++node) {
    if (!index.registered(node)) continue;
    buffer.clear();
    starts.clear();
    for (const std::uint32_t* it = index.occurrences_begin(node); it != index.occurrences_end(node);
         ++it) {
      starts.push_back(buffer.size());
      append_line(buffer, index, index.quads()[*it],
                  [node](std::string& out, int position, std::uint32_t blank) {
                    if (position == kPredicate) return false;
                    out += blank == node ? "_:a" : "_:z";
                    return true;
                  });
    }
    st.hasher.begin();
    sorted_lines(buffer, starts, [&st](std::string_view l) { st.hasher.update(l); });
    st.hasher.finish_hex(st.first_degree[node]);
    by_hash.emplace_back(st.first_degree[node], node);
  }

  // Unique hashes are labelled at once, in hash order; shared ones wait.
  std::stable_sort(by_hash.begin(), by_hash.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<std::uint32_t>> non_unique;
  std::uint64_t shared_count = 0;
  for (std::size_t i = 0; i < by_hash.size();) {
    std::size_t j = i + 1;
    while (j < by_hash.size() && by_hash[j].first == by_hash[i].first) ++j;
    if (j - i == 1) {
      issue_canonical(by_hash[i].second);
    } else {
      std::vector<std::uint32_t> group;
      for (std::size_t k = i; k < j; ++k) group.push_back(by_hash[k].second);
      shared_count += group.size();
      non_unique.push_back(std::move(group));
    }
    i = j;
  }

  // Work limit.
  if (fixed_limit_) {
    limit_ = *fixed_limit_;
  } else if (max_work_factor_ == 0 || non_unique.empty()) {
    limit_ = 0;
  } else {
    double v = std::floor(std::pow(static_cast<double>(shared_count), max_work_factor_));
    if (!(v <= kMaxWorkLimit)) {
      return make_err(invalid_limit("the work limit " + std::to_string(shared_count) +
                                    " to the power " + number_text(max_work_factor_) +
                                    " exceeds 9007199254740991"));
    }
    limit_ = v > 0 ? static_cast<std::uint64_t>(v) : 0;
  }
  remaining_ = limit_;
  st.limit = limit_;
  st.remaining = limit_;
  st.orderings_left =
      std::max(kMinOrderings,
               limit_ > UINT64_MAX / kOrderingsPerCall ? UINT64_MAX : limit_ * kOrderingsPerCall);
  st.work_left = work_budget(index.quads().size());

  // Shared hashes: Hash N-Degree Quads orders each group.
  if (!non_unique.empty()) st.unlabelled_related.resize(index.quads().size() * 4);
  for (const std::vector<std::uint32_t>& group : non_unique) {
    std::vector<NDegreeResult> results;
    for (std::uint32_t node : group) {
      if (st.has_canonical[node]) continue;
      PathIssuer temporary;
      temporary.issue(node);
      auto result = hash_n_degree_quads(st, node, std::move(temporary));
      remaining_ = st.remaining;
      if (!result) return make_err(std::move(result).error());
      results.push_back(std::move(result).value());
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const auto& a, const auto& b) { return a.hash < b.hash; });
    for (const NDegreeResult& r : results) {
      for (std::uint32_t node : r.issuer.order) issue_canonical(node);
    }
  }
  // A blank node seen only as predicate (generalized RDF) has no hash; it is
  // still relabelled, so that no input label survives.
  for (const IndexedQuad& q : index.quads()) {
    if (q.blank[kPredicate] != kNoBlank) issue_canonical(q.blank[kPredicate]);
  }

  // Output: every line once, sorted once.
  buffer.clear();
  starts.clear();
  for (const IndexedQuad& q : index.quads()) {
    starts.push_back(buffer.size());
    append_line(buffer, index, q, [&st](std::string& out, int, std::uint32_t blank) {
      out += "_:";
      out += st.canonical[blank];
      return true;
    });
  }
  std::string out;
  out.reserve(buffer.size());
  sorted_lines(buffer, starts, [&out](std::string_view l) { out += l; });
  return out;
}

}  // namespace quorv::rdf::rdfc
