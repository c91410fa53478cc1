/*
 * Ties each standard JSON-LD error code to its text through one array indexed by the enumerator's
 * value. Going from code to text is a plain array access that also works at compile time; going
 * back is a search of the same array. Both directions hold only while the enumerators and the
 * texts stand in the same order, so a code is added to both lists at the same position.
 */
#pragma once
// The standard JSON-LD error codes (processing, the 1.0 codes and framing),
// shared by both engines. Code names a code by its enumerator; the table
// below is the only place their texts are written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorv::jsonld {

// The values are left implicit, so they run from 0 without gaps and serve as array positions.
// Inserting a code shifts the values of those after it; code that stores the number rather than
// the text would then read another code.
enum class ErrorCode : std::uint8_t {
  // Has to stay first: its value 0 matches the empty text at the head of kTexts, and it is the
  // value a JsonLdError starts with.
  None,  // a failure the standard gives no code
  CollidingKeywords,
  ConflictingIndexes,
  ContextOverflow,
  CyclicIriMapping,
  InvalidIdValue,
  InvalidImportValue,
  InvalidIncludedValue,
  InvalidIndexValue,
  InvalidNestValue,
  InvalidPrefixValue,
  InvalidPropagateValue,
  InvalidProtectedValue,
  InvalidReverseValue,
  InvalidVersionValue,
  InvalidBaseDirection,
  InvalidBaseIri,
  InvalidContainerMapping,
  InvalidContextEntry,
  InvalidContextNullification,
  InvalidDefaultLanguage,
  InvalidIriMapping,
  InvalidJsonLiteral,
  InvalidKeywordAlias,
  InvalidLanguageMapValue,
  InvalidLanguageMapping,
  InvalidLanguageTaggedString,
  InvalidLanguageTaggedValue,
  InvalidLocalContext,
  InvalidRemoteContext,
  InvalidReverseProperty,
  InvalidReversePropertyMap,
  InvalidReversePropertyValue,
  InvalidScopedContext,
  InvalidScriptElement,
  InvalidSetOrListObject,
  InvalidTermDefinition,
  InvalidTypeMapping,
  InvalidTypeValue,
  InvalidTypedValue,
  InvalidValueObject,
  InvalidValueObjectValue,
  InvalidVocabMapping,
  IriConfusedWithPrefix,
  KeywordRedefinition,
  LoadingDocumentFailed,
  LoadingRemoteContextFailed,
  MultipleContextLinkHeaders,
  ProcessingModeConflict,
  ProtectedTermRedefinition,
  // Codes of JSON-LD 1.0.
  CompactionToListOfLists,
  ListOfLists,
  RecursiveContextInclusion,
  // Framing.
  InvalidFrame,
  InvalidEmbedValue,
  // Not a code but the number of enumerators before it, which sizes kTexts. It must stay last and
  // must not be passed to error_code_text, as its position is one past the end of the table.
  Count_,
};

namespace error_codes {

// In the order of ErrorCode.
inline constexpr std::array<std::string_view, static_cast<std::size_t>(ErrorCode::Count_)> kTexts =
    {
        "",
        "colliding keywords",
        "conflicting indexes",
        "context overflow",
        "cyclic IRI mapping",
        "invalid @id value",
        "invalid @import value",
        "invalid @included value",
        "invalid @index value",
        "invalid @nest value",
        "invalid @prefix value",
        "invalid @propagate value",
        "invalid @protected value",
        "invalid @reverse value",
        "invalid @version value",
        "invalid base direction",
        "invalid base IRI",
        "invalid container mapping",
        "invalid context entry",
        "invalid context nullification",
        "invalid default language",
        "invalid IRI mapping",
        "invalid JSON literal",
        "invalid keyword alias",
        "invalid language map value",
        "invalid language mapping",
        "invalid language-tagged string",
        "invalid language-tagged value",
        "invalid local context",
        "invalid remote context",
        "invalid reverse property",
        "invalid reverse property map",
        "invalid reverse property value",
        "invalid scoped context",
        "invalid script element",
        "invalid set or list object",
        "invalid term definition",
        "invalid type mapping",
        "invalid type value",
        "invalid typed value",
        "invalid value object",
        "invalid value object value",
        "invalid vocab mapping",
        "IRI confused with prefix",
        "keyword redefinition",
        "loading document failed",
        "loading remote context failed",
        "multiple context link headers",
        "processing mode conflict",
        "protected term redefinition",
        "compaction to list of lists",
        "list of lists",
        "recursive context inclusion",
        "invalid frame",
        "invalid @embed value",
};

// An enumerator added without a text leaves the last array element empty, which stops the build
// here; a surplus text does not fit the array and fails too. Two texts in swapped places are not
// noticed by either check.
static_assert(!kTexts.back().empty(), "one text per code");

}  // namespace error_codes

// The view refers to a string literal and stays valid for the life of the program. None gives "".
constexpr std::string_view error_code_text(ErrorCode code) {
  return error_codes::kTexts[static_cast<std::size_t>(code)];
}

// The code whose text is `text`: the first engine's details name their
// code by this text.
std::optional<ErrorCode> error_code_from_text(std::string_view text);

}  // namespace quorv::jsonld
