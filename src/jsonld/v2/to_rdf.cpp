#include "jsonld/v2/to_rdf.hpp"

#include <utility>

#include "jsonld/v2/expand.hpp"
#include "rdf/term.hpp"

namespace quorv::jsonld_v2 {

namespace {

core::RdfQuadOptions quad_options(const ProcessorOptions& options) {
  core::RdfQuadOptions o;
  o.produce_generalized_rdf = options.produce_generalized_rdf;
  if (options.rdf_direction)
    o.rdf_direction = *options.rdf_direction == RdfDirection::I18nDatatype
                          ? core::RdfDirectionMode::I18nDatatype
                          : core::RdfDirectionMode::CompoundLiteral;
  return o;
}

bool is_json_ld_10(const json::Json& options) {
  if (!options.is_object()) return false;
  auto it = options.find("processingMode");
  return it != options.end() && it->is_string() && *it == "json-ld-1.0";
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
  if (q.graph) {
    out += ' ';
    append_id(out, *q.graph);
  }
  out += " .";
  return out;
}

Result<expansion::ExpandedDocument, expansion::DocumentExpansionError> processor_to_rdf_v2(
    const expansion::DocumentInput& document, const EngineLoader& loader,
    const ProcessorOptions& options, core::BlankIdGenerator& generator) {
  ProcessorOptions unordered = options;
  unordered.ordered = false;
  auto expanded = processor_expand_v2(document, loader, unordered);
  if (!expanded) return make_err(std::move(expanded).error());
  core::prepare_for_rdf(*expanded, generator);
  return std::move(expanded).value();
}

Result<void, DriverError> generate_statements_v2(const json::Json& input, const json::Json& options,
                                                 const EngineLoader& loader,
                                                 const std::function<void(core::RdfQuad&&)>& sink) {
  if (is_json_ld_10(options)) QUORV_TRY(expand_v2(input, options, loader));
  std::string document_url = base_iri_option(options);
  if (input.is_object()) {
    auto it = input.find("@context");
    if (it != input.end()) QUORV_TRY_VOID(check_recursive_context_inclusion(*it, document_url));
  }
  auto tree = to_syntax_tree(input);
  core::BlankIdGenerator generator("b", 0);
  ProcessorOptions processor_options = QUORV_TRY(options_from_json(options));
  if (!tree)
    return make_err(
        DriverError{"to_rdf: Expansion failed: Expansion failed: Recursion limit exceeded"});
  const expansion::DocumentInput document = document_input(*tree, processor_options);
  auto prepared = processor_to_rdf_v2(document, loader, processor_options, generator);
  tree.reset();  // freed before the statements are made: a lower peak, fewer fresh pages
  if (!prepared)
    return make_err(DriverError{"to_rdf: Expansion failed: " + prepared.error().display(),
                                prepared.error().code()});
  core::generate_rdf_quads(*prepared, generator, quad_options(processor_options), sink);
  return {};
}

Result<std::string, DriverError> to_rdf_v2(const json::Json& input, const json::Json& options,
                                           const EngineLoader& loader) {
  std::string out;
  QUORV_TRY_VOID(generate_statements_v2(input, options, loader, [&](core::RdfQuad&& q) {
    out += write_quad_v2(q);
    out += '\n';
  }));
  return out;
}

Result<std::string, DriverError> to_rdf_v2(const json::Json& input, const json::Json& options,
                                           const CallerContexts& contexts) {
  // Built before the json-ld-1.0 pre-expansion: it would fail the same way.
  EngineLoader loader = QUORV_TRY(build_document_loader(contexts));
  return to_rdf_v2(input, options, loader);
}

}  // namespace quorv::jsonld_v2
