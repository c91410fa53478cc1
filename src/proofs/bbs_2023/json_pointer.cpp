#include "proofs/bbs_2023/json_pointer.hpp"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace quorv::bbs_2023 {

namespace {

using json::Json;
using Kind = Bbs2023Error::Kind;

constexpr const char* kCarried[] = {"id", "@id", "type", "@type"};

std::vector<std::string> segments(std::string_view pointer) {
  std::vector<std::string> out;
  std::string_view rest = pointer.substr(1);
  for (;;) {
    size_t slash = rest.find('/');
    std::string_view raw = rest.substr(0, slash);
    std::string seg;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '~' && i + 1 < raw.size() && (raw[i + 1] == '0' || raw[i + 1] == '1')) {
        seg += raw[i + 1] == '1' ? '/' : '~';
        ++i;
      } else {
        seg += raw[i];
      }
    }
    out.push_back(std::move(seg));
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  return out;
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

// An empty container shaped like the document's value, objects carrying the
// node's identifiers and types.
Json skeleton(const Json& like) {
  if (like.is_array()) return Json::array();
  Json out = Json::object();
  if (like.is_object()) {
    for (const char* key : kCarried) {
      auto it = like.find(key);
      if (it != like.end()) out[key] = *it;
    }
  }
  return out;
}

Err<Bbs2023Error> pointer_error(std::string message) {
  return fail(Kind::InvalidJsonPointer, std::move(message));
}

// The pointers' paths merged: each document position is copied once, however
// many pointers name it or lie below it. A node's children keep the order in
// which the pointers first reached them.
struct Node {
  bool whole = false;  // the value is copied as the document has it
  std::vector<std::pair<std::string, std::unique_ptr<Node>>> children;
  std::unordered_map<std::string, size_t> index;  // segment -> position in children

  Node& child(const std::string& segment) {
    auto [it, added] = index.emplace(segment, children.size());
    if (added) children.emplace_back(segment, std::make_unique<Node>());
    return *children[it->second].second;
  }
};

bool carried(const Json& selection, const std::string& key) {
  return selection.is_object() && selection.find(key) != selection.end();
}

// The selection below `node` of the document value `doc`.
Json build(const Node& node, const Json& doc) {
  if (node.whole) return doc;
  Json out = skeleton(doc);
  if (doc.is_array()) {
    for (const auto& [segment, child] : node.children) {
      const size_t i = *array_index(segment);
      while (out.size() <= i) out.push_back(nullptr);
      out[i] = build(*child, doc[i]);
    }
    return out;
  }
  for (const auto& [segment, child] : node.children) {
    // An identifier or type of the node is there already, whole.
    if (carried(out, segment)) continue;
    out[segment] = build(*child, *doc.find(segment));
  }
  return out;
}

}  // namespace

Bbs2023Result<Json> select_json_pointers(const Json& document,
                                         const std::vector<std::string>& pointers) {
  Node root;
  bool whole_document = false;  // "" seen: every member from here on is whole
  for (const std::string& pointer : pointers) {
    const Json* found = nullptr;
    std::vector<std::string> segs;
    if (pointer.empty()) {
      found = &document;
    } else if (pointer[0] == '/') {
      segs = segments(pointer);
      found = &document;
      for (const auto& s : segs) {
        found = step(*found, s);
        if (!found) break;
      }
    }
    if (!found) return pointer_error("pointer '" + pointer + "' does not resolve in document");
    if (segs.empty()) {
      whole_document = whole_document || document.is_object();
      continue;
    }
    if (document.is_array()) {
      return pointer_error(segs.size() == 1 ? "expected array container" : "expected array");
    }
    if (whole_document) continue;
    Node* at = &root;
    for (const std::string& seg : segs) {
      at = &at->child(seg);
      if (at->whole) break;
    }
    if (!at->whole) {
      at->whole = true;
      at->children.clear();
      at->index.clear();
    }
  }

  Json selection = Json::object();
  if (!document.is_object()) return selection;
  for (const char* key : {"@context", "id", "@id", "type", "@type"}) {
    auto it = document.find(key);
    if (it != document.end()) selection[key] = *it;
  }
  for (const auto& [segment, child] : root.children) {
    if (carried(selection, segment)) continue;
    selection[segment] = build(*child, *document.find(segment));
  }
  if (whole_document) {
    for (auto it = document.begin(); it != document.end(); ++it) selection[it.key()] = it.value();
  }
  return selection;
}

}  // namespace quorv::bbs_2023
