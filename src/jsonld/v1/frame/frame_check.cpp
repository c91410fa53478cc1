/*
 * Searches an expanded frame for an "@id" or "@type" that framing cannot accept and returns a copy
 * of the first one met. The walk keeps pointers into the frame on its own stack and takes the
 * newest first, so with several problems the one reported need not be the first in the document.
 */
#include "jsonld/v1/frame/frame_check.hpp"

#include <string_view>
#include <vector>

#include "jsonld/v1/context/iri.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

bool is_blank(std::string_view id) { return id.size() >= 2 && id[0] == '_' && id[1] == ':'; }

bool names_no_iri(const Json& value, bool is_type) {
  if (!value.is_string()) return false;  // wildcards, defaults, "match none"
  const std::string& text = value.get_ref<const std::string&>();
  if (is_type && text == "@json") return false;  // a JSON literal's value pattern
  // "Person" is a problem as "@type" but not as "@id"; "_:b0" is one as either.
  return is_blank(text) || (is_type && !has_absolute_iri_form(text));
}

}  // namespace

std::optional<FrameIriProblem> find_frame_iri_problem(const Json& expanded_frame) {
  // An explicit stack: frames nest as deep as the reader allows.
  std::vector<const Json*> pending{&expanded_frame};
  while (!pending.empty()) {
    const Json* v = pending.back();
    pending.pop_back();
    if (v->is_array()) {
      for (const Json& item : *v) pending.push_back(&item);
      continue;
    }
    if (!v->is_object()) continue;
    for (auto it = v->begin(); it != v->end(); ++it) {
      const std::string& key = it.key();
      if (key == "@value" || key == "@default") continue;
      if (key == "@id" || key == "@type") {
        const bool is_type = key == "@type";
        if (it->is_array()) {
          for (const Json& item : *it)
            if (names_no_iri(item, is_type)) return FrameIriProblem{key, item};
        } else if (names_no_iri(*it, is_type)) {
          return FrameIriProblem{key, *it};
        }
        // These values are checked above and not walked, so a default object inside "@type" is
        // left alone.
        continue;
      }
      pending.push_back(&*it);
    }
  }
  return std::nullopt;
}

}  // namespace quorv::jsonld
