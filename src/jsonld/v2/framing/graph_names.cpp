/*
 * Handles graph names on both sides of compaction. Beforehand, a walk over the framed nodes counts
 * blank identifiers, and names that occur once are then cleared. Afterwards, the JSON output is
 * walked key by key through an OutputReading, which yields property IRIs. With these the same
 * framed nodes are reworked for the caller to compact again, so they must still hold their content
 * after the first compaction. Both walks keep their own stack, so deep nesting does not use up the
 * call stack.
 */
#include "jsonld/v2/framing/graph_names.hpp"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace quorv::jsonld_v2::framing {

using core::Id;
using core::IndexedObject;
using core::NodeObject;
using json::Json;

namespace {

// True for a node whose only content is a non-empty graph. The name is not looked at: the caller
// checks that it is a blank one.
bool names_graph_alone(const NodeObject& n) {
  return n.graph && !n.graph->empty() && (!n.types || n.types->empty()) && n.properties.empty() &&
         !n.reverse && !n.included;
}

// Calls `visit(node)` for every node object of `framed`, at any depth.
template <class Visit>
void each_node(std::vector<IndexedObject>& framed, Visit&& visit) {
  // These pointers lead into the containers themselves, so a visitor may change only the node it
  // is given: siblings may already be waiting here.
  std::vector<IndexedObject*> pending;
  for (IndexedObject& o : framed) pending.push_back(&o);
  while (!pending.empty()) {
    IndexedObject* o = pending.back();
    pending.pop_back();
    if (o->is_list()) {
      for (IndexedObject& item : o->list().items) pending.push_back(&item);
      continue;
    }
    if (!o->is_node()) continue;
    NodeObject& n = o->node();
    // The visit comes before the children are collected, so a node that the visitor adds to `n` is
    // visited in its turn.
    visit(n);
    for (auto& [property, items] : n.properties.entries())
      for (IndexedObject& v : items) pending.push_back(&v);
    if (n.reverse)
      for (auto& [property, items] : n.reverse->entries())
        for (IndexedObject& v : items) pending.push_back(&v);
    if (n.included)
      for (IndexedObject& item : n.included->items()) pending.push_back(&item);
    if (n.graph)
      for (IndexedObject& item : n.graph->items()) pending.push_back(&item);
  }
}

}  // namespace

bool drop_unshared_graph_names(std::vector<IndexedObject>& framed) {
  // Uses of each blank identifier: as a node, a type or a property.
  std::unordered_map<std::string_view, std::size_t> uses;
  // The keys are views of the identifiers' own text, so that text must stay put until the last
  // lookup.
  auto count = [&](const Id& id) {
    if (id.is_blank()) ++uses[id.text];
  };
  std::vector<NodeObject*> candidates;
  each_node(framed, [&](NodeObject& n) {
    // A bare reference is a node too: a graph _:g with one {"@id": "_:g"} elsewhere counts 2 and
    // keeps its name.
    if (n.id) count(*n.id);
    if (n.types)
      for (const Id& t : *n.types) count(t);
    for (const auto& entry : n.properties.entries()) count(entry.first);
    if (n.reverse)
      for (const auto& entry : n.reverse->entries()) count(entry.first);
    if (n.id && n.id->is_blank() && names_graph_alone(n)) candidates.push_back(&n);
  });
  // Gathered first and cleared afterwards: clearing an id frees the text that a key of `uses`
  // views, and a later lookup could still compare against it.
  std::vector<NodeObject*> unshared;
  for (NodeObject* n : candidates)
    if (uses[n->id->text] == 1) unshared.push_back(n);
  for (NodeObject* n : unshared) n->id.reset();

  // Names that are IRIs count here as well as blank ones. The answer spares the caller a walk over
  // the output when no such value is left.
  bool named_values = false;
  each_node(framed, [&](NodeObject& n) {
    for (const auto& [property, items] : n.properties.entries())
      for (const IndexedObject& v : items)
        named_values = named_values || (v.is_node() && v.node().graph && v.node().id);
  });
  return named_values;
}

std::unordered_set<std::string> graph_names_under_graph_terms(const Json& output,
                                                              OutputReading& reading) {
  std::unordered_set<std::string> found;
  struct Item {
    const Json* node;
    const OutputReading::Place* place;
  };
  std::vector<Item> pending;
  if (!output.is_object()) return found;
  // With an array here the walk starts from its items. Otherwise it starts from the output itself,
  // and an alias of "@graph" is met below as a keyword.
  if (const Json* graph = output.contains("@graph") ? &output["@graph"] : nullptr;
      graph && graph->is_array()) {
    for (const Json& item : *graph)
      if (item.is_object()) pending.push_back({&item, reading.top(item)});
  } else {
    pending.push_back({&output, reading.top(output)});
  }
  // Objects under `key` (one, or the items of an array), each with a way in.
  auto values = [](const Json& v, auto&& each) {
    if (v.is_object()) each(v);
    if (v.is_array())
      for (const Json& item : v)
        if (item.is_object()) each(item);
  };
  while (!pending.empty()) {
    // Not a structured binding: lambdas below capture it, which clang 14 refuses.
    const Json* node = pending.back().node;
    const OutputReading::Place* place = pending.back().place;
    pending.pop_back();
    for (auto it = node->begin(); it != node->end(); ++it) {
      const std::string& key = it.key();
      if (key == "@context") continue;
      const OutputReading::Key kind = reading.key(*place, key);
      // What lies under such a term is data, even where it looks like a node.
      if (kind == OutputReading::Key::JsonLiteral) continue;
      if (kind == OutputReading::Key::Keyword) {
        const std::string& keyword = reading.iri(*place, key);
        if (keyword == "@graph" || keyword == "@included" || keyword == "@nest") {
          values(*it, [&](const Json& v) {
            if (const OutputReading::Place* in = reading.inside_map(*place, key, v))
              pending.push_back({&v, in});
          });
        } else if (keyword == "@reverse" && it->is_object()) {
          // The reverse map is no node itself; its keys are properties, read in the context of the
          // node that holds it.
          for (auto r = it->begin(); r != it->end(); ++r)
            values(*r, [&](const Json& v) {
              if (const OutputReading::Place* in = reading.inside(*place, r.key(), v))
                pending.push_back({&v, in});
            });
        }
        continue;
      }
      // The keys of such a map are no properties, so the walk steps over them to the entries. A
      // "@graph" container combined with "@id" or "@index" ends here and is not recorded.
      if (reading.holds_map(*place, key)) {
        if (!it->is_object()) continue;
        for (auto m = it->begin(); m != it->end(); ++m)
          values(*m, [&](const Json& v) {
            if (const OutputReading::Place* in = reading.inside_map(*place, key, v))
              pending.push_back({&v, in});
          });
        continue;
      }
      const bool unnamed_graphs = reading.holds_unnamed_graphs(*place, key);
      values(*it, [&](const Json& v) {
        const OutputReading::Place* in = reading.inside(*place, key, v);
        if (!in) return;
        pending.push_back({&v, in});
        if (!unnamed_graphs) return;
        // With "id" an alias of "@id", the value {"id": "ex:g", "@graph": [...]} sets both flags;
        // the same value without its id sets one and is left alone.
        bool id = false, graph = false;
        for (auto m = v.begin(); m != v.end(); ++m) {
          // Read at the value's own place, where a scoped context may define aliases that the
          // outer node lacks.
          const std::string& k = reading.iri(*in, m.key());
          id = id || k == "@id";
          graph = graph || k == "@graph";
        }
        // The IRI is recorded and not the term, because the framed nodes list their properties by
        // IRI.
        if (id && graph) found.insert(reading.iri(*place, key));
      });
    }
  }
  return found;
}

void move_named_graphs_aside(std::vector<IndexedObject>& framed,
                             const std::unordered_set<std::string>& properties) {
  // For example, a value {"@id": "ex:g", "@graph": [...]} becomes {"@id": "ex:g"}, and the full
  // node goes to "@included" of the same node. The walk then enters it there, so named graphs
  // nested inside are treated too.
  each_node(framed, [&](NodeObject& n) {
    std::vector<IndexedObject> aside;
    for (auto& [property, items] : n.properties.entries()) {
      if (!properties.count(property.text)) continue;
      for (IndexedObject& v : items) {
        if (!v.is_node() || !v.node().graph || !v.node().id) continue;
        NodeObject reference;
        // Copied before the exchange below, which carries the whole graph node off with its name.
        reference.id = v.node().id;
        aside.push_back(std::exchange(v, IndexedObject{std::nullopt, std::move(reference)}));
      }
    }
    if (aside.empty()) return;
    if (!n.included) n.included.emplace();
    for (IndexedObject& graph : aside) n.included->insert(std::move(graph));
  });
}

}  // namespace quorv::jsonld_v2::framing
