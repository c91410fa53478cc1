/*
 * Brings the input to a Dataset according to its JSON kind and hands that to quads_to_expanded
 * with the four options the conversion reads. The overload with JSON options only reads them into
 * the record and forwards.
 */
#include "jsonld/v1/operations/from_rdf.hpp"

#include <utility>

#include "jsonld/v1/rdf/from_rdf.hpp"
#include "rdf/json_form.hpp"
#include "rdf/nquads/reader.hpp"

namespace quorv::jsonld {

JsonLdResult<json::Json> from_rdf(json::Json input, const json::Json& options,
                                  const Session& session) {
  return from_rdf(std::move(input), read_jsonld_options(options), session);
}

JsonLdResult<json::Json> from_rdf(json::Json input, const JsonLdOptions& options,
                                  const Session& /*session*/) {
  rdf::Dataset quads;
  if (input.is_string()) {
    quads = QUORV_TRY(rdf::nquads::parse_nquads(input.get_ref<const std::string&>()));
  } else if (input.is_array()) {
    auto read = rdf::quads_from_json(std::move(input));
    // The reader's error is wrapped so that a bad quad list is reported as SerializationError,
    // with the cause kept in the message.
    if (!read.ok()) {
      return make_err(JsonLdError::create("Failed to deserialize quads: " + read.error().message,
                                          ErrorName::SerializationError));
    }
    quads = std::move(*read);
  } else {
    // Returned before quads_to_expanded runs, so an unknown rdfDirection goes unreported for such
    // input.
    return json::Json::array();
  }
  FromRdfOptions conversion;
  conversion.rdf_direction = options.rdf_direction;
  conversion.processing_mode = options.processing_mode;
  conversion.use_rdf_type = options.use_rdf_type;
  conversion.use_native_types = options.use_native_types;
  return quads_to_expanded(quads, conversion);
}

}  // namespace quorv::jsonld
