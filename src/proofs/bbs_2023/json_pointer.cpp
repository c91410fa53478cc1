#include "proofs/bbs_2023/json_pointer.hpp"

#include <charconv>
#include <optional>
#include <string_view>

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

}  // namespace

Bbs2023Result<Json> select_json_pointers(const Json& document,
                                         const std::vector<std::string>& pointers) {
  Json selection = Json::object();
  if (document.is_object()) {
    for (const char* key : {"@context", "id", "@id", "type", "@type"}) {
      auto it = document.find(key);
      if (it != document.end()) selection[key] = *it;
    }
  }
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
      if (found->is_object()) {
        for (auto it = found->begin(); it != found->end(); ++it) selection[it.key()] = it.value();
      }
      continue;
    }

    Json* cursor = &selection;
    const Json* doc = &document;
    for (size_t k = 0; k < segs.size(); ++k) {
      const std::string& seg = segs[k];
      const Json& next_doc = *step(*doc, seg);
      const bool last = k + 1 == segs.size();
      if (doc->is_array()) {
        if (!cursor->is_array())
          return pointer_error(last ? "expected array container" : "expected array");
        const size_t index = *array_index(seg);
        while (cursor->size() <= index) cursor->push_back(nullptr);
        Json& slot = (*cursor)[index];
        if (last) {
          slot = next_doc;
        } else if (slot.is_null()) {
          slot = skeleton(next_doc);
        }
        cursor = &slot;
      } else {
        if (!cursor->is_object()) {
          return pointer_error(last ? "expected object container" : "expected object");
        }
        auto it = cursor->find(seg);
        if (last) {
          (*cursor)[seg] = next_doc;
        } else if (it == cursor->end()) {
          (*cursor)[seg] = skeleton(next_doc);
        }
        cursor = &(*cursor)[seg];
      }
      doc = &next_doc;
    }
  }
  return selection;
}

}  // namespace quorv::bbs_2023
