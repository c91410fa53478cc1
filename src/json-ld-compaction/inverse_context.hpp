#pragma once
// The inverse context: the terms of an active context grouped by IRI
// mapping, container mapping and type or language, for term selection; and
// the prefix terms by IRI, for compact IRIs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json-ld-context-processing/active_context.hpp"

namespace quorv::jsonld_v2::compaction {

// Keys of the language and type maps, as texts.
std::string lang_key(const std::optional<std::string_view>& language,
                     const std::optional<syntax::Direction>& direction);
inline const std::string kNullLangKey = "N";
std::string type_key(const context::LdTerm& type_mapping);
inline const std::string kNoneTypeKey = "@none";
// Key of an IRI mapping in the inverse context.
std::string term_key(const context::LdTerm& term);

struct InverseContainer {
  std::string any_none;  // the first term of this IRI and container
  std::optional<std::string> lang_any;
  std::unordered_map<std::string, std::string> lang;
  std::optional<std::string> type_reverse;
  std::optional<std::string> type_any;
  std::unordered_map<std::string, std::string> type;
};

struct InverseDefinition {
  std::unordered_map<std::uint8_t, InverseContainer> containers;  // by container bits
};

struct InverseContext {
  std::unordered_map<std::string, InverseDefinition> by_iri;
  // Terms with the prefix flag, by IRI mapping text, shortest term first.
  std::unordered_map<std::string, std::vector<std::string>> prefixes;
  std::vector<std::size_t> prefix_lengths;  // distinct lengths of those IRIs, ascending
};

std::shared_ptr<const InverseContext> build_inverse_context(const context::ActiveContext& active);
// Built on first use and kept with the context.
const InverseContext& inverse_context(const context::ActiveContext& active);

struct Preference {
  enum class Kind : std::uint8_t { Key, Any, Reverse };
  Kind kind = Kind::Key;
  std::string key;
};

struct Selection {
  enum class Kind : std::uint8_t { Any, Type, Language };
  Kind kind = Kind::Any;
  std::vector<Preference> preferences;
};

// The first term found: containers in order, then preferences in order.
const std::string* select_term(const InverseDefinition& definition,
                               const std::vector<std::uint8_t>& containers,
                               const Selection& selection);

}  // namespace quorv::jsonld_v2::compaction
