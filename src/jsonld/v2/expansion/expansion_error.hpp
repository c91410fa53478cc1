#pragma once
// Errors of element, node and document expansion, with their texts.

#include <memory>
#include <optional>
#include <string>

#include "jsonld/v2/context/active_context.hpp"
#include "jsonld/v2/core/map_loader.hpp"
#include "jsonld/v2/syntax/context_syntax.hpp"

namespace quorv::jsonld_v2::expansion {

// An optional detail kept on the heap: the error travels up every frame of a
// deep expansion inside each Result, so it must stay small.
template <class T>
class BoxedDetail {
 public:
  BoxedDetail() = default;
  BoxedDetail& operator=(T&& value) {
    value_ = std::make_shared<const T>(std::move(value));
    return *this;
  }
  BoxedDetail& operator=(const T& value) {
    value_ = std::make_shared<const T>(value);
    return *this;
  }
  explicit operator bool() const { return value_ != nullptr; }
  bool has_value() const { return value_ != nullptr; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }

 private:
  std::shared_ptr<const T> value_;
};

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
  BoxedDetail<syntax::ContextSyntaxError> syntax{};
  BoxedDetail<context::ContextProcessingError> processing{};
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
