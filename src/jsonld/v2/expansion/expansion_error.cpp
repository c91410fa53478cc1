/*
 * Turns expansion errors into a message and a JSON-LD error code. Constant tables hold both for
 * each failure, and row() picks the entry by kind, or by sub_kind for literal and value-object
 * failures. display() completes that text with a key or a boxed detail, while code() lets the
 * detail of a context error decide. The document-level error does the same one layer up,
 * forwarding to the detail that its kind selects.
 */
#include "jsonld/v2/expansion/expansion_error.hpp"

#include <iterator>

namespace quorv::jsonld_v2::expansion {
namespace {

using C = jsonld::ErrorCode;

struct Row {
  std::string_view text;
  C code;
};

// The texts and codes of ExpansionError, in the order of its kinds; the
// first two and the keyed ones are completed by display().
constexpr Row kExpansionRows[] = {
    {"Invalid context: ", C::InvalidLocalContext},
    {"Context processing failed: ", C::None},
    {"Invalid `@index` value", C::InvalidIndexValue},
    {"Invalid set or list object", C::InvalidSetOrListObject},
    {"Invalid `@reverse` property map", C::InvalidReversePropertyMap},
    {"Invalid `@type` value", C::InvalidTypeValue},
    {"Key `", C::None},  // the caller asked to refuse what does not expand
    {"Invalid `@reverse` property value", C::InvalidReversePropertyValue},
    {"Invalid `@language` map value", C::InvalidLanguageMapValue},
    {"Colliding keywords", C::CollidingKeywords},
    {"Invalid `@id` value", C::InvalidIdValue},
    {"Invalid `@included` value", C::InvalidIncludedValue},
    {"Invalid `@reverse` value", C::InvalidReverseValue},
    {"Invalid `@nest` value", C::InvalidNestValue},
    {"Duplicate key `", C::None},
    {"", C::None},                           // by sub_kind: the literal rows below
    {"", C::None},                           // by sub_kind: the value-object rows below
    {"Forbidden use of `@vocab`", C::None},  // the caller's policy
    {"Recursion limit exceeded", C::None},
};
// Only the number of rows is checked: two swapped rows would still compile and give both kinds the
// wrong text. Keep rows and enumerators in step, and keep RecursionLimitExceeded last, since the
// count is taken from it.
static_assert(std::size(kExpansionRows) ==
              static_cast<std::size_t>(ExpansionError::Kind::RecursionLimitExceeded) + 1);

// LiteralExpansionFailed by its sub_kind.
constexpr Row kLiteralRows[] = {
    {"Invalid `@type` value", C::InvalidTypeValue},
    {"Forbidden use of `@vocab`", C::None},
};

// ValueObjectExpansionFailed, in the order of ValueObjectFailure.
constexpr Row kValueObjectRows[] = {
    {"Invalid language tagged string", C::InvalidLanguageTaggedString},
    {"Invalid base `@direction`", C::InvalidBaseDirection},
    {"Invalid `@index` value", C::InvalidIndexValue},
    {"Invalid typed value", C::InvalidTypedValue},
    {"Invalid value object", C::InvalidValueObject},
    {"Invalid value object value", C::InvalidValueObjectValue},
    {"Invalid language tagged value", C::InvalidLanguageTaggedValue},
    {"Forbidden use of `@vocab`", C::None},
};
// ForbiddenVocab must likewise stay the last enumerator for this count to cover them all.
static_assert(std::size(kValueObjectRows) ==
              static_cast<std::size_t>(ValueObjectFailure::ForbiddenVocab) + 1);

const Row& row(const ExpansionError& e) {
  using K = ExpansionError::Kind;
  // A sub_kind of 1 means the `@vocab` refusal; any other number reads as an invalid `@type`, so
  // the index stays within the two rows.
  if (e.kind == K::LiteralExpansionFailed) return kLiteralRows[e.sub_kind == 1 ? 1 : 0];
  if (e.kind == K::ValueObjectExpansionFailed) {
    // A negative sub_kind wraps to a huge index, so the single upper bound check catches it too.
    // Numbers out of range, such as 8 or -1, fall back to row 4, "Invalid value object".
    auto i = static_cast<std::size_t>(e.sub_kind);
    return i < std::size(kValueObjectRows) ? kValueObjectRows[i] : kValueObjectRows[4];
  }
  return kExpansionRows[static_cast<std::size_t>(e.kind)];
}

}  // namespace

std::string ExpansionError::display() const {
  // Starts from the row's text, which may be only an opening. For DuplicateEntry with text "name"
  // the result is "Duplicate key `name`". A context error without its detail keeps just the
  // prefix.
  std::string out(row(*this).text);
  switch (kind) {
    case Kind::InvalidContextValue:
      return out + (syntax ? syntax->display() : std::string());
    case Kind::ContextProcessingFailed:
      return out + (processing ? processing->display() : std::string());
    case Kind::KeyExpansionFailed:
      return out + text + "` expansion failed";
    case Kind::DuplicateEntry:
      return out + text + "`";
    default:
      return out;
  }
}

jsonld::ErrorCode ExpansionError::code() const {
  // A syntax detail with a code of its own wins; otherwise the row supplies InvalidLocalContext.
  if (kind == Kind::InvalidContextValue && syntax && syntax->code != C::None) return syntax->code;
  if (kind == Kind::ContextProcessingFailed) return processing ? processing->code() : C::None;
  return row(*this).code;
}

std::string DocumentExpansionError::display() const {
  switch (kind) {
    case Kind::Expansion:
      // Prefixes add up through the layers: a nested RecursionLimitExceeded reads "Expansion
      // failed: Recursion limit exceeded" here.
      return "Expansion failed: " + (expansion ? expansion->display() : std::string());
    case Kind::ContextProcessing:
      return "Context processing failed: " + (processing ? processing->display() : std::string());
    case Kind::DocumentLoading:
      return loading ? loading->display() : std::string();
    case Kind::ContextLoading:
      return context_loading ? context_loading->display() : std::string();
  }
  // Reached only when kind holds a number outside the enumerators.
  return {};
}

jsonld::ErrorCode DocumentExpansionError::code() const {
  switch (kind) {
    case Kind::Expansion:
      return expansion ? expansion->code() : C::None;
    case Kind::ContextProcessing:
      return processing ? processing->code() : C::None;
    case Kind::DocumentLoading:
      // Fixed whatever the loading detail says; context loading below asks its detail first.
      return C::LoadingDocumentFailed;
    case Kind::ContextLoading:
      return context_loading ? context_loading->code() : C::LoadingRemoteContextFailed;
  }
  return C::None;
}

}  // namespace quorv::jsonld_v2::expansion
