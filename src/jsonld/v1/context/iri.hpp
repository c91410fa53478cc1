#pragma once
// IRI tests and IRI expansion of the first JSON-LD engine.

#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "jsonld/v1/context/context.hpp"

namespace quorv::jsonld {

// "@" followed by one or more ASCII letters.
bool has_keyword_form(std::string_view text);
// One of the keywords of JSON-LD 1.1.
bool is_keyword(std::string_view text);
// An "@id" of the expanded form that names nothing: null, or the keyword-like
// text it came from (ProcessingOptions::keep_unnamed_ids).
inline bool is_unnamed_id(const json::Json& id) {
  if (id.is_null()) return true;
  if (!id.is_string()) return false;
  const std::string& s = id.get_ref<const std::string&>();
  return !s.empty() && s[0] == '@' && has_keyword_form(s) && !is_keyword(s);
}
// ^([A-Za-z][A-Za-z0-9+-.]*|_):[^\s]*$ with Unicode white space.
bool has_absolute_iri_form(std::string_view text);
// A valid IRI with a scheme, or "_:" followed by no white space.
bool is_absolute_iri(std::string_view text);
// Unicode White_Space.
bool is_unicode_space(char32_t c);

// `reference` resolved against `base` (RFC 3986 section 5.2). No base, a
// base without a scheme, an absolute or an invalid reference: unchanged.
std::string resolve_against_base(const std::optional<std::string>& base,
                                 std::string_view reference);
std::string resolve_against_base(std::string_view base, std::string_view reference);

// IRI expansion against an active context (no term is defined on the way).
// Non-strings come back unchanged; the result is a string or null.
json::Json expand_iri(const Context& active, const json::Json& value, bool document_relative,
                      bool vocab);
// The same for text: nullopt stands for null.
std::optional<std::string> expand_iri_text(const Context& active, std::string_view value,
                                           bool document_relative, bool vocab);

}  // namespace quorv::jsonld
