#pragma once
// Errors of element, node and document expansion, with their texts.

#include <optional>
#include <string>

#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/map_loader.hpp"
#include "jsonld/v2/syntax/context_syntax.hpp"

namespace quorv::jsonld_v2::expansion {

struct ExpansionError {
  enum class Kind {
    InvalidContextValue,
    ContextProcessingFailed,
    InvalidIndexValue,
    InvalidSetOrListObject,
    InvalidReversePropertyMap,
    InvalidTypeValue,
    KeyExpansionFailed,
    InvalidReversePropertyValue,
    InvalidLanguageMapValue,
    CollidingKeywords,
    InvalidIdValue,
    InvalidIncludedValue,
    InvalidReverseValue,
    InvalidNestedValue,
    DuplicateEntry,
    LiteralExpansionFailed,
    ValueObjectExpansionFailed,
    ForbiddenVocabUse,
    // Nesting deeper than the engine follows.
    RecursionLimitExceeded,
  };
  Kind kind;
  std::string text;  // the key of KeyExpansionFailed and DuplicateEntry
  int sub_kind = 0;  // of LiteralExpansionFailed and ValueObjectExpansionFailed
  std::optional<syntax::ContextSyntaxError> syntax{};
  std::optional<context::ContextProcessingError> processing{};
  std::string display() const;
  jsonld::ErrorCode code() const;
};

// The failure kinds of value-object expansion, in their numbering.
enum class ValueObjectFailure {
  InvalidLanguageTaggedString,
  InvalidBaseDirection,
  InvalidIndexValue,
  InvalidTypedValue,
  InvalidValueObject,
  InvalidValueObjectValue,
  InvalidLanguageTaggedValue,
  ForbiddenVocab,
};

struct DocumentExpansionError {
  enum class Kind { Expansion, ContextProcessing, DocumentLoading, ContextLoading };
  Kind kind;
  std::optional<ExpansionError> expansion{};
  std::optional<context::ContextProcessingError> processing{};
  std::optional<core::DocumentLoadError> loading{};
  std::optional<core::ContextLoadError> context_loading{};
  std::string display() const;
  jsonld::ErrorCode code() const;
};

}  // namespace quorv::jsonld_v2::expansion
