#pragma once
// RDF dataset -> expanded JSON-LD (with rdf:first/rdf:rest chains turned
// back into "@list" values).

#include <optional>
#include <string>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "rdf/term.hpp"

namespace quorv::jsonld {

struct FromRdfOptions {
  std::optional<std::string> rdf_direction;
  std::optional<std::string> processing_mode;
  bool use_rdf_type = false;
  bool use_native_types = false;
};

JsonLdResult<json::Json> quads_to_expanded(const rdf::Dataset& quads,
                                           const FromRdfOptions& options);

}  // namespace quorv::jsonld
