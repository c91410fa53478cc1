#pragma once
// The fixed vocabulary: keywords, container kinds and their allowed
// combinations, compact IRIs and lenient language tags.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::jsonld_v2::syntax {

// Alphabetical order of the keyword texts.
enum class Keyword : std::uint8_t {
  Base,
  Container,
  Context,
  Direction,
  Graph,
  Id,
  Import,
  Included,
  Index,
  Json,
  Language,
  List,
  Nest,
  None,
  Prefix,
  Propagate,
  Protected,
  Reverse,
  Set,
  Type,
  Value,
  Version,
  Vocab,
};

std::optional<Keyword> keyword_from_str(std::string_view text);
std::string_view keyword_text(Keyword keyword);
// "@" followed by one or more ASCII letters.
bool is_keyword_like(std::string_view text);

enum class ContainerKind : std::uint8_t { Graph, Id, Index, Language, List, Set, Type };

std::optional<ContainerKind> container_kind_from_text(std::string_view text);
std::string_view container_kind_text(ContainerKind kind);

// The empty container and the sixteen allowed combinations, held as a bit
// set of kinds.
class Container {
 public:
  Container() = default;
  // nullopt when the kinds form no allowed combination.
  static std::optional<Container> from_kinds(const std::vector<ContainerKind>& kinds);
  bool contains(ContainerKind kind) const { return (bits_ >> static_cast<int>(kind)) & 1u; }
  bool empty() const { return bits_ == 0; }
  // In the fixed order ("@type" before "@set").
  std::vector<ContainerKind> kinds() const;
  bool operator==(const Container& other) const { return bits_ == other.bits_; }
  std::uint8_t bits() const { return bits_; }

 private:
  explicit Container(std::uint8_t bits) : bits_(bits) {}
  std::uint8_t bits_ = 0;
};

// A text with a prefix before its first ":" that is neither empty nor "_",
// no "//" after the colon and none of the characters IRIs never hold.
bool is_compact_iri(std::string_view text);
std::string_view compact_iri_prefix(std::string_view compact_iri);
std::string_view compact_iri_suffix(std::string_view compact_iri);

// A language tag kept as written; `well_formed` reports the RFC 5646 check.
struct LenientLangTag {
  std::string text;
  bool well_formed = true;
};
LenientLangTag lenient_lang_tag_new(std::string text);

}  // namespace quorv::jsonld_v2::syntax
