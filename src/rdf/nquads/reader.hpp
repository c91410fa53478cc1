#pragma once
// Strict line-oriented N-Quads reader: one statement per line, no comments.

#include <string_view>

#include "rdf/error.hpp"
#include "rdf/term.hpp"

namespace quorv::rdf::nquads {

// Each distinct quad once, in order of first appearance. Errors are
// InvalidNQuad with the line (from 0), byte offset and reason.
JsonLdResult<rdf::Dataset> parse_nquads(std::string_view text);

// One line of `text` (without its newline), numbered from 0; an error is the
// one parse_nquads gives for it.
JsonLdResult<rdf::Quad> parse_nquads_line(std::string_view line, std::size_t line_no,
                                          std::string_view text);

}  // namespace quorv::rdf::nquads
