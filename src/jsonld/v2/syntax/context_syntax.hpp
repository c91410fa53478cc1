#pragma once
// Typed "@context" values: read from the syntax tree (shape checks only),
// extracted from context documents, written back to JSON.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "errors/error_code.hpp"
#include "jsonld/v2/syntax/keyword.hpp"
#include "jsonld/v2/syntax/value.hpp"
#include "util/result.hpp"

namespace quorv::jsonld_v2::syntax {

enum class Direction { Ltr, Rtl };
std::string_view direction_text(Direction d);

// Absent (nullopt), explicit null (an empty inner optional) or a value.
template <class T>
using Nullable = std::optional<std::optional<T>>;

// A keyword where the value spells one that is allowed there, else a text.
struct KeywordOrText {
  std::optional<Keyword> keyword;
  std::string text;  // the value as written, also for a keyword
};

struct ContextValue;
struct ContextDefinition;

struct ExpandedTermDefinition {
  Nullable<KeywordOrText> id;
  Nullable<KeywordOrText> type;  // keyword only for @id, @json, @none, @vocab
  std::shared_ptr<const ContextValue> context;
  std::optional<std::string> reverse;
  std::optional<std::string> index;
  Nullable<std::string> language;
  Nullable<Direction> direction;
  // Absent; null; one kind (single_container); or a list of kinds.
  Nullable<std::vector<ContainerKind>> container;
  bool single_container = false;
  std::optional<std::string> nest;  // "@nest" or a text that is no keyword
  std::optional<bool> prefix;
  std::optional<bool> propagate;
  std::optional<bool> is_protected;
};

struct TermBinding {
  enum class Kind { Null, Simple, Expanded };
  Kind kind = Kind::Null;
  std::string simple;
  std::shared_ptr<const ExpandedTermDefinition> expanded;
};

struct TypeEntry {
  std::optional<bool> is_protected;
};

struct ContextDefinition {
  Nullable<std::string> base;
  std::optional<std::string> import;
  Nullable<std::string> language;
  Nullable<Direction> direction;
  std::optional<bool> propagate;
  std::optional<bool> is_protected;
  std::optional<TypeEntry> type;
  bool version = false;
  Nullable<std::string> vocab;
  std::vector<std::pair<std::string, TermBinding>> bindings;
  std::unordered_map<std::string, std::size_t> binding_index;

  const TermBinding* binding(std::string_view key) const;
};

struct ContextEntry {
  enum class Kind { Null, IriRef, Definition };
  Kind kind = Kind::Null;
  std::string iri;
  std::shared_ptr<const ContextDefinition> definition;
};

struct ContextValue {
  bool is_list = false;
  std::vector<ContextEntry> entries;  // exactly one when not a list
};

struct ContextSyntaxError {
  enum class Kind {
    InvalidIriRef,
    Unexpected,
    InvalidDirection,
    DuplicateKey,
    InvalidTermDefinition,
    InvalidNestValue
  };
  Kind kind;
  std::string text;                         // the offending text
  syntax::Kind found = syntax::Kind::Null;  // for Unexpected
  // What the entry that failed to read stands for: one text can serve
  // several entries ("Unexpected boolean").
  jsonld::ErrorCode code = jsonld::ErrorCode::None;
  std::string display() const;
  // The form a Debug print of the variant shows.
  std::string debug() const;
};

struct ContextExtractionError {
  enum class Kind { ContextSyntax, Unexpected, NoContext, DuplicateContext };
  Kind kind;
  ContextSyntaxError syntax{ContextSyntaxError::Kind::Unexpected, {}, syntax::Kind::Null};
  syntax::Kind found = syntax::Kind::Null;
  std::string display() const;
  // The syntax error's code, else "invalid remote context".
  jsonld::ErrorCode code() const;
};

// Members of a context definition that are not read at all (not checked
// either): given a key, whether to pass it over. Applies to the definitions
// of the value itself, not to the scoped contexts inside them.
using SkippedKeys = std::function<bool(std::string_view key)>;

Result<ContextValue, ContextSyntaxError> context_from_json(const Value& value,
                                                           const SkippedKeys& skip = {});
Result<ContextValue, ContextExtractionError> extract_context(const Value& document,
                                                             const SkippedKeys& skip = {});
Value context_to_json(const ContextValue& value);
Value context_definition_to_json(const ContextDefinition& definition);

}  // namespace quorv::jsonld_v2::syntax
