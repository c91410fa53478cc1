#pragma once
// Canonical JSON text (RFC 8785) for the lexical form of rdf:JSON literals.

#include <string>

#include "json/json.hpp"

namespace quorv::rdf {

enum class CanonicalizeJsonError { InvalidNumber };

// "InvalidNumber".
const char* to_string(CanonicalizeJsonError e);

// Appends the canonical text of `value` to `out`: members sorted by UTF-16
// code units, minimal string escapes, numbers as ECMAScript writes them.
// Fails only for a non-finite number.
bool canonicalize_json(const json::Json& value, std::string& out, CanonicalizeJsonError* error);

}  // namespace quorv::rdf
