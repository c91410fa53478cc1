/*
 * The two readers return an error reading "not implemented"; the writers ignore their argument and
 * return null for a term or quad and an empty array for a dataset.
 */
#include "jsonld/rdf/json_form.hpp"

namespace quorv::jsonld::rdf {

Result<Dataset, QuadReadError> quads_from_json(json::Json) {
  return make_err(QuadReadError{"not implemented"});
}
Result<Term, QuadReadError> term_from_json(const json::Json&) {
  return make_err(QuadReadError{"not implemented"});
}
json::Json term_to_json(const Term&) { return nullptr; }
json::Json quad_to_json(const Quad&) { return nullptr; }
json::Json dataset_to_json(const Dataset&) { return json::Json::array(); }

}  // namespace quorv::jsonld::rdf
