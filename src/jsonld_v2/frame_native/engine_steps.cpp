/*
 * Carries framing data between the engine's expanded objects and the JSON node map.
 * build_node_tables writes the expanded document as JSON, has create_frame_node_map sort its nodes
 * into graphs, and expands each graph again into a table of engine objects by id. compact_framed
 * serves the other end, compacting the framed objects with the frame's context into JSON. Both
 * hand failures back as driver errors with a prefix for the step that failed.
 */
#include "jsonld_v2/frame_native/engine_steps.hpp"

#include <string>
#include <utility>

#include "json-ld-compaction/compact_document.hpp"
#include "json-ld-syntax/value.hpp"
#include "jsonld/json_member.hpp"
#include "jsonld/node_map/node_map.hpp"
#include "jsonld_v2/expand.hpp"
#include "jsonld_v2/frame_native/messages.hpp"
#include "jsonld_v2/loader.hpp"
#include "jsonld_v2/preparation.hpp"
#include "rdf/identifier_issuer.hpp"
#include "util/iri.hpp"

namespace quorv::jsonld_v2::framing {

using json::Json;

namespace {

// Node-map entries back into the engine's objects: expanded JSON expands to
// itself, and as values of one property even bare identifiers are kept.
Result<NodeTable, DriverError> table_from_json(const jsonld::NodeGraph& graph) {
  // The holder key must be an absolute IRI: with no context to define it, expansion would drop a
  // plain term and all the nodes under it.
  static const char* kHolder = "urn:quorv:frame-native:holder";
  Json holder = Json::object();
  Json nodes = Json::array();
  for (const auto& [id, node] : graph) nodes.push_back(node);
  holder[kHolder] = std::move(nodes);
  auto tree = to_syntax_tree(holder);
  if (!tree) return make_err(DriverError{kInputTooDeep});
  expansion::DocumentInput document;
  document.document = &*tree;
  // Expanded JSON carries no "@context", so default options and the preloaded documents are enough
  // here.
  auto expanded = processor_expand_v2(document, preloaded_documents(), ProcessorOptions{});
  if (!expanded) return make_err(DriverError{kExpandFailed + expanded.error().display()});
  NodeTable table;
  for (const core::IndexedObject& top : expanded->items()) {
    // The nodes wanted are one level down, as values of the holder's property, and not the
    // top-level items themselves.
    if (!top.is_node()) continue;
    for (const auto& [property, values] : top.node().properties.entries())
      for (const core::IndexedObject& v : values)
        if (v.is_node() && v.node().id) table.emplace(*v.node().id, v);
  }
  return table;
}

}  // namespace

Result<NodeTables, DriverError> build_node_tables(const expansion::ExpandedDocument& expanded) {
  Json document = expanded_document_to_json(expanded);
  jsonld::NodeMap map;
  // Indexing creates the default graph's entry up front, so it is there even when the document has
  // no nodes.
  map["@default"];
  rdf::IdentifierIssuer issuer("_:b");
  auto made = jsonld::create_frame_node_map(document, map, "@default", issuer);
  if (!made) return make_err(DriverError{kNodeMapFailed + made.error().display()});
  NodeTables tables;
  for (const auto& [name, graph] : map) {
    NodeTable table = QUORV_TRY(table_from_json(graph));
    // "@default" is a marker and not an identifier, so this graph gets its own field while the
    // other names are turned into ids.
    if (name == "@default")
      tables.default_graph = std::move(table);
    else
      tables.named_graphs.emplace(core::id_from_text(name), std::move(table));
  }
  return tables;
}

// Reads the context, the options and the caller's documents first, in that order, so an error in
// any of them is returned before compaction starts.
Result<Json, DriverError> compact_framed(const std::vector<core::IndexedObject>& framed,
                                         const Json& frame_context, const Json& options,
                                         jsonld::Session& session) {
  core::ContextReference context = QUORV_TRY(context_argument(frame_context));
  ProcessorOptions processor_options = QUORV_TRY(options_from_json(options));
  EngineLoader loader = QUORV_TRY(build_document_loader(session.caller_documents()));
  compaction::DocumentCompaction settings;
  // Only a "base" that is an IRI is the document URL here; no made-up one.
  if (const Json* base = jsonld::member(options, "base");
      base && base->is_string() && iri::is_valid_iri(base->get_ref<const std::string&>()))
    settings.context_base = base->get<std::string>();
  // The two bases can differ: for a "base" string that is not a valid IRI, context_base is not
  // set, while this one takes whatever options_from_json made of the option.
  settings.base = processor_options.base;
  settings.options.mode = processor_options.mode;
  settings.options.compact_arrays = processor_options.compact_arrays;
  settings.options.compact_to_relative = processor_options.compact_to_relative;
  settings.options.ordered = processor_options.ordered;
  // `env` points into the local loader, which therefore has to live until compaction is done.
  context::Environment env{*loader.map, loader.cache.get(), nullptr};
  auto compacted = compaction::compact_expanded_document(framed, context, settings, env);
  if (!compacted) return make_err(DriverError{kCompactFailed + compacted.error().display()});
  return syntax::to_json(*compacted);
}

}  // namespace quorv::jsonld_v2::framing
