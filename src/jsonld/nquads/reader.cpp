/*
 * Answers any text with a "jsonld.InvalidNQuad" error, without reading the text.
 */
#include "jsonld/nquads/reader.hpp"

namespace quorv::jsonld::nquads {

JsonLdResult<rdf::Dataset> parse_nquads(std::string_view) {
  return make_err(JsonLdError::create("not implemented", "jsonld.InvalidNQuad"));
}

}  // namespace quorv::jsonld::nquads
