#include "jsonld_v2/frame_native/engine_steps.hpp"

#include <string>
#include <utility>

#include "json-ld-syntax/value.hpp"
#include "jsonld/json_member.hpp"
#include "jsonld/node_map/node_map.hpp"
#include "jsonld/operations/compact.hpp"
#include "jsonld_v2/expand.hpp"
#include "jsonld_v2/frame_native/messages.hpp"
#include "jsonld_v2/loader.hpp"
#include "rdf/identifier_issuer.hpp"

namespace quorv::jsonld_v2::framing {

using json::Json;

namespace {

// Node-map entries back into the engine's objects: expanded JSON expands to
// itself, and as values of one property even bare identifiers are kept.
Result<NodeTable, DriverError> table_from_json(const jsonld::NodeGraph& graph) {
  static const char* kHolder = "urn:quorv:frame-native:holder";
  Json holder = Json::object();
  Json nodes = Json::array();
  for (const auto& [id, node] : graph) nodes.push_back(node);
  holder[kHolder] = std::move(nodes);
  auto tree = to_syntax_tree(holder);
  if (!tree) return make_err(DriverError{kInputTooDeep});
  expansion::DocumentInput document;
  document.document = &*tree;
  auto expanded = processor_expand_v2(document, preloaded_documents(), ProcessorOptions{});
  if (!expanded) return make_err(DriverError{kExpandFailed + expanded.error().display()});
  NodeTable table;
  for (const core::IndexedObject& top : expanded->items()) {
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
  map["@default"];
  rdf::IdentifierIssuer issuer("_:b");
  auto made = jsonld::create_frame_node_map(document, map, "@default", issuer);
  if (!made) return make_err(DriverError{kNodeMapFailed + made.error().display()});
  NodeTables tables;
  for (const auto& [name, graph] : map) {
    NodeTable table = QUORV_TRY(table_from_json(graph));
    if (name == "@default")
      tables.default_graph = std::move(table);
    else
      tables.named_graphs.emplace(core::id_from_text(name), std::move(table));
  }
  return tables;
}

Result<Json, DriverError> compact_framed(const std::vector<core::IndexedObject>& framed,
                                         const Json& frame_context, const Json& options,
                                         jsonld::Session& session) {
  Json expanded = Json::array();
  for (const core::IndexedObject& item : framed)
    expanded.push_back(syntax::to_json(core::to_json(item)));
  Json compaction = Json::object();
  compaction["skipExpansion"] = true;
  if (const Json* base = jsonld::member(options, "base"); base && base->is_string())
    compaction["base"] = *base;
  if (const Json* arrays = jsonld::member(options, "compactArrays"); arrays && arrays->is_boolean())
    compaction["compactArrays"] = *arrays;
  Json context = Json::object();
  context["@context"] = frame_context;
  auto compacted = jsonld::compact(expanded, context, compaction, session);
  if (!compacted) return make_err(DriverError{kCompactFailed + compacted.error().display()});
  return std::move(*compacted);
}

}  // namespace quorv::jsonld_v2::framing
