/*
 * Ties each error name of the first engine to the text that users of the engine see, through an
 * array indexed by the enumerator's value. JsonLdError takes an ErrorName, looks its text up with
 * error_name() and stores the text, not the enumerator. A second, independent table lists the
 * finer "code" values that go into the details of a syntax error. Not all of those are standard
 * codes: "invalid context member", for one, has no ErrorCode and leaves the error with None.
 */
#pragma once
// The first engine's error names, spelled as the system spells them
// (misspellings included), and the "code" values of SyntaxError. Code names
// an error by its enumerator; the texts below are the only place they are
// written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorv::jsonld {

// The order is that of kTexts, whose length is written as a number and not taken from this enum. A
// new name therefore needs three changes together: the enumerator, the text at the same position
// and the array length.
enum class ErrorName : std::uint8_t {
  SyntaxError,
  // A name of its own beside SyntaxError, with its own text "jsonld.SynatxError". Merging the two
  // or correcting the spelling would change the text that callers receive.
  SynatxError,
  InvalidContext,
  ContextUrlError,
  InvalidUrl,
  DocumentLoaderError,
  CyclicalContext,
  ProcessingModeConflict,
  UnsupportedVersion,
  InvalidMapping,
  InvalidTypeValue,
  InvalidIndexMap,
  InvalidLanguageMap,
  InvalidValue,
  InvalidFastCurieMap,
  // Differs from InvalidValue in the text's case only: "jsonld.invalidValue" against
  // "jsonld.InvalidValue". A comparison of names has to respect case.
  InvalidValueLower,
  InvalidNQuad,
  InvalidCanonicalizationAlgorithm,
  UnknownInputFormat,
  NQuadsInputMustBeString,
  FormatMusBeString,
  InvalidCanonicalIdMap,
  InvalidWorkLimit,
  LoadDocumentError,
  NullRemoteDocument,
  UnknownFormat,
  SerializationError,
  CanonizeError,
  InvalidRdfTerm,
  InvalidJsonLiteral,
  InvalidRdfDirection,
  RdfcMain,
  RdfcHashNDegreeQuads,
  RdfcHashRelatedBlankNode,
  InvalidFrame,
  // The text is "Error", without the "jsonld." prefix.
  Plain,
  // The text is empty, yet JsonLdError::display() still writes the separator: an error from
  // build() with the message "x" reads "x: ".
  Unnamed,
};

namespace error_names {

// In the order of ErrorName.
inline constexpr std::array<std::string_view, 37> kTexts = {
    "jsonld.SyntaxError",
    "jsonld.SynatxError",
    "jsonld.InvalidContext",
    "jsonld.ContextUrlError",
    "jsonld.InvalidUrl",
    "jsonld.DocumentLoaderError",
    "jsonld.CyclicalContext",
    "jsonld.ProcessingModeConflict",
    "jsonld.UnsupportedVersion",
    "jsonld.InvalidMapping",
    "jsonld.InvalidTypeValue",
    "jsonld.InvalidIndexMap",
    "jsonld.InvalidLanguageMap",
    "jsonld.InvalidValue",
    "jsonld.InvalidFastCurieMap",
    "jsonld.invalidValue",
    "jsonld.InvalidNQuad",
    "jsonld.InvalidCanonicalizationAlgorithm",
    "jsonld.UnknownInputFormat",
    "jsonld.NQuadsInputMustBeString",
    "jsonld.formatMusBeString",
    "jsonld.InvalidCanonicalIdMap",
    "jsonld.InvalidWorkLimit",
    "jsonld.LoadDocumentError",
    "jsonld.NullRemoteDocument",
    "jsonld.UnknownFormat",
    "jsonld.SerializationError",
    "jsonld.CanonizeError",
    "jsonld.InvalidRdfTerm",
    "jsonld.InvalidJsonLiteral",
    "jsonld.InvalidRdfDirection",
    "jsonld.rdfc.main",
    "jsonld.rdfc.hash_n_degree_quads",
    "jsonld.rdfc.hash_related_blank_node",
    "jsonld.InvalidFrame",
    "Error",
    "",
};

// The "code" values that "jsonld.SyntaxError" carries in its details.
inline constexpr std::array<std::string_view, 45> kSyntaxErrorCodes = {
    "IRI confused with prefix",
    "colliding keywords",
    "conflicting indexes",
    "context is not an object",
    "failed merging imported context",
    "invalid @embed value",
    "invalid @graph value",
    "invalid @id value",
    "invalid @import value",
    "invalid @included value",
    "invalid @index value",
    "invalid @nest value",
    "invalid @prefix value",
    "invalid @propagate value",
    "invalid @reverse value",
    "invalid IRI mapping",
    "invalid base IRI",
    "invalid base direction",
    "invalid container mapping",
    "invalid context entry",
    "invalid context member",
    "invalid context nullification",
    "invalid context value",
    "invalid expaned_iri",
    "invalid index_key property",
    "invalid keyword alias",
    "invalid language map value",
    "invalid language mapping",
    "invalid language-tagged string",
    "invalid language-tagged value",
    "invalid local context",
    "invalid property_index property",
    "invalid remote context",
    "invalid reverse property",
    "invalid reverse property map",
    "invalid reverse property value",
    "invalid set or list object",
    "invalid term definition",
    "invalid type mapping",
    "invalid typed value",
    "invalid value object",
    "invalid value object value",
    "invalid vocab mapping",
    "keyword redefinition",
    "protected term redefinition"};

}  // namespace error_names

// For a constant name the lookup can be done at compile time; the view refers to a literal and
// does not expire.
constexpr std::string_view error_name(ErrorName name) {
  return error_names::kTexts[static_cast<std::size_t>(name)];
}

}  // namespace quorv::jsonld
