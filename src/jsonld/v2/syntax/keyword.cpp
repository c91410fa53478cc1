/*
 * Maps keywords and container kinds to and from their texts, decides which container kinds may be
 * combined, and tests and splits compact IRIs. Enum values double as indexes into the text tables,
 * so each table must keep the order of its enum. Container kinds also serve as bit positions:
 * Container::from_kinds gathers them into a mask that has to match an entry of kAllowed, and
 * Container::kinds unpacks that mask again. The string views handed out point at static text or
 * into the caller's own text.
 */
#include "jsonld/v2/syntax/keyword.hpp"

#include <array>

#include "util/bcp47.hpp"

namespace quorv::jsonld_v2::syntax {
namespace {

constexpr std::array<std::string_view, 23> kKeywordTexts = {
    "@base",   "@container", "@context", "@direction", "@graph",     "@id",
    "@import", "@included",  "@index",   "@json",      "@language",  "@list",
    "@nest",   "@none",      "@prefix",  "@propagate", "@protected", "@reverse",
    "@set",    "@type",      "@value",   "@version",   "@vocab"};

constexpr std::array<std::string_view, 7> kContainerTexts = {
    "@graph", "@id", "@index", "@language", "@list", "@set", "@type"};

// Set is enumerator 5, so its bit is 1 << 5 = 32. Seven kinds fit in eight bits; more than eight
// would need a wider mask type.
constexpr std::uint8_t bit(ContainerKind k) {
  return static_cast<std::uint8_t>(1u << static_cast<int>(k));
}

constexpr std::uint8_t G = bit(ContainerKind::Graph), I = bit(ContainerKind::Id),
                       X = bit(ContainerKind::Index), L = bit(ContainerKind::Language),
                       Li = bit(ContainerKind::List), S = bit(ContainerKind::Set),
                       T = bit(ContainerKind::Type);

// Each non-empty part of a listed mask is listed too: G | I | S comes with G | I, G | S and I | S.
// from_kinds depends on this, since it tests the mask after every kind it adds.
constexpr std::array<std::uint8_t, 17> kAllowed = {
    0, G, I, X, L, Li, S, T, G | S, G | I, G | X, I | S, X | S, L | S, T | S, G | I | S, G | X | S};

bool allowed(std::uint8_t bits) {
  for (auto a : kAllowed)
    if (a == bits) return true;
  return false;
}

}  // namespace

std::optional<Keyword> keyword_from_str(std::string_view text) {
  // "@id" is the shortest keyword (3) and "@container" among the longest (10); a keyword outside
  // these bounds would never be found.
  if (text.size() < 3 || text.size() > 10 || text[0] != '@') return std::nullopt;
  for (std::size_t i = 0; i < kKeywordTexts.size(); ++i)
    if (kKeywordTexts[i] == text) return static_cast<Keyword>(i);
  return std::nullopt;
}

std::string_view keyword_text(Keyword keyword) {
  return kKeywordTexts[static_cast<std::size_t>(keyword)];
}

bool is_keyword_like(std::string_view text) {
  if (text.size() < 2 || text[0] != '@') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

std::optional<ContainerKind> container_kind_from_text(std::string_view text) {
  for (std::size_t i = 0; i < kContainerTexts.size(); ++i)
    if (kContainerTexts[i] == text) return static_cast<ContainerKind>(i);
  return std::nullopt;
}

std::string_view container_kind_text(ContainerKind kind) {
  return kContainerTexts[static_cast<std::size_t>(kind)];
}

std::optional<Container> Container::from_kinds(const std::vector<ContainerKind>& kinds) {
  std::uint8_t bits = 0;
  for (ContainerKind k : kinds) {
    // A repeated kind sets the same bit again, so duplicates are accepted and the order of the
    // input does not matter.
    bits |= bit(k);
    if (!allowed(bits)) return std::nullopt;
  }
  return Container(bits);
}

std::vector<ContainerKind> Container::kinds() const {
  std::vector<ContainerKind> out;
  for (ContainerKind k :
       {ContainerKind::Graph, ContainerKind::Id, ContainerKind::Index, ContainerKind::Language,
        ContainerKind::List, ContainerKind::Type, ContainerKind::Set})
    if (contains(k)) out.push_back(k);
  return out;
}

bool is_compact_iri(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (text.substr(0, colon) == "_") return false;
  if (text.substr(colon + 1, 2) == "//") return false;
  // Read as unsigned, so bytes of 0x80 and above are not taken for negative values below 0x20.
  for (unsigned char c : text) {
    if (c <= 0x20 || c == '"' || c == '`' || c == '<' || c == '>' || c == '\\' || c == '^' ||
        c == '{' || c == '|' || c == '}')
      return false;
  }
  return true;
}

std::string_view compact_iri_prefix(std::string_view compact_iri) {
  return compact_iri.substr(0, compact_iri.find(':'));
}

std::string_view compact_iri_suffix(std::string_view compact_iri) {
  // Without a colon, find gives npos and npos + 1 wraps to 0, so the whole text is returned, as
  // compact_iri_prefix does too.
  return compact_iri.substr(compact_iri.find(':') + 1);
}

LenientLangTag lenient_lang_tag_new(std::string text) {
  // Checked before the text is moved into the result.
  bool ok = bcp47::is_well_formed(text);
  return LenientLangTag{std::move(text), ok};
}

}  // namespace quorv::jsonld_v2::syntax
