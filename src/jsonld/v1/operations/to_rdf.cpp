/*
 * Turns a document into RDF statements by pushing them through a QuadSink. The public entry points
 * check the base option, expand unless told not to, and meet in expanded_to_sink, which builds the
 * node map and walks it. Only the sink differs: DatasetSink fills a Dataset for callers that want
 * quads, NQuadsSink makes text at once. The overloads with JSON options read the record and
 * forward.
 */
#include "jsonld/v1/operations/to_rdf.hpp"

#include <utility>

#include "jsonld/v1/node_map/node_map.hpp"
#include "jsonld/v1/node_map/view_node_map.hpp"
#include "jsonld/v1/operations/base_option.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v1/rdf/to_rdf.hpp"
#include "rdf/identifier_issuer.hpp"
#include "rdf/json_form.hpp"
#include "rdf/nquads/writer.hpp"

namespace quorv::jsonld {

using json::Json;

namespace {

// Keeps statements only as N-Quads lines; to_rdf takes them out sorted once the conversion has
// succeeded.
class NQuadsSink final : public QuadSink {
 public:
  NQuadsSink() { lines.reserve(32, 0); }
  void add(const rdf::TermView& s, const rdf::TermView& p, const rdf::TermView& o,
           const rdf::TermView& g) override {
    lines.add(s, p, o, g);
  }
  rdf::nquads::SortedLines lines;
};

// The node map points into `expanded`, which is only read.
ToRdfOptions conversion_of(const JsonLdOptions& options) {
  ToRdfOptions conversion;
  conversion.produce_generalized_rdf = options.produce_generalized_rdf;
  conversion.rdf_direction = options.rdf_direction;
  return conversion;
}

JsonLdResult<void> expanded_to_sink(const Json& expanded, const JsonLdOptions& options,
                                    QuadSink& sink) {
  rdf::IdentifierIssuer issuer("_:b");
  ViewNodeMap map;
  if (auto built = map.build(expanded, issuer); !built) {
    // Other failures are returned as they are; only a conflict is worth a second build for its
    // message.
    if (!map.conflicted()) return built;
    // The error names the node as the JSON node map holds it.
    Json copy = expanded;
    // The rebuild works on a copy because the input is const, and with a fresh issuer because the
    // first one may already have handed out labels. If it succeeds after all, the error of the
    // first build is still returned.
    NodeMap full;
    full.try_emplace("@default");
    rdf::IdentifierIssuer again("_:b");
    QUORV_TRY_VOID(create_node_map(copy, full, "@default", again));
    return built;
  }
  // The issuer that labelled the map goes on into the conversion, so blank nodes made there
  // continue the same numbering and cannot clash.
  return node_map_to_rdf(sink, map, issuer, conversion_of(options));
}

}  // namespace

JsonLdResult<void> to_sink(const Json& input, const JsonLdOptions& options, const Session& session,
                           QuadSink& sink) {
  QUORV_TRY_VOID(check_base_option(options));
  // The input is then taken as expanded already; nothing here checks that it is.
  if (options.skip_expansion) return expanded_to_sink(input, options, sink);
  Json expanded = QUORV_TRY(expand(input, options, session));
  return expanded_to_sink(expanded, options, sink);
}

JsonLdResult<rdf::Dataset> expanded_to_dataset(const Json& expanded, const Json& options) {
  return expanded_to_dataset(expanded, read_jsonld_options(options));
}

JsonLdResult<rdf::Dataset> expanded_to_dataset(const Json& expanded, const JsonLdOptions& options) {
  rdf::Dataset out;
  DatasetSink sink(out);
  // An error returns from here, so a half-filled dataset never reaches the caller.
  QUORV_TRY_VOID(expanded_to_sink(expanded, options, sink));
  return out;
}

JsonLdResult<rdf::Dataset> to_dataset(const Json& input, const JsonLdOptions& options,
                                      const Session& session) {
  rdf::Dataset out;
  DatasetSink sink(out);
  QUORV_TRY_VOID(to_sink(input, options, session, sink));
  return out;
}

JsonLdResult<Json> to_rdf_output(const rdf::Dataset& dataset, const Json& options) {
  return to_rdf_output(dataset, read_jsonld_options(options));
}

JsonLdResult<Json> to_rdf_output(const rdf::Dataset& dataset, const JsonLdOptions& options) {
  if (!options.format) return rdf::dataset_to_json(dataset);
  const std::string& f = *options.format;
  if (f != "application/n-quads") {
    return make_err(JsonLdError::create("Unknown output format: " + f, ErrorName::UnknownFormat));
  }
  return Json(rdf::nquads::serialize_nquads(dataset));
}

JsonLdResult<Json> to_rdf(const Json& input, const Json& options, const Session& session) {
  return to_rdf(input, read_jsonld_options(options), session);
}

JsonLdResult<Json> to_rdf(const Json& input, const JsonLdOptions& options, const Session& session) {
  // Needed here because the N-Quads path below does not pass through to_sink, which makes the same
  // check for the other path.
  QUORV_TRY_VOID(check_base_option(options));
  // An unset format compares unequal and takes the dataset path.
  if (options.format == "application/n-quads") {
    // Lines are written as the statements come; no dataset in between.
    NQuadsSink sink;
    if (options.skip_expansion) {
      QUORV_TRY_VOID(expanded_to_sink(input, options, sink));
      return Json(sink.lines.take_sorted());
    }
    Json expanded = QUORV_TRY(expand(input, options, session));
    QUORV_TRY_VOID(expanded_to_sink(expanded, options, sink));
    // The text is made before the expanded document is freed: its one large
    // allocation then finds the allocator's free lists nearly empty, instead
    // of merging all the document's chunks just before the next use.
    return Json(sink.lines.take_sorted());
  }
  rdf::Dataset dataset = QUORV_TRY(to_dataset(input, options, session));
  // Reached without a format or with an unknown one; the latter is refused only after the whole
  // conversion has run.
  return to_rdf_output(dataset, options);
}

}  // namespace quorv::jsonld
