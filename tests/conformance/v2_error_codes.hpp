/*
 * Translates an error text into an error code string by narrowing it down in stages. Wrapper
 * prefixes are stripped first, then texts with a variable tail are matched by their beginning, and
 * what remains is looked up whole in a table. A text that matches nowhere is returned in its
 * stripped form, so a caller comparing codes sees the unmatched message itself.
 */
#pragma once
// The W3C error code a second-engine message stands for, read from its
// innermost text (the engine's errors carry texts, not codes).

#include <string>
#include <string_view>
#include <utility>

namespace quorv::conformance {

inline std::string v2_error_code(std::string_view message) {
  // Each prefix is tried in this order, and the inner loop removes it as often as it repeats.
  // "expand: expand: Expansion failed: Invalid `@id` value" comes down to "Invalid `@id` value".
  // Only the view shrinks; the caller's text is untouched.
  for (std::string_view prefix :
       {"expand: ", "to_rdf: ", "flatten: ", "Expansion failed: ", "Context processing failed: "}) {
    while (message.substr(0, prefix.size()) == prefix) message.remove_prefix(prefix.size());
  }
  // Captures `message` by reference, so after the `remove_prefix` below it tests the shortened
  // text.
  auto starts = [&](std::string_view p) { return message.substr(0, p.size()) == p; };
  if (starts("Invalid context: ")) {
    // 17 is the length of "Invalid context: ", colon and blank included. The colon matters:
    // "Invalid context nullification" does not enter this branch and reaches the table.
    message.remove_prefix(17);
    if (starts("Invalid `@direction`")) return "invalid base direction";
    if (starts("Invalid term definition")) return "invalid term definition";
    if (starts("Invalid `@nest` value")) return "invalid @nest value";
    if (starts("Invalid IRI reference")) return "invalid local context";
    // Any other cause inside an invalid context gets the general code, so this branch never falls
    // through to the table.
    return "invalid local context";
  }
  if (starts("loading document `")) return "loading remote context failed";
  if (starts("Unable to extract JSON-LD context")) return "invalid remote context";
  if (starts("context extraction failed")) return "invalid remote context";
  // Matching is case-sensitive. This lowercase form may carry a tail, while the capitalised
  // "Invalid base IRI" has to match its table row exactly.
  if (starts("invalid base IRI")) return "invalid base IRI";
  if (starts("invalid frame: ")) return "invalid frame";
  if (starts("invalid context")) return "invalid local context";
  static const std::pair<std::string_view, std::string_view> kTexts[] = {
      {"Invalid context nullification", "invalid context nullification"},
      {"Remote document loading failed", "loading remote context failed"},
      {"Processing mode conflict", "processing mode conflict"},
      {"Invalid `@context` entry", "invalid context entry"},
      {"Invalid `@import` value", "invalid @import value"},
      {"Invalid remote context", "invalid remote context"},
      {"Invalid base IRI", "invalid base IRI"},
      {"Invalid vocabulary mapping", "invalid vocab mapping"},
      {"Cyclic IRI mapping", "cyclic IRI mapping"},
      {"Invalid term definition", "invalid term definition"},
      {"Keyword redefinition", "keyword redefinition"},
      {"Invalid `@protected` value", "invalid @protected value"},
      {"Invalid type mapping", "invalid type mapping"},
      {"Invalid reverse property", "invalid reverse property"},
      {"Invalid IRI mapping", "invalid IRI mapping"},
      {"Invalid keyword alias", "invalid keyword alias"},
      {"Invalid container mapping", "invalid container mapping"},
      {"Invalid scoped context", "invalid scoped context"},
      {"Protected term redefinition", "protected term redefinition"},
      {"Context overflow", "context overflow"},
      {"Invalid `@index` value", "invalid @index value"},
      {"Invalid set or list object", "invalid set or list object"},
      {"Invalid `@reverse` property map", "invalid reverse property map"},
      {"Invalid `@type` value", "invalid type value"},
      {"Invalid `@reverse` property value", "invalid reverse property value"},
      {"Invalid `@language` map value", "invalid language map value"},
      {"Colliding keywords", "colliding keywords"},
      {"Invalid `@id` value", "invalid @id value"},
      {"Invalid `@included` value", "invalid @included value"},
      {"Invalid `@reverse` value", "invalid @reverse value"},
      {"Invalid `@nest` value", "invalid @nest value"},
      {"Invalid language tagged string", "invalid language-tagged string"},
      {"Invalid base `@direction`", "invalid base direction"},
      {"Invalid typed value", "invalid typed value"},
      {"Invalid value object value", "invalid value object value"},
      {"Invalid value object", "invalid value object"},
      {"Invalid language tagged value", "invalid language-tagged value"},
      {"recursive context inclusion", "recursive context inclusion"},
      {"invalid vocab mapping", "invalid vocab mapping"},
      {"list of lists", "list of lists"},
  };
  // Whole texts are compared, not prefixes, so the order of the rows is free: "Invalid value
  // object" cannot capture "Invalid value object value". A row's text followed by further detail
  // would not match.
  for (const auto& [text, code] : kTexts)
    if (message == text) return std::string(code);
  return std::string(message);
}

}  // namespace quorv::conformance
