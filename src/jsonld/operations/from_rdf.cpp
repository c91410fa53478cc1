/*
 * Turns RDF into expanded JSON-LD in two steps: the input is read into a dataset by its JSON type,
 * N-Quads text or an array of quads, and that dataset is then converted under the caller's
 * options, with a read failure ending the call.
 */
#include "jsonld/operations/from_rdf.hpp"

#include <utility>

#include "jsonld/nquads/reader.hpp"
#include "jsonld/rdf/from_rdf.hpp"
#include "jsonld/rdf/json_form.hpp"

namespace quorv::jsonld {

JsonLdResult<json::Json> from_rdf(json::Json input, const json::Json& options,
                                  Session& /*session*/) {
  rdf::Dataset quads;
  if (input.is_string()) {
    quads = QUORV_TRY(nquads::parse_nquads(input.get_ref<const std::string&>()));
  } else if (input.is_array()) {
    auto read = rdf::quads_from_json(std::move(input));
    if (!read.ok()) {
      return make_err(JsonLdError::create("Failed to deserialize quads: " + read.error().message,
                                          "jsonld.SerializationError"));
    }
    quads = std::move(*read);
  } else {
    // Null, an object, a number or a boolean gives an empty result, not an error.
    return json::Json::array();
  }
  return rdf::quads_to_expanded(quads, rdf::FromRdfOptions::from_json(options));
}

}  // namespace quorv::jsonld
