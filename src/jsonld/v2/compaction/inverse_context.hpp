#pragma once
// The inverse context: the terms of an active context grouped by IRI
// mapping, container mapping and type or language, for term selection; and
// the prefix terms by IRI, for compact IRIs.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "jsonld/v2/context/active_context.hpp"

namespace quorv::jsonld_v2::compaction {

// Keys of the language and type maps, as texts.
std::string lang_key(const std::optional<std::string_view>& language,
                     const std::optional<syntax::Direction>& direction);
// Never destroyed: threads may still use them while the process exits.
inline const std::string& kNullLangKey = *new std::string("N");
std::string type_key(const context::LdTerm& type_mapping);
inline const std::string& kNoneTypeKey = *new std::string("@none");

struct InverseContainer {
  std::string any_none;  // the first term of this IRI and container
  std::optional<std::string> lang_any;
  std::unordered_map<std::string, std::string, context::TermHash, std::equal_to<>> lang;
  std::optional<std::string> type_reverse;
  std::optional<std::string> type_any;
  std::unordered_map<std::string, std::string, context::TermHash, std::equal_to<>> type;
};

struct InverseDefinition {
  std::unordered_map<std::uint8_t, InverseContainer> containers;  // by container bits
};

struct InverseContext {
  // By identifier text (its kind follows from the text) and by keyword.
  std::unordered_map<std::string, InverseDefinition, context::TermHash, std::equal_to<>> by_id;
  std::array<std::unique_ptr<InverseDefinition>, 23> by_keyword;
  // What each keyword compacts to as a key (no value in view).
  std::array<std::string, 23> keyword_keys;
  // Terms with the prefix flag, by IRI mapping text, shortest term first.
  std::unordered_map<std::string, std::vector<std::string>, context::TermHash, std::equal_to<>>
      prefixes;
  std::vector<std::size_t> prefix_lengths;  // distinct lengths of those IRIs, ascending

  // A context that changes a few terms of a large shared table: the inverse
  // of that table, below the IRIs and keywords the changes touch, which are
  // worked out again here (an entry here, even an empty one, hides the one
  // below). Building it costs the changes, not the whole table.
  std::shared_ptr<const InverseContext> below;
  std::array<bool, 23> keyword_redone{};
  // Of a shared table's inverse (one that can be below): each IRI's and
  // keyword's terms in term order, pointing into the table it keeps alive.
  std::unordered_map<std::string_view, std::vector<const std::string*>, context::TermHash,
                     std::equal_to<>>
      terms_by_id;
  std::array<std::vector<const std::string*>, 23> terms_by_keyword;
  std::shared_ptr<const context::DefinitionMap> table;

  const InverseDefinition* find(const context::LdTerm& term) const;
  // The prefix terms of `iri`, or nullptr.
  const std::vector<std::string>* prefix_terms(std::string_view iri) const;
  // Calls `f(length)` for each distinct prefix IRI length, ascending, until it returns false.
  template <class F>
  void for_each_prefix_length(F&& f) const;
};

template <class F>
void InverseContext::for_each_prefix_length(F&& f) const {
  static const std::vector<std::size_t>& none = *new std::vector<std::size_t>();  // never destroyed
  const std::vector<std::size_t>& a = prefix_lengths;
  const std::vector<std::size_t>& b = below ? below->prefix_lengths : none;
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    std::size_t next = j == b.size() || (i < a.size() && a[i] <= b[j]) ? a[i] : b[j];
    while (i < a.size() && a[i] == next) ++i;
    while (j < b.size() && b[j] == next) ++j;
    if (!f(next)) return;
  }
}

std::shared_ptr<const InverseContext> build_inverse_context(const context::ActiveContext& active);
// Built on first use and kept with the context.
const InverseContext& inverse_context(const context::ActiveContext& active);

struct Preference {
  enum class Kind : std::uint8_t { Key, Any, Reverse };
  Kind kind = Kind::Key;
  std::string_view key;  // outlives the selection
};

struct Selection {
  enum class Kind : std::uint8_t { Any, Type, Language };
  Kind kind = Kind::Any;
  std::array<Preference, 6> preferences;
  std::size_t count = 0;
  void add(Preference p) { preferences[count++] = p; }
};

// Up to 17 containers, in order.
struct ContainerList {
  std::array<std::uint8_t, 24> items;
  std::size_t count = 0;
  void add(std::initializer_list<std::uint8_t> list) {
    for (std::uint8_t c : list) items[count++] = c;
  }
};

// Terms a selection may not return (none when `refuses` is null).
struct TermFilter {
  bool (*refuses)(const void* state, const std::string& term) = nullptr;
  const void* state = nullptr;
  bool allows(const std::string& term) const { return !refuses || !refuses(state, term); }
};

// The first term found that the filter allows: containers in order, then
// preferences in order.
const std::string* select_term(const InverseDefinition& definition, const ContainerList& containers,
                               const Selection& selection, TermFilter filter = {});

}  // namespace quorv::jsonld_v2::compaction
