#pragma once
// Strict line-oriented N-Quads reader: one statement per line, no comments.

#include <string_view>

#include "jsonld/error.hpp"
#include "jsonld/rdf/term.hpp"

namespace quorv::jsonld::nquads {

// Each distinct quad once, in order of first appearance. Errors are
// "jsonld.InvalidNQuad" with the line (from 0), byte offset and reason.
JsonLdResult<rdf::Dataset> parse_nquads(std::string_view text);

}  // namespace quorv::jsonld::nquads
