#include "proofs/bbs_2023/json_pointer.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace quorv::bbs_2023 {

namespace {

using json::Json;
using Kind = Bbs2023Error::Kind;

constexpr const char* kCarried[] = {"id", "@id", "type", "@type"};

// The pointer's unescaped segments into out[0, n), reusing the strings there; returns n.
size_t segments(std::string_view pointer, std::vector<std::string>& out) {
  size_t n = 0;
  std::string_view rest = pointer.substr(1);
  for (;;) {
    size_t slash = rest.find('/');
    std::string_view raw = rest.substr(0, slash);
    if (n == out.size()) out.emplace_back();
    std::string& seg = out[n++];
    seg.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '~' && i + 1 < raw.size() && (raw[i + 1] == '0' || raw[i + 1] == '1')) {
        seg += raw[i + 1] == '1' ? '/' : '~';
        ++i;
      } else {
        seg += raw[i];
      }
    }
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  return n;
}

// RFC 6901 array index: "0" or digits without a leading zero.
std::optional<size_t> array_index(const std::string& seg) {
  if (seg.empty() || (seg.size() > 1 && seg[0] == '0')) return std::nullopt;
  size_t v = 0;
  auto [end, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), v);
  if (ec != std::errc() || end != seg.data() + seg.size()) return std::nullopt;
  return v;
}

const Json* step(const Json& at, const std::string& seg) {
  if (at.is_object()) {
    auto it = at.find(seg);
    return it == at.end() ? nullptr : &*it;
  }
  if (at.is_array()) {
    auto i = array_index(seg);
    return i && *i < at.size() ? &at[*i] : nullptr;
  }
  return nullptr;
}

// Copies the object's members under `keys` that it has into `out`.
template <class Keys>
void carry(const Json& like, const Keys& keys, Json& out) {
  for (const auto& key : keys) {
    auto it = like.find(key);
    if (it != like.end()) out[key] = *it;
  }
}

// An empty container shaped like the document's value, objects carrying the
// node's identifiers and types, whatever keys name them (`marks`, when known).
Json skeleton(const Json& like, const Positions::Marks* marks) {
  if (like.is_array()) return Json::array();
  Json out = Json::object();
  if (like.is_object()) {
    carry(like, kCarried, out);
    if (marks) carry(like, marks->aliases, out);
  }
  return out;
}

Err<Bbs2023Error> pointer_error(std::string message) {
  return fail(Kind::InvalidJsonPointer, std::move(message));
}

// The pointers' paths merged: each document position is copied once, however
// many pointers name it or lie below it. A node's children keep the order in
// which the pointers first reached them. Nodes stand in one deque (their
// segments stay in place for the index to view), children linked in order.
class Paths {
 public:
  static constexpr size_t kNone = SIZE_MAX;
  struct Node {
    std::string segment;
    const Json* value = nullptr;  // the document's value here
    bool whole = false;           // the value is copied as the document has it
    size_t first = kNone, last = kNone, next = kNone;
  };

  Paths() { nodes_.emplace_back(); }
  static constexpr size_t root() { return 0; }
  const Node& operator[](size_t at) const { return nodes_[at]; }
  Node& operator[](size_t at) { return nodes_[at]; }

  // The child of `parent` at `segment`, added after its siblings when new.
  size_t child(size_t parent, const std::string& segment, const Json* value) {
    auto found = index_.find(Key{parent, segment});
    if (found != index_.end()) return found->second;
    const size_t at = nodes_.size();
    Node& node = nodes_.emplace_back();
    node.segment = segment;
    node.value = value;
    index_.emplace(Key{parent, node.segment}, at);
    Node& up = nodes_[parent];
    if (up.last == kNone) {
      up.first = at;
    } else {
      nodes_[up.last].next = at;
    }
    up.last = at;
    return at;
  }

  // The whole value from here: what lies below is no longer visited.
  void make_whole(size_t at) {
    nodes_[at].whole = true;
    nodes_[at].first = nodes_[at].last = kNone;
  }

 private:
  using Key = SegmentKey;
  std::deque<Node> nodes_;
  std::unordered_map<Key, size_t, SegmentKeyHash> index_;
};

// True when `out` already holds `key`: an identifier or type the selection
// carries whole (only those, and the top's "@context", can be there).
bool carried(const Json& out, const std::string& key) {
  return out.is_object() && out.find(key) != out.end();
}

// The selection below node `at` of the document value `doc`, which stands at
// `position` of `positions`.
Json build(const Paths& paths, size_t at, const Json& doc, const Positions& positions,
           size_t position) {
  const Paths::Node& node = paths[at];
  if (node.whole) return doc;
  Json out = skeleton(doc, positions.marks(position));
  if (doc.is_array()) {
    for (size_t c = node.first; c != Paths::kNone; c = paths[c].next) {
      const size_t i = *array_index(paths[c].segment);
      while (out.size() <= i) out.push_back(nullptr);
      out[i] =
          build(paths, c, *paths[c].value, positions, positions.find(position, paths[c].segment));
    }
    return out;
  }
  for (size_t c = node.first; c != Paths::kNone; c = paths[c].next) {
    // An identifier or type of the node is there already, whole.
    if (carried(out, paths[c].segment)) continue;
    out[paths[c].segment] =
        build(paths, c, *paths[c].value, positions, positions.find(position, paths[c].segment));
  }
  return out;
}

}  // namespace

size_t list_segments(std::string_view pointer, const Positions& positions) {
  if (pointer.empty() || pointer[0] != '/') return 0;
  std::vector<std::string> segs;
  const size_t n = segments(pointer, segs);
  size_t at = Positions::kRoot;
  for (size_t k = 0; k < n && at != Positions::kNone; ++k) {
    at = positions.find(at, segs[k]);
    if (at != Positions::kNone && positions.marks(at)->list) return k + 1;
  }
  return 0;
}

Bbs2023Result<Json> select_json_pointers(const Json& document,
                                         const std::vector<std::string>& pointers,
                                         const Positions& positions) {
  Paths paths;
  bool whole_document = false;  // "" seen: every member from here on is whole
  std::vector<std::string> segs;
  std::vector<const Json*> values;  // values[k]: where segment k leads
  for (const std::string& pointer : pointers) {
    const Json* found = nullptr;
    size_t n = 0;
    if (pointer.empty()) {
      found = &document;
    } else if (pointer[0] == '/') {
      n = segments(pointer, segs);
      values.resize(std::max(values.size(), n));
      found = &document;
      for (size_t k = 0; k < n; ++k) {
        found = step(*found, segs[k]);
        if (!found) break;
        values[k] = found;
      }
    }
    if (!found) return pointer_error("pointer '" + pointer + "' does not resolve in document");
    if (n == 0) {
      whole_document = whole_document || document.is_object();
      continue;
    }
    if (document.is_array()) {
      return pointer_error(n == 1 ? "expected array container" : "expected array");
    }
    if (whole_document) continue;
    size_t at = Paths::root();
    for (size_t k = 0; k < n; ++k) {
      at = paths.child(at, segs[k], values[k]);
      if (paths[at].whole) break;
    }
    if (!paths[at].whole) paths.make_whole(at);
  }

  Json selection = Json::object();
  if (!document.is_object()) return selection;
  carry(document, std::initializer_list<const char*>{"@context"}, selection);
  Json top = skeleton(document, positions.marks(Positions::kRoot));
  for (auto it = top.begin(); it != top.end(); ++it) selection[it.key()] = std::move(it.value());
  for (size_t c = paths[Paths::root()].first; c != Paths::kNone; c = paths[c].next) {
    if (carried(selection, paths[c].segment)) continue;
    selection[paths[c].segment] = build(paths, c, *paths[c].value, positions,
                                        positions.find(Positions::kRoot, paths[c].segment));
  }
  if (whole_document) {
    for (auto it = document.begin(); it != document.end(); ++it) selection[it.key()] = it.value();
  }
  return selection;
}

}  // namespace quorv::bbs_2023
