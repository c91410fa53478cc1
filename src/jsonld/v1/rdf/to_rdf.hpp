#pragma once
// Node map -> RDF statements: graphs, then subjects, then properties in byte
// order; lists as rdf:first / rdf:rest chains numbered from the same issuer as
// the node map.

#include <optional>
#include <string>
#include <utility>

#include "errors/error.hpp"
#include "json/json.hpp"
#include "jsonld/v1/node_map/view_node_map.hpp"
#include "rdf/identifier_issuer.hpp"
#include "rdf/term.hpp"

namespace quorv::jsonld {

struct ToRdfOptions {
  bool produce_generalized_rdf = false;  // only the JSON boolean true
  std::optional<std::string> rdf_direction;
};

// Receives the statements of a conversion one at a time, so that a caller
// that only writes them needs no dataset in between. The views are valid for
// the call only.
class QuadSink {
 public:
  virtual ~QuadSink() = default;
  virtual void add(const rdf::TermView& subject, const rdf::TermView& predicate,
                   const rdf::TermView& object, const rdf::TermView& graph) = 0;
};

class DatasetSink final : public QuadSink {
 public:
  explicit DatasetSink(rdf::Dataset& out) : out_(out) {}
  void add(const rdf::TermView& subject, const rdf::TermView& predicate,
           const rdf::TermView& object, const rdf::TermView& graph) override {
    out_.push_back(
        rdf::Quad{subject.to_term(), predicate.to_term(), object.to_term(), graph.to_term()});
  }

 private:
  rdf::Dataset& out_;
};

// Hands the statements of every graph of `map` to `out`. Graphs whose name is
// not an absolute IRI or blank-node identifier are skipped.
JsonLdResult<void> node_map_to_rdf(QuadSink& out, const ViewNodeMap& map,
                                   rdf::IdentifierIssuer& issuer, const ToRdfOptions& options);

}  // namespace quorv::jsonld
