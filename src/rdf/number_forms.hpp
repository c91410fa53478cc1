#pragma once
// Lexical forms of JSON numbers as RDF literals, shared by both JSON-LD
// engines so that they sign the same statements.

#include <string>
#include <string_view>

#include "json/json.hpp"

namespace quorv::rdf {

// xsd:double canonical form of JSON-LD: 16 significant digits, trailing
// zeros dropped ("1.5E0", "1.0E21", "-2.5E-4", "0.0E0").
std::string canonical_double(double v);

// xsd:integer form of a whole JSON number, whatever its size.
std::string canonical_integer(const json::Json& number);

struct NumberLiteral {
  std::string text;
  bool is_double = false;  // xsd:double, else xsd:integer
};

// A number written as `number_text` (JSON number syntax). Integer digits
// below 10^21 are kept as written; a whole double below 10^21 gives its exact
// integer; anything else, or any number when `as_double`, the double form.
NumberLiteral number_literal(std::string_view number_text, bool as_double);

}  // namespace quorv::rdf
