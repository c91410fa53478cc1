/*
 * Turns the statements of the second engine into RDF quads and either collects them as a dataset
 * or canonicalizes them to text. Both paths receive statements through a callback of
 * generate_statements_v2 and convert each with quad_from_v2. The dataset path removes duplicates
 * with a set beside the output, while the canonical path feeds the canonicalizer's input directly.
 * The overloads taking JSON options or caller contexts only prepare arguments for these two.
 */
#include "jsonld/v2/canonize.hpp"

#include <unordered_set>
#include <utility>

#include "errors/error.hpp"
#include "jsonld/v2/to_rdf.hpp"
#include "rdf/rdfc/canonize.hpp"

namespace quorv::jsonld_v2 {

namespace {

// Consumes the identifier. A blank label loses its "_:", so "_:b0" becomes "b0"; an IRI's text is
// moved without a copy.
rdf::Term term_of(core::Id&& id) {
  if (id.is_blank()) return rdf::Term::blank(id.text.substr(2));
  return rdf::Term::named(std::move(id.text));
}

// Takes the statement apart by moving, so `q` must not be read afterwards.
rdf::Quad quad_from_v2(core::RdfQuad&& q) {
  rdf::Quad out;
  out.subject = term_of(std::move(q.subject));
  out.predicate = term_of(std::move(q.predicate));
  if (auto* id = std::get_if<core::Id>(&q.object)) {
    out.object = term_of(std::move(*id));
  } else {
    auto& l = std::get<core::RdfLiteral>(q.object);
    // A language decides the kind of literal: when one is present, the datatype of the source
    // literal is not carried over.
    out.object = l.language ? rdf::Term::lang_literal(std::move(l.value), std::move(*l.language))
                            : rdf::Term::literal(std::move(l.value), std::move(l.datatype));
  }
  // No graph name means the default graph.
  out.graph = q.graph ? term_of(std::move(*q.graph)) : rdf::Term::default_graph();
  return out;
}

}  // namespace

// Works on a copy. A "format" given by the caller is overwritten, while "algorithm" and other
// members pass through; anything but an object, such as null, counts as no options.
json::Json canonicalizer_options(const json::Json& options) {
  if (!options.is_object()) {
    json::Json out = json::Json::object();
    out["algorithm"] = "RDFC-1.0";
    out["format"] = std::string(rdf::rdfc::kNQuadsFormat);
    return out;
  }
  json::Json out = options;
  out["format"] = std::string(rdf::rdfc::kNQuadsFormat);
  if (!out.contains("algorithm")) out["algorithm"] = "RDFC-1.0";
  return out;
}

// Parses the options once and leaves the work to the overload below.
Result<rdf::Dataset, DriverError> to_rdf_quads_v2(const json::Json& input,
                                                  const json::Json& options,
                                                  const EngineLoader& loader) {
  return to_rdf_quads_v2(input, jsonld::read_jsonld_options(options), loader);
}

Result<rdf::Dataset, DriverError> to_rdf_quads_v2(const json::Json& input,
                                                  const jsonld::JsonLdOptions& options,
                                                  const EngineLoader& loader) {
  rdf::Dataset quads;
  // The set answers whether a quad was seen, while the vector keeps the order of first occurrence,
  // which an unordered set would lose.
  std::unordered_set<rdf::Quad, rdf::QuadHash> seen;
  QUORV_TRY_VOID(generate_statements_v2(input, options, loader, [&](core::RdfQuad&& q) {
    rdf::Quad quad = quad_from_v2(std::move(q));
    // The set takes a copy, because the quad is still needed for the vector; it is moved there
    // only when the insertion was new.
    if (seen.insert(quad).second) quads.push_back(std::move(quad));
  }));
  return quads;
}

Result<std::string, DriverError> canonize_v2(const json::Json& input, const json::Json& options,
                                             const EngineLoader& loader) {
  return canonize_v2(input, jsonld::read_jsonld_options(options), loader);
}

Result<std::string, DriverError> canonize_v2(const json::Json& input,
                                             const jsonld::JsonLdOptions& options,
                                             const EngineLoader& loader) {
  // Statements go straight into the canonicalizer's index, each distinct
  // one once, with no dataset in between.
  rdf::rdfc::QuadSetInput statements;
  // The callback returns nothing and so cannot stop the generation; it records the finding, which
  // is examined after the last statement. An error from the generation itself is therefore
  // reported first.
  bool blank_predicate = false;
  QUORV_TRY_VOID(generate_statements_v2(input, options, loader, [&](core::RdfQuad&& q) {
    rdf::Quad quad = quad_from_v2(std::move(q));
    blank_predicate = blank_predicate || quad.predicate.is_blank();
    statements.add(quad.subject, quad.predicate, quad.object, quad.graph);
  }));
  // A blank-node predicate cannot be written as canonical N-Quads: refused
  // like any other unwritable statement.
  if (blank_predicate) {
    auto e =
        jsonld::JsonLdError::create("Invalid predicate type", jsonld::ErrorName::CanonizeError);
    return make_err(DriverError{"rdfc-1.0 canonize: " + e.display()});
  }
  // Only the canonicalizer's own part of the options is passed on, with the output format forced
  // to N-Quads.
  auto text = statements.canonize(canonicalizer_options(options.canonicalizer));
  if (!text) return make_err(DriverError{"rdfc-1.0 canonize: " + text.error().display()});
  return std::move(text).value();
}

// The loader is built before anything else, so a failure there returns before the input is
// touched; it lives until the call ends.
Result<std::string, DriverError> canonize_v2(const json::Json& input, const json::Json& options,
                                             const CallerContexts& contexts) {
  EngineLoader loader = QUORV_TRY(build_document_loader(contexts));
  return canonize_v2(input, options, loader);
}

}  // namespace quorv::jsonld_v2
