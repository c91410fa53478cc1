#pragma once
// The JSON form of terms, quads and datasets ({"termType", "value", ...}).

#include <string>

#include "json/json.hpp"
#include "rdf/term.hpp"
#include "util/result.hpp"

namespace quorv::rdf {

// A reading error: one message, no name, no details.
struct QuadReadError {
  std::string message;
};

Result<Dataset, QuadReadError> quads_from_json(json::Json value);
Result<Term, QuadReadError> term_from_json(const json::Json& value);

// Blank nodes get "_:" in front; a literal carries "language" beside "value".
json::Json term_to_json(const Term& term);
json::Json quad_to_json(const Quad& quad);
json::Json dataset_to_json(const Dataset& dataset);

}  // namespace quorv::rdf
