#include "proofs/bbs_2023/canonicalize.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>

#include "crypto/random.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "proofs/bbs_2023/hmac.hpp"
#include "proofs/bbs_2023/json_pointer.hpp"
#include "proofs/framework/coverage.hpp"
#include "rdf/nquads/writer.hpp"
#include "rdf/rdfc/canonicalizer.hpp"

namespace quorv::bbs_2023 {

namespace {

using json::Json;
using Kind = Bbs2023Error::Kind;

// The shared coverage check, and the anonymous nodes that get identifiers
// for selecting.
class Observer : public jsonld::signatures::CoverageObserver {
 public:
  explicit Observer(bool collect) : collect_(collect) {}
  void anonymous_node(const Json& element) override {
    if (collect_) anonymous_.insert(&element);
  }
  bool reported(const Json& element) const { return anonymous_.count(&element) != 0; }

 private:
  bool collect_;
  std::unordered_set<const Json*> anonymous_;
};

Err<Bbs2023Error> canonicalization_error(std::string message) {
  return fail(Kind::Canonicalization, std::move(message));
}

// Expansion on the first engine: the document as given, no base, free-floating
// nodes kept.
Bbs2023Result<Json> expand(const Json& document, const Session& session, Observer* observer) {
  jsonld::JsonLdOptions options;
  options.keep_free_floating_nodes = true;
  auto expanded =
      observer ? jsonld::operations::expand_observed(document, options, session, *observer)
               : jsonld::operations::expand(document, options, session, jsonld::Engine::First);
  if (!expanded) return canonicalization_error("to_rdf failed: " + expanded.error().display());
  if (observer && observer->uncovered()) {
    return canonicalization_error(std::string(jsonld::signatures::kUncoveredContent) +
                                  *observer->uncovered());
  }
  return std::move(*expanded);
}

// The dataset of the expanded document's node map.
Bbs2023Result<rdf::Dataset> to_dataset(const Json& document, const Session& session,
                                       Observer* observer) {
  Json expanded = QUORV_TRY(expand(document, session, observer));
  auto dataset = jsonld::operations::expanded_to_dataset(expanded, {});
  if (!dataset) return canonicalization_error("to_rdf failed: " + dataset.error().display());
  return std::move(*dataset);
}

// Identifiers added for selecting become blank nodes again, labelled "s<n>".
void deskolemize(rdf::Dataset& dataset, const std::string& prefix) {
  auto fix = [&](rdf::Term& t) {
    if (t.is_named() && t.value.compare(0, prefix.size(), prefix) == 0) {
      t = rdf::Term::blank("s" + t.value.substr(prefix.size()));
    }
  };
  for (auto& q : dataset) {
    fix(q.subject);
    fix(q.object);
    fix(q.graph);
  }
}

template <class F>
void for_blank_terms(rdf::Quad& q, F&& f) {
  for (rdf::Term* t : {&q.subject, &q.predicate, &q.object, &q.graph}) {
    if (t->is_blank()) f(*t);
  }
}

struct Canonical {
  // Canonical labels, sorted by line text, each statement once.
  std::vector<rdf::Quad> quads;
  // Input label -> canonical label, both without "_:".
  std::unordered_map<std::string, std::string> issued;
};

Bbs2023Result<Canonical> canonicalize(const rdf::Dataset& dataset) {
  for (const auto& q : dataset) {
    if (const char* reason = rdf::nquads::unwritable_reason(q)) {
      return canonicalization_error(std::string("RDFC-1.0 failed: ") + reason);
    }
  }
  rdf::rdfc::Options options;
  options.algorithm = "RDFC-1.0";
  options.format = std::string(rdf::rdfc::kNQuadsFormat);
  auto canonicalizer = rdf::rdfc::Canonicalizer::create(options);
  if (!canonicalizer) {
    return canonicalization_error("RDFC-1.0 failed: " + canonicalizer.error().display());
  }
  auto text = canonicalizer->run(dataset);
  if (!text) return canonicalization_error("RDFC-1.0 failed: " + text.error().display());

  Canonical out;
  out.issued = canonicalizer->canonical_issuer().issued();
  std::vector<std::pair<std::string, rdf::Quad>> rows;
  rows.reserve(dataset.size());
  for (rdf::Quad q : dataset) {
    for_blank_terms(q, [&](rdf::Term& t) { t.value = out.issued.at(t.value); });
    std::string line = rdf::nquads::serialize_quad(q);
    rows.emplace_back(std::move(line), std::move(q));
  }
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  rows.erase(std::unique(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; }),
             rows.end());
  out.quads.reserve(rows.size());
  for (auto& row : rows) out.quads.push_back(std::move(row.second));
  return out;
}

// Blank label (without "_:") -> HMAC label with "_:"; false when one is unknown.
bool relabelled_line(rdf::Quad q, const std::unordered_map<std::string, std::string>& labels,
                     std::string& line) {
  bool known = true;
  for_blank_terms(q, [&](rdf::Term& t) {
    auto it = labels.find(t.value);
    if (it == labels.end()) {
      known = false;
      return;
    }
    t.value = it->second.substr(2);
  });
  if (!known) return false;
  line = rdf::nquads::serialize_quad(q);
  return true;
}

// Adds "@id" to every object that expansion reported as an anonymous node.
// Children first: growing an object moves its members, never the object.
void add_identifiers(Json& value, const Observer& observer, const std::string& prefix,
                     uint64_t& counter) {
  if (value.is_array()) {
    for (auto& item : value) add_identifiers(item, observer, prefix, counter);
    return;
  }
  if (!value.is_object()) return;
  const bool anonymous = observer.reported(value);
  for (auto it = value.begin(); it != value.end(); ++it) {
    add_identifiers(it.value(), observer, prefix, counter);
  }
  if (anonymous) value["@id"] = prefix + std::to_string(counter++);
}

void remove_identifiers(Json& value, const std::string& prefix) {
  if (value.is_array()) {
    for (auto& item : value) remove_identifiers(item, prefix);
    return;
  }
  if (!value.is_object()) return;
  auto id = value.find("@id");
  if (id != value.end() && id->is_string() &&
      id->get_ref<const std::string&>().compare(0, prefix.size(), prefix) == 0) {
    value.erase(id);
  }
  for (auto it = value.begin(); it != value.end(); ++it) remove_identifiers(it.value(), prefix);
}

std::string fresh_prefix() {
  std::array<uint8_t, 12> nonce{};
  if (!crypto::random_bytes(nonce)) throw std::runtime_error("system RNG failed");
  return "urn:bnid:" + codec::hex_encode(nonce) + ":";
}

}  // namespace

Bbs2023Result<CanonicalDocument> CanonicalDocument::create(const Json& document, ByteView hmac_key,
                                                           const Session& session) {
  CanonicalDocument out;
  out.skolemized_ = document;
  {
    Observer observer(true);
    QUORV_TRY(expand(out.skolemized_, session, &observer));
    out.prefix_ = fresh_prefix();
    uint64_t counter = 0;
    add_identifiers(out.skolemized_, observer, out.prefix_, counter);
  }
  rdf::Dataset dataset = QUORV_TRY(to_dataset(out.skolemized_, session, nullptr));
  deskolemize(dataset, out.prefix_);
  Canonical canonical = QUORV_TRY(canonicalize(dataset));

  std::unordered_map<std::string, std::string> hmac_of;  // input label -> HMAC label
  for (const auto& [input, label] : canonical.issued) {
    std::string hmac = hmac_label(hmac_key, label);
    if (input[0] == 's') out.node_label_[input] = hmac;
    hmac_of[label] = std::move(hmac);
  }
  out.lines_.reserve(canonical.quads.size());
  for (const rdf::Quad& q : canonical.quads) {
    std::string line;
    relabelled_line(q, hmac_of, line);
    out.line_index_.emplace(line, out.lines_.size());
    out.lines_.push_back(std::move(line));
  }
  return out;
}

int64_t CanonicalDocument::find(const std::string& line) const {
  auto it = line_index_.find(line);
  return it == line_index_.end() ? -1 : static_cast<int64_t>(it->second);
}

Bbs2023Result<std::vector<uint64_t>> CanonicalDocument::select(
    const std::vector<std::string>& pointers, const Session& session) const {
  if (pointers.empty()) return std::vector<uint64_t>{};
  Json selection = QUORV_TRY(select_json_pointers(skolemized_, pointers));
  rdf::Dataset dataset = QUORV_TRY(to_dataset(selection, session, nullptr));
  deskolemize(dataset, prefix_);
  std::set<uint64_t> found;
  for (const rdf::Quad& q : dataset) {
    std::string line;
    // A blank node the document does not have (a list node of the selection)
    // cannot be matched.
    if (!relabelled_line(q, node_label_, line)) continue;
    auto it = line_index_.find(line);
    if (it != line_index_.end()) found.insert(it->second);
  }
  return std::vector<uint64_t>(found.begin(), found.end());
}

Bbs2023Result<Reveal> CanonicalDocument::reveal(const std::vector<std::string>& pointers,
                                                const Session& session) const {
  Json selection = QUORV_TRY(select_json_pointers(skolemized_, pointers));
  rdf::Dataset dataset = QUORV_TRY(to_dataset(selection, session, nullptr));
  deskolemize(dataset, prefix_);
  Canonical canonical = QUORV_TRY(canonicalize(dataset));

  Reveal out;
  std::unordered_map<std::string, std::string> hmac_of;  // reveal canonical label -> HMAC label
  for (const auto& [input, label] : canonical.issued) {
    auto it = node_label_.find(input);
    if (it == node_label_.end()) {
      return fail(Kind::Derivation, "reveal statement not signed");
    }
    hmac_of[label] = it->second;
    out.label_map.emplace_back("_:" + label, it->second);
  }
  std::sort(out.label_map.begin(), out.label_map.end());
  out.lines.reserve(canonical.quads.size());
  for (const rdf::Quad& q : canonical.quads) {
    std::string line;
    relabelled_line(q, hmac_of, line);
    out.lines.push_back(std::move(line));
  }
  remove_identifiers(selection, prefix_);
  out.document = std::move(selection);
  return out;
}

Bbs2023Result<std::optional<Lines>> canonical_lines_with_label_map(
    const Json& document, const std::vector<std::pair<std::string, std::string>>& label_map,
    const Session& session) {
  Observer observer(false);
  rdf::Dataset dataset = QUORV_TRY(to_dataset(document, session, &observer));
  Canonical canonical = QUORV_TRY(canonicalize(dataset));

  // Exactly the document's labels, each once, onto distinct HMAC labels.
  std::unordered_set<std::string> labels;
  for (const auto& [input, label] : canonical.issued) labels.insert(label);
  std::unordered_map<std::string, std::string> mapped;
  std::unordered_set<std::string> targets;
  for (const auto& [from, to] : label_map) {
    if (from.size() < 3 || from.compare(0, 2, "_:") != 0 || !labels.count(from.substr(2)) ||
        !is_hmac_label(to) || !targets.insert(to).second ||
        !mapped.emplace(from.substr(2), to).second) {
      return std::optional<Lines>();
    }
  }
  if (mapped.size() != labels.size()) return std::optional<Lines>();

  Lines lines;
  lines.reserve(canonical.quads.size());
  for (const rdf::Quad& q : canonical.quads) {
    std::string line;
    relabelled_line(q, mapped, line);
    lines.push_back(std::move(line));
  }
  return std::optional<Lines>(std::move(lines));
}

}  // namespace quorv::bbs_2023
