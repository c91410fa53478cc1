#pragma once
// Node map -> RDF statements: one graph at a time, lists as rdf:first /
// rdf:rest chains numbered from the same issuer as the node map.

#include <optional>
#include <string>

#include "json/json.hpp"
#include "jsonld/error.hpp"
#include "jsonld/node_map/node_map.hpp"
#include "rdf/identifier_issuer.hpp"
#include "rdf/term.hpp"

namespace quorv::jsonld {

struct ToRdfOptions {
  bool produce_generalized_rdf = false;  // only the JSON boolean true
  std::optional<std::string> rdf_direction;

  static ToRdfOptions from_json(const json::Json& options);
};

// Appends the statements of `graph` to `out`, every one with `graph_term`.
JsonLdResult<void> node_map_to_rdf(rdf::Dataset& out, const NodeGraph& graph,
                                   const rdf::Term& graph_term, rdf::IdentifierIssuer& issuer,
                                   const ToRdfOptions& options);

// The graph term for a node-map graph name; nullopt when the graph is skipped
// (a name that is not an absolute IRI or blank-node identifier).
std::optional<rdf::Term> graph_term_for(const std::string& name);

// xsd:double canonical form ("1.5E0", "1.0E21").
std::string canonical_double(double v);
// xsd:integer canonical form of a whole JSON number, whatever its size.
std::string canonical_integer(const json::Json& number);

}  // namespace quorv::jsonld
