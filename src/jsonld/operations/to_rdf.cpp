/*
 * Converts a JSON-LD document to RDF by pushing statements into a QuadSink. The input is expanded
 * unless the options skip that, gathered into one node map, and walked graph by graph. The sink
 * decides what is built: a dataset for callers that need the quads, or sorted lines when N-Quads
 * text is wanted. A failing step ends the call with its error, and the partly filled local sink is
 * dropped.
 */
#include "jsonld/operations/to_rdf.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "jsonld/json_member.hpp"
#include "jsonld/node_map/node_map.hpp"
#include "jsonld/operations/expand.hpp"
#include "jsonld/rdf/to_rdf.hpp"
#include "rdf/identifier_issuer.hpp"
#include "rdf/json_form.hpp"
#include "rdf/nquads/writer.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

class NQuadsSink final : public QuadSink {
 public:
  void add(const rdf::Term& s, const rdf::Term& p, rdf::Term o, const rdf::Term& g) override {
    lines.add(s, p, o, g);
  }
  rdf::nquads::SortedLines lines;
};

JsonLdResult<void> expanded_to_sink(Json expanded, const Json& options, QuadSink& sink) {
  // One issuer serves both the node map and the conversion below, so a list node made later cannot
  // take a label already given to a node.
  rdf::IdentifierIssuer issuer("_:b");
  NodeMap map;
  map.try_emplace("@default");
  QUORV_TRY_VOID(create_node_map(expanded, map, "@default", issuer));
  std::vector<const NodeMap::value_type*> graphs;
  graphs.reserve(map.size());
  for (const auto& g : map) graphs.push_back(&g);
  std::sort(graphs.begin(), graphs.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  const auto opts = ToRdfOptions::from_json(options);
  for (const auto* g : graphs) {
    auto term = graph_term_for(g->first);
    // A graph whose name yields no term is left out whole, without an error.
    if (!term) continue;
    QUORV_TRY_VOID(node_map_to_rdf(sink, g->second, *term, issuer, opts));
  }
  return {};
}

// Only a boolean true counts; the string "true" or the number 1 still expands.
bool skips_expansion(const Json& options) {
  const Json* skip = member(options, "skipExpansion");
  return skip && skip->is_boolean() && skip->get<bool>();
}

}  // namespace

JsonLdResult<void> to_sink(const Json& input, const Json& options, Session& session,
                           QuadSink& sink) {
  if (skips_expansion(options)) return expanded_to_sink(input, options, sink);
  Json expanded = QUORV_TRY(expand(input, options, session));
  return expanded_to_sink(std::move(expanded), options, sink);
}

JsonLdResult<rdf::Dataset> expanded_to_dataset(Json expanded, const Json& options) {
  rdf::Dataset out;
  DatasetSink sink(out);
  QUORV_TRY_VOID(expanded_to_sink(std::move(expanded), options, sink));
  return out;
}

JsonLdResult<rdf::Dataset> to_dataset(const Json& input, const Json& options, Session& session) {
  rdf::Dataset out;
  DatasetSink sink(out);
  QUORV_TRY_VOID(to_sink(input, options, session, sink));
  return out;
}

JsonLdResult<Json> to_rdf_output(const rdf::Dataset& dataset, const Json& options) {
  const Json* format = member(options, "format");
  if (!format || !format->is_string()) return rdf::dataset_to_json(dataset);
  const std::string& f = format->get_ref<const std::string&>();
  // A format that is not a string was already treated as absent above, so only a string can be
  // refused here.
  if (f != "application/n-quads") {
    return make_err(JsonLdError::create("Unknown output format: " + f, ErrorName::UnknownFormat));
  }
  return Json(rdf::nquads::serialize_nquads(dataset));
}

JsonLdResult<Json> to_rdf(const Json& input, const Json& options, Session& session) {
  const Json* format = member(options, "format");
  if (format && format->is_string() &&
      format->get_ref<const std::string&>() == "application/n-quads") {
    // Lines are written as the statements come; no dataset in between.
    NQuadsSink sink;
    QUORV_TRY_VOID(to_sink(input, options, session, sink));
    return Json(sink.lines.take_sorted());
  }
  // An unknown format is refused only after the whole conversion, so an error in the document is
  // reported before one in the format.
  rdf::Dataset dataset = QUORV_TRY(to_dataset(input, options, session));
  return to_rdf_output(dataset, options);
}

}  // namespace quorv::jsonld
