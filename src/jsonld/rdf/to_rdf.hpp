#pragma once
// Node map -> RDF statements: one graph at a time, lists as rdf:first /
// rdf:rest chains numbered from the same issuer as the node map.

#include <optional>
#include <string>
#include <utility>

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

// Receives the statements of a conversion one at a time, so that a caller
// that only writes them needs no dataset in between.
class QuadSink {
 public:
  virtual ~QuadSink() = default;
  virtual void add(const rdf::Term& subject, const rdf::Term& predicate, rdf::Term object,
                   const rdf::Term& graph) = 0;
};

class DatasetSink final : public QuadSink {
 public:
  explicit DatasetSink(rdf::Dataset& out) : out_(out) {}
  void add(const rdf::Term& subject, const rdf::Term& predicate, rdf::Term object,
           const rdf::Term& graph) override {
    out_.push_back(rdf::Quad{subject, predicate, std::move(object), graph});
  }

 private:
  rdf::Dataset& out_;
};

// Hands the statements of `graph` to `out`, every one with `graph_term`.
JsonLdResult<void> node_map_to_rdf(QuadSink& out, const NodeGraph& graph,
                                   const rdf::Term& graph_term, rdf::IdentifierIssuer& issuer,
                                   const ToRdfOptions& options);

// The graph term for a node-map graph name; nullopt when the graph is skipped
// (a name that is not an absolute IRI or blank-node identifier).
std::optional<rdf::Term> graph_term_for(const std::string& name);

}  // namespace quorv::jsonld
