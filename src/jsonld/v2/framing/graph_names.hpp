#pragma once
// How the framed nodes name the graphs they hold, so that the output reads
// back with the input's graph names: a blank name used nowhere else is left
// out, and a graph that keeps its name is moved beside the node that refers
// to it where the property's term would read a name as another graph.

#include <string>
#include <unordered_set>
#include <vector>

#include "json/json.hpp"
#include "jsonld/v2/core/expanded.hpp"
#include "jsonld/v2/framing/output_reading.hpp"

namespace quorv::jsonld_v2::framing {

// Leaves out each blank graph name that the output uses only on its graph.
// True when a property value is still a graph with its name.
bool drop_unshared_graph_names(std::vector<core::IndexedObject>& framed);

// The IRIs of the properties under which the compacted output writes a graph
// with its name through a term whose "@graph" container has neither "@id"
// nor "@index": read again, that term wraps the graph in one more.
std::unordered_set<std::string> graph_names_under_graph_terms(const json::Json& output,
                                                              OutputReading& reading);

// Each named graph under one of `properties` becomes a reference there and
// a node of the referring node's "@included", which states the same.
void move_named_graphs_aside(std::vector<core::IndexedObject>& framed,
                             const std::unordered_set<std::string>& properties);

}  // namespace quorv::jsonld_v2::framing
