/*
 * Turns a JSON-LD input into RDF statements and writes them as N-Quads text. The to_rdf_v2
 * overloads end in the one taking parsed options, which passes generate_statements_v2 a sink that
 * appends each written quad to one string. generate_statements_v2 prepares the expanded document,
 * gives its nodes ids and only then generates quads. The steps that report errors all come before
 * the first quad reaches the sink.
 */
#include "jsonld/v2/to_rdf.hpp"

#include <utility>

#include "jsonld/v2/expand.hpp"
#include "rdf/term.hpp"

namespace quorv::jsonld_v2 {

namespace {

// The direction mode stays unset when the options hold none. Any direction other than I18nDatatype
// becomes CompoundLiteral, so a further enumerator would need its own case here.
core::RdfQuadOptions quad_options(const ProcessorOptions& options) {
  core::RdfQuadOptions o;
  o.produce_generalized_rdf = options.produce_generalized_rdf;
  if (options.rdf_direction)
    o.rdf_direction = *options.rdf_direction == RdfDirection::I18nDatatype
                          ? core::RdfDirectionMode::I18nDatatype
                          : core::RdfDirectionMode::CompoundLiteral;
  return o;
}

// Blank nodes as their label, also in the predicate: never an IRI "<_:b0>".
void append_id(std::string& out, const core::Id& id) {
  if (id.is_blank()) {
    out += id.text;
    return;
  }
  out += '<';
  out += id.text;
  out += '>';
}

// Works byte by byte and escapes just the four characters below, so multi-byte UTF-8 sequences
// pass through unchanged. The value a"b with the language en is written as "a\"b"@en.
void append_literal(std::string& out, const core::RdfLiteral& l) {
  out += '"';
  for (char c : l.value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  // A language tag takes the place of the datatype, as N-Quads allows one or the other. xsd:string
  // is left out because a bare quoted literal already means it.
  if (l.language) {
    out += '@';
    out += *l.language;
  } else if (l.datatype != rdf::iri::kXsdString) {
    out += "^^<";
    out += l.datatype;
    out += '>';
  }
}

}  // namespace

std::string write_quad_v2(const core::RdfQuad& q) {
  std::string out;
  append_id(out, q.subject);
  out += ' ';
  append_id(out, q.predicate);
  out += ' ';
  if (const auto* id = std::get_if<core::Id>(&q.object))
    append_id(out, *id);
  else
    append_literal(out, std::get<core::RdfLiteral>(q.object));
  // A quad without a graph belongs to the default graph, which N-Quads shows by leaving out the
  // fourth term.
  if (q.graph) {
    out += ' ';
    append_id(out, *q.graph);
  }
  out += " .";
  return out;
}

Result<void, DriverError> generate_statements_v2(const json::Json& input,
                                                 const jsonld::JsonLdOptions& options,
                                                 const EngineLoader& loader,
                                                 const std::function<void(core::RdfQuad&&)>& sink) {
  // Never destroyed: threads may still use it while the process exits.
  static const Preparation& how = *new Preparation([] {
    Preparation p;
    p.ordered = false;  // members in document order
    p.too_deep = "to_rdf: Expansion failed: Expansion failed: Recursion limit exceeded";
    p.expand_failed = "to_rdf: Expansion failed: ";
    return p;
  }());
  // The expanded value is discarded and the call matters for its errors: what expand_v2 rejects in
  // json-ld-1.0 mode stops here.
  if (options.json_ld_10()) QUORV_TRY(expand_v2(input, options, loader));
  Prepared prepared = QUORV_TRY(prepare(input, options, loader, how));
  // One generator per call, shared by both steps below, so ids made during quad generation
  // continue the same sequence as those given to the nodes. Labels from two calls can coincide
  // without meaning the same node.
  core::BlankIdGenerator generator("b", 0);
  core::prepare_for_rdf(prepared.expanded, generator);
  core::generate_rdf_quads(prepared.expanded, generator, quad_options(prepared.options), sink);
  return {};
}

Result<void, DriverError> generate_statements_v2(const json::Json& input, const json::Json& options,
                                                 const EngineLoader& loader,
                                                 const std::function<void(core::RdfQuad&&)>& sink) {
  return generate_statements_v2(input, jsonld::read_jsonld_options(options), loader, sink);
}

Result<std::string, DriverError> to_rdf_v2(const json::Json& input,
                                           const jsonld::JsonLdOptions& options,
                                           const EngineLoader& loader) {
  std::string out;
  // If generation fails, the macro returns the error and `out` is dropped, so callers get no
  // partial text.
  QUORV_TRY_VOID(generate_statements_v2(input, options, loader, [&](core::RdfQuad&& q) {
    out += write_quad_v2(q);
    out += '\n';
  }));
  return out;
}

Result<std::string, DriverError> to_rdf_v2(const json::Json& input, const json::Json& options,
                                           const EngineLoader& loader) {
  return to_rdf_v2(input, jsonld::read_jsonld_options(options), loader);
}

Result<std::string, DriverError> to_rdf_v2(const json::Json& input, const json::Json& options,
                                           const CallerContexts& contexts) {
  // Built before the json-ld-1.0 pre-expansion: it would fail the same way.
  EngineLoader loader = QUORV_TRY(build_document_loader(contexts));
  return to_rdf_v2(input, options, loader);
}

}  // namespace quorv::jsonld_v2
