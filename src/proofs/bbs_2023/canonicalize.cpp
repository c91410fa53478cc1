#include "proofs/bbs_2023/canonicalize.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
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
  void list_value(const Json& element) override {
    if (collect_) lists_.insert(&element);
  }
  // Keys other than the usual ones that name a node or its types.
  void identifying_key(const Json& element, const std::string& key) override {
    if (collect_ && key != "id" && key != "@id" && key != "type" && key != "@type")
      aliases_[&element].push_back(key);
  }
  const std::vector<std::string>* aliases(const Json& element) const {
    auto it = aliases_.find(&element);
    return it == aliases_.end() ? nullptr : &it->second;
  }
  bool reported(const Json& element) const { return anonymous_.count(&element) != 0; }
  bool list(const Json& element) const { return lists_.count(&element) != 0; }

 private:
  bool collect_;
  std::unordered_set<const Json*> anonymous_;
  std::unordered_set<const Json*> lists_;
  std::unordered_map<const Json*, std::vector<std::string>> aliases_;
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

bool has_blank(const rdf::Quad& q) {
  return q.subject.is_blank() || q.predicate.is_blank() || q.object.is_blank() ||
         q.graph.is_blank();
}

// Appends the quad's line with each blank node written as label_of(its label), labels
// without "_:"; false, and nothing appended, when label_of knows one not (nullopt).
template <class LabelOf>
bool append_line(std::string& out, const rdf::Quad& q, LabelOf&& label_of) {
  const rdf::Term* terms[4] = {&q.subject, &q.predicate, &q.object, &q.graph};
  rdf::TermView views[4];
  for (size_t p = 0; p < 4; ++p) {
    views[p] = *terms[p];
    if (!terms[p]->is_blank()) continue;
    const std::optional<std::string_view> label = label_of(terms[p]->value);
    if (!label) return false;
    views[p].value = *label;
  }
  rdf::nquads::append_quad(out, views[0], views[1], views[2], views[3]);
  return true;
}

// A label_of over a map of labels; `skip` leading characters of each value are left out
// (the "_:" of HMAC labels).
template <class Map>
auto label_in(const Map& labels, size_t skip = 0) {
  return [&labels, skip](const std::string& label) -> std::optional<std::string_view> {
    auto it = labels.find(label);
    if (it == labels.end()) return std::nullopt;
    return std::string_view(it->second).substr(skip);
  };
}

struct Canonical {
  // Canonical order, each statement once: its line under the canonical labels, and the
  // position in the dataset of a quad it comes from.
  std::vector<std::string> lines;
  std::vector<size_t> quads;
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
  const auto canonical_label = [&out](const std::string& label) -> std::optional<std::string_view> {
    return out.issued.at(label);  // every blank node of the input is labelled
  };
  std::vector<std::pair<std::string, size_t>> rows;
  rows.reserve(dataset.size());
  for (size_t i = 0; i < dataset.size(); ++i) {
    std::string line;
    append_line(line, dataset[i], canonical_label);
    rows.emplace_back(std::move(line), i);
  }
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  rows.erase(std::unique(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; }),
             rows.end());
  out.lines.reserve(rows.size());
  out.quads.reserve(rows.size());
  for (auto& [line, at] : rows) {
    out.lines.push_back(std::move(line));
    out.quads.push_back(at);
  }
  return out;
}

// The canonical statements of `dataset` in canonical order, each blank node written as
// label_of(its input label). A statement without one keeps its canonical line.
template <class LabelOf>
Lines relabelled_lines(Canonical& canonical, const rdf::Dataset& dataset, LabelOf&& label_of) {
  Lines out;
  out.reserve(canonical.lines.size());
  for (size_t k = 0; k < canonical.lines.size(); ++k) {
    const rdf::Quad& q = dataset[canonical.quads[k]];
    if (!has_blank(q)) {
      out.push_back(std::move(canonical.lines[k]));
      continue;
    }
    std::string line;
    append_line(line, q, label_of);
    out.push_back(std::move(line));
  }
  return out;
}

// The walk that gives anonymous nodes their identifiers, keeping the marks of
// the positions it passes: the way from the top stands on a stack, and enters
// the positions only once something below it is marked.
struct Marking {
  const Observer& observer;
  const std::string& prefix;
  uint64_t counter = 0;
  struct Step {
    std::string segment;
    size_t position = Positions::kNone;
  };
  std::vector<Step> way;
  Positions positions;

  Positions::Marks& here() {
    size_t k = way.size();
    while (k > 0 && way[k - 1].position == Positions::kNone) --k;
    size_t at = k == 0 ? Positions::kRoot : way[k - 1].position;
    for (; k < way.size(); ++k) at = way[k].position = positions.child(at, way[k].segment);
    return positions.marks(at);
  }
  void mark(const Json& value) {
    if (observer.list(value)) here().list = true;
    if (const auto* keys = observer.aliases(value)) here().aliases = *keys;
  }
};

// Adds "@id" to every object that expansion reported as an anonymous node, and
// marks the lists and aliased keys. Children first: growing an object moves
// its members, never the object.
void add_identifiers(Json& value, Marking& marking) {
  marking.mark(value);
  if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) {
      marking.way.push_back({std::to_string(i)});
      add_identifiers(value[i], marking);
      marking.way.pop_back();
    }
    return;
  }
  if (!value.is_object()) return;
  const bool anonymous = marking.observer.reported(value);
  for (auto it = value.begin(); it != value.end(); ++it) {
    marking.way.push_back({it.key()});
    add_identifiers(it.value(), marking);
    marking.way.pop_back();
  }
  if (anonymous) value["@id"] = marking.prefix + std::to_string(marking.counter++);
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
    Marking marking{observer, out.prefix_, 0, {}, {}};
    add_identifiers(out.skolemized_, marking);
    out.positions_ = std::move(marking.positions);
  }
  rdf::Dataset dataset = QUORV_TRY(to_dataset(out.skolemized_, session, nullptr));
  deskolemize(dataset, out.prefix_);
  Canonical canonical = QUORV_TRY(canonicalize(dataset));

  std::unordered_map<std::string, std::string> hmac_of;  // input label -> HMAC label
  for (const auto& [input, label] : canonical.issued) {
    std::string hmac = hmac_label(hmac_key, label);
    if (input[0] == 's') out.node_label_[input] = hmac;
    hmac_of[input] = std::move(hmac);
  }
  out.lines_ = relabelled_lines(canonical, dataset, label_in(hmac_of, 2));
  out.line_index_.reserve(out.lines_.size());
  for (size_t k = 0; k < out.lines_.size(); ++k) out.line_index_.emplace(out.lines_[k], k);
  return out;
}

size_t CanonicalDocument::list_segments(std::string_view pointer) const {
  return bbs_2023::list_segments(pointer, positions_);
}

int64_t CanonicalDocument::find(std::string_view line) const {
  auto it = line_index_.find(line);
  return it == line_index_.end() ? -1 : static_cast<int64_t>(it->second);
}

Bbs2023Result<std::vector<uint64_t>> CanonicalDocument::select(
    const std::vector<std::string>& pointers, const Session& session) const {
  if (pointers.empty()) return std::vector<uint64_t>{};
  Json selection = QUORV_TRY(select_json_pointers(skolemized_, pointers, positions_));
  rdf::Dataset dataset = QUORV_TRY(to_dataset(selection, session, nullptr));
  deskolemize(dataset, prefix_);
  std::vector<bool> found(lines_.size());
  std::string line;
  for (const rdf::Quad& q : dataset) {
    line.clear();
    // A blank node the document does not have (a list node of the selection)
    // cannot be matched.
    if (!append_line(line, q, label_in(node_label_, 2))) continue;
    auto it = line_index_.find(line);
    if (it != line_index_.end()) found[it->second] = true;
  }
  std::vector<uint64_t> out;
  for (size_t k = 0; k < found.size(); ++k)
    if (found[k]) out.push_back(k);
  return out;
}

Bbs2023Result<Reveal> CanonicalDocument::reveal(const std::vector<std::string>& pointers,
                                                const Session& session) const {
  Json selection = QUORV_TRY(select_json_pointers(skolemized_, pointers, positions_));
  rdf::Dataset dataset = QUORV_TRY(to_dataset(selection, session, nullptr));
  deskolemize(dataset, prefix_);
  Canonical canonical = QUORV_TRY(canonicalize(dataset));

  Reveal out;
  for (const auto& [input, label] : canonical.issued) {
    auto it = node_label_.find(input);
    if (it == node_label_.end()) {
      return fail(Kind::Derivation, "reveal statement not signed");
    }
    out.label_map.emplace_back("_:" + label, it->second);
  }
  std::sort(out.label_map.begin(), out.label_map.end());
  // Every label of the selection is one of the document's nodes (checked above).
  out.lines = relabelled_lines(canonical, dataset, label_in(node_label_, 2));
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

  // Input label -> canonical label -> HMAC label ("_:" left out).
  auto hmac_of = [&](const std::string& input) -> std::optional<std::string_view> {
    return std::string_view(mapped.at(canonical.issued.at(input))).substr(2);
  };
  return std::optional<Lines>(relabelled_lines(canonical, dataset, hmac_of));
}

}  // namespace quorv::bbs_2023
