#pragma once
// RDF statements of an expanded document, walked directly in document order
// (no node map): a node yields its types, properties, reverse properties,
// included nodes and then its graph; a nested node follows the statement
// that refers to it; list statements come right after their head.

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/core/id.hpp"
#include "jsonld/v2/core/node_map.hpp"

namespace quorv::jsonld_v2::core {

enum class RdfDirectionMode { I18nDatatype, CompoundLiteral };

struct RdfLiteral {
  std::string value;
  std::string datatype;                 // rdf:langString when a language is set
  std::optional<std::string> language;  // language-tagged strings only
};

using RdfObject = std::variant<Id, RdfLiteral>;

// Subject, predicate and graph are valid ids; no graph: the default graph.
struct RdfQuad {
  Id subject;
  Id predicate;
  RdfObject object;
  std::optional<Id> graph;
};

struct RdfQuadOptions {
  std::optional<RdfDirectionMode> rdf_direction;
  bool produce_generalized_rdf = false;
};

// Gives every node an identifier: blank labels relabelled through one table
// (types too), nodes without one a fresh label; depth first, in order.
void prepare_for_rdf(ObjectSet& document, BlankIdGenerator& generator);

// Calls `sink` for each statement; fresh labels for lists and compound
// literals come from `generator`.
void generate_rdf_quads(const ObjectSet& document, BlankIdGenerator& generator,
                        const RdfQuadOptions& options, const std::function<void(RdfQuad&&)>& sink);

}  // namespace quorv::jsonld_v2::core
