/*
 * Classifies text as keyword, keyword look-alike or absolute IRI, and expands text against an
 * active context that it only reads. Expansion settles keyword-like text first, then asks the term
 * lookup, and only when that decides nothing goes on to compact IRIs, absolute forms, the
 * vocabulary and the base. That order matters, since the first step that matches fixes the result.
 * An absent optional means null throughout, which differs from text returned unchanged.
 */
#include "jsonld/v1/context/iri.hpp"

#include <array>
#include <vector>

#include "jsonld/v1/context/iri_expansion.hpp"
#include "util/iri.hpp"
#include "util/utf8.hpp"

namespace quorv::jsonld {
namespace {

bool is_ascii_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

bool has_space_from(std::string_view s, std::size_t pos) {
  while (pos < s.size()) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the ASCII test below.
    auto uc = static_cast<unsigned char>(s[pos]);
    if (uc < 0x80) {
      if (is_unicode_space(uc)) return true;
      ++pos;
      continue;
    }
    // This branch has no increment of its own: the loop relies on decode moving pos past the
    // sequence it reads.
    if (is_unicode_space(utf8::decode(s, pos))) return true;
  }
  return false;
}

// Strips a fragment from a base: resolution ignores the base's fragment.
std::string_view without_fragment(std::string_view base) {
  std::size_t hash = base.find('#');
  return hash == std::string_view::npos ? base : base.substr(0, hash);
}

}  // namespace

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool has_keyword_form(std::string_view text) {
  // A lone "@" fails here and "@foo1" fails in the loop, so neither counts as keyword-like and
  // both expand as ordinary text.
  if (text.size() < 2 || text[0] != '@') return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!is_ascii_alpha(text[i])) return false;
  return true;
}

bool is_keyword(std::string_view text) {
  static constexpr std::array<std::string_view, 29> kKeywords = {
      "@base",     "@container", "@context",   "@default",   "@direction",  "@embed",
      "@explicit", "@graph",     "@id",        "@import",    "@included",   "@index",
      "@json",     "@language",  "@list",      "@nest",      "@none",       "@omitDefault",
      "@prefix",   "@preserve",  "@propagate", "@protected", "@requireAll", "@reverse",
      "@set",      "@type",      "@value",     "@version",   "@vocab"};
  if (text.size() < 3 || text[0] != '@') return false;
  for (std::string_view k : kKeywords)
    if (k == text) return true;
  return false;
}

bool has_absolute_iri_form(std::string_view text) {
  std::size_t colon = text.find(':');
  // Refusing a leading colon also keeps head non-empty for the head[0] read below.
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view head = text.substr(0, colon);
  if (head != "_") {
    if (!is_ascii_alpha(head[0])) return false;
    for (char c : head.substr(1))
      // "+-." in the pattern is a range: "+", ",", "-" and ".".
      if (!is_ascii_alpha(c) && !is_ascii_digit(c) && !(c >= '+' && c <= '.')) return false;
  }
  return !has_space_from(text, colon + 1);
}

bool is_absolute_iri(std::string_view text) {
  if (text.empty()) return false;
  if (iri::is_valid_iri(text)) return true;
  // A blank node identifier has no valid scheme, so it needs its own test; "_:" with nothing after
  // it passes.
  if (text.substr(0, 2) != "_:") return false;
  return !has_space_from(text, 2);
}

std::string resolve_against_base(std::string_view base, std::string_view reference) {
  // Blank node identifiers count as absolute here, so they are never resolved against the base.
  if (is_absolute_iri(reference)) return std::string(reference);
  // A base with a scheme is one even where it is no well-formed IRI: what
  // resolves against it is left out of the statements, as it is.
  if (!iri::has_scheme(base)) return std::string(reference);
  if (!iri::is_valid_iri_reference(reference)) return std::string(reference);
  return iri::resolve(without_fragment(base), reference);
}

std::string resolve_against_base(const std::optional<std::string>& base,
                                 std::string_view reference) {
  if (!base) return std::string(reference);
  return resolve_against_base(std::string_view(*base), reference);
}

std::optional<std::string> expand_iri_text(const Context& active, std::string_view value,
                                           bool document_relative, bool vocab) {
  // Runs before the term lookup: "@type" gives itself and "@foo" gives null, whatever terms the
  // context holds.
  if (!value.empty() && value[0] == '@') {
    if (is_keyword(value)) return std::string(value);
    if (has_keyword_form(value)) return std::nullopt;
  }
  std::optional<std::string> out;
  // The return value says whether the lookup decided; out may still be empty then, for a term
  // mapped to null.
  if (lookup_term_iri(active, value, vocab, out)) return out;
  return expand_iri_tail(active, value, document_relative, vocab);
}

bool lookup_term_iri(const Context& active, std::string_view value, bool vocab,
                     std::optional<std::string>& out) {
  const TermPtr* entry = active.mappings.find(value);
  if (!entry) return false;
  const TermDefinition* def = entry->get();
  // A term can be present with a null definition. It expands to null with vocab, and is passed
  // over without it.
  if (!def) {
    if (!vocab) return false;
    out.reset();
    return true;
  }
  const std::string* id = def->id_string();
  // Keyword aliases apply even without vocab, so a term mapped to "@id" works in document-relative
  // positions too.
  if (id && is_keyword(*id)) {
    out = *id;
    return true;
  }
  if (!vocab) return false;
  if (id) {
    out = *id;
    return true;
  }
  // An id holding JSON null decides the result as null, while an absent id leaves the later steps
  // to run.
  if (def->id && def->id->is_null()) {
    out.reset();
    return true;
  }
  return false;
}

std::optional<std::string> expand_iri_tail(const Context& active, std::string_view value,
                                           bool document_relative, bool vocab) {
  std::size_t colon = value.find(':');
  if (colon != std::string_view::npos && colon > 0) {
    std::string_view prefix = value.substr(0, colon);
    std::string_view suffix = value.substr(colon + 1);
    // Tested before the prefix lookup, so a term named like a scheme cannot rewrite text whose
    // first colon is followed by "//".
    if (prefix == "_" || suffix.substr(0, 2) == "//") return std::string(value);
    if (const TermDefinition* def = active.mappings.get(prefix)) {
      const std::string* id = def->id_string();
      // Only a term flagged as prefix is used. With "ex" mapped to "urn:v:", "ex:a:b" splits at
      // the first colon and gives "urn:v:a:b".
      if (id && def->prefix) {
        std::string out = *id;
        out.append(suffix);
        return out;
      }
    }
    if (has_absolute_iri_form(value)) return std::string(value);
  }
  // Plain concatenation, with no path resolution, and it wins over the base when both flags are
  // set. A relative "@vocab" therefore extends the previous one: "a/" over "urn:v:" gives
  // "urn:v:a/".
  if (vocab) {
    if (const std::string* v = active.vocab_string()) {
      std::string out = *v;
      out.append(value);
      return out;
    }
  }
  if (document_relative) {
    if (!active.base || active.base->empty()) return std::string(value);
    return resolve_against_base(std::string_view(*active.base), value);
  }
  return std::string(value);
}

json::Json expand_iri(const Context& active, const json::Json& value, bool document_relative,
                      bool vocab) {
  if (!value.is_string()) return value;
  std::optional<std::string> out =
      expand_iri_text(active, value.get_ref<const std::string&>(), document_relative, vocab);
  if (!out) return nullptr;
  return json::Json(std::move(*out));
}

}  // namespace quorv::jsonld
