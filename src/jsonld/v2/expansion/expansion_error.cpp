#include "jsonld/v2/expansion/expansion_error.hpp"

namespace quorv::jsonld_v2::expansion {
namespace {

const char* value_object_text(int kind) {
  switch (static_cast<ValueObjectFailure>(kind)) {
    case ValueObjectFailure::InvalidLanguageTaggedString:
      return "Invalid language tagged string";
    case ValueObjectFailure::InvalidBaseDirection:
      return "Invalid base `@direction`";
    case ValueObjectFailure::InvalidIndexValue:
      return "Invalid `@index` value";
    case ValueObjectFailure::InvalidTypedValue:
      return "Invalid typed value";
    case ValueObjectFailure::InvalidValueObject:
      return "Invalid value object";
    case ValueObjectFailure::InvalidValueObjectValue:
      return "Invalid value object value";
    case ValueObjectFailure::InvalidLanguageTaggedValue:
      return "Invalid language tagged value";
    case ValueObjectFailure::ForbiddenVocab:
      return "Forbidden use of `@vocab`";
  }
  return "Invalid value object";
}

}  // namespace

std::string ExpansionError::display() const {
  switch (kind) {
    case Kind::InvalidContextValue:
      return "Invalid context: " + (syntax ? syntax->display() : std::string());
    case Kind::ContextProcessingFailed:
      return "Context processing failed: " + (processing ? processing->display() : std::string());
    case Kind::InvalidIndexValue:
      return "Invalid `@index` value";
    case Kind::InvalidSetOrListObject:
      return "Invalid set or list object";
    case Kind::InvalidReversePropertyMap:
      return "Invalid `@reverse` property map";
    case Kind::InvalidTypeValue:
      return "Invalid `@type` value";
    case Kind::KeyExpansionFailed:
      return "Key `" + text + "` expansion failed";
    case Kind::InvalidReversePropertyValue:
      return "Invalid `@reverse` property value";
    case Kind::InvalidLanguageMapValue:
      return "Invalid `@language` map value";
    case Kind::CollidingKeywords:
      return "Colliding keywords";
    case Kind::InvalidIdValue:
      return "Invalid `@id` value";
    case Kind::InvalidIncludedValue:
      return "Invalid `@included` value";
    case Kind::InvalidReverseValue:
      return "Invalid `@reverse` value";
    case Kind::InvalidNestedValue:
      return "Invalid `@nest` value";
    case Kind::DuplicateEntry:
      return "Duplicate key `" + text + "`";
    case Kind::LiteralExpansionFailed:
      return sub_kind == 1 ? "Forbidden use of `@vocab`" : "Invalid `@type` value";
    case Kind::ValueObjectExpansionFailed:
      return value_object_text(sub_kind);
    case Kind::ForbiddenVocabUse:
      return "Forbidden use of `@vocab`";
    case Kind::RecursionLimitExceeded:
      return "Recursion limit exceeded";
  }
  return {};
}

std::string DocumentExpansionError::display() const {
  switch (kind) {
    case Kind::Expansion:
      return "Expansion failed: " + (expansion ? expansion->display() : std::string());
    case Kind::ContextProcessing:
      return "Context processing failed: " + (processing ? processing->display() : std::string());
    case Kind::DocumentLoading:
      return loading ? loading->display() : std::string();
    case Kind::ContextLoading:
      return context_loading ? context_loading->display() : std::string();
  }
  return {};
}

}  // namespace quorv::jsonld_v2::expansion
