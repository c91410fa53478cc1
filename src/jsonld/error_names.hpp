/*
 * Holds the strings that identify errors, so a tidied spelling would be a different error. The
 * groups follow how an error is built, which decides whether its name or its message is displayed
 * first; a new name belongs in the group that matches its construction. The code list is in byte
 * order, capitals and "@" before small letters, and its size is written out: a 46th entry does not
 * compile until 45 is raised, and raising it alone leaves an empty view at the end.
 */
#pragma once
// The "jsonld." names of the first engine's errors, spelled as the system
// spells them (misspellings included), and the "code" values of SyntaxError.

#include <array>
#include <string_view>

namespace quorv::jsonld::error_names {

// Built directly: the message is displayed first.
inline constexpr std::string_view kSyntaxError = "jsonld.SyntaxError";
// Differs from kSyntaxError by two swapped letters, in the constant as in the text, so the two are
// easily confused; code that tests for one does not match the other.
inline constexpr std::string_view kSynatxError = "jsonld.SynatxError";  // the nested-property check
inline constexpr std::string_view kInvalidContext = "jsonld.InvalidContext";
inline constexpr std::string_view kContextUrlError = "jsonld.ContextUrlError";
inline constexpr std::string_view kInvalidUrl = "jsonld.InvalidUrl";
inline constexpr std::string_view kDocumentLoaderError = "jsonld.DocumentLoaderError";
inline constexpr std::string_view kCyclicalContext = "jsonld.CyclicalContext";
inline constexpr std::string_view kProcessingModeConflict = "jsonld.ProcessingModeConflict";
inline constexpr std::string_view kUnsupportedVersion = "jsonld.UnsupportedVersion";
inline constexpr std::string_view kInvalidMapping = "jsonld.InvalidMapping";
inline constexpr std::string_view kInvalidTypeValue = "jsonld.InvalidTypeValue";
inline constexpr std::string_view kInvalidIndexMap = "jsonld.InvalidIndexMap";
inline constexpr std::string_view kInvalidLanguageMap = "jsonld.InvalidLanguageMap";
inline constexpr std::string_view kInvalidValue = "jsonld.InvalidValue";
inline constexpr std::string_view kInvalidFastCurieMap = "jsonld.InvalidFastCurieMap";
// Equal to kInvalidValue but for the small "i". Comparing string views respects case, so the two
// are distinct names and need two constants.
inline constexpr std::string_view kInvalidValueLower = "jsonld.invalidValue";  // conversion to RDF
inline constexpr std::string_view kInvalidNQuad = "jsonld.InvalidNQuad";
inline constexpr std::string_view kInvalidCanonicalizationAlgorithm =
    "jsonld.InvalidCanonicalizationAlgorithm";
inline constexpr std::string_view kUnknownInputFormat = "jsonld.UnknownInputFormat";
inline constexpr std::string_view kNQuadsInputMustBeString = "jsonld.NQuadsInputMustBeString";
// The text has a small "f" and "Mus" without its "t"; both are part of the name and must survive
// any clean-up.
inline constexpr std::string_view kFormatMusBeString = "jsonld.formatMusBeString";

// Made with JsonLdError::create: the name is displayed first.
inline constexpr std::string_view kLoadDocumentError = "jsonld.LoadDocumentError";
// For a document that is null, whether loaded so or parsed from JSON text; a scalar or unparsable
// text is reported as LoadDocumentError instead (see input_document.cpp).
inline constexpr std::string_view kNullRemoteDocument = "jsonld.NullRemoteDocument";
inline constexpr std::string_view kUnknownFormat = "jsonld.UnknownFormat";
inline constexpr std::string_view kSerializationError = "jsonld.SerializationError";
inline constexpr std::string_view kCanonizeError = "jsonld.CanonizeError";
inline constexpr std::string_view kInvalidRdfTerm = "jsonld.InvalidRdfTerm";
inline constexpr std::string_view kInvalidJsonLiteral = "jsonld.InvalidJsonLiteral";
// This name and the two after it have a second dot after "rdfc", so code that splits a name at its
// last dot gets "main" here, not "rdfc.main".
inline constexpr std::string_view kRdfcMain = "jsonld.rdfc.main";
inline constexpr std::string_view kRdfcHashNDegreeQuads = "jsonld.rdfc.hash_n_degree_quads";
inline constexpr std::string_view kRdfcHashRelatedBlankNode = "jsonld.rdfc.hash_related_blank_node";

// Name first from RDF, message first towards RDF.
inline constexpr std::string_view kInvalidRdfDirection = "jsonld.InvalidRdfDirection";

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

}  // namespace quorv::jsonld::error_names
