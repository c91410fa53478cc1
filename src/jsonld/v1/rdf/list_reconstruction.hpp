#pragma once
// The list step of the RDF -> JSON-LD conversion: chains of blank list nodes
// become {"@list": [...]} at the place that refers to their head.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "errors/error.hpp"
#include "json/json.hpp"

namespace quorv::jsonld {

struct ListUsage {
  std::string node_id;
  std::string property;
};

using NodeObjects = std::unordered_map<std::string, json::Json>;
using GraphMap = std::unordered_map<std::string, NodeObjects>;
// Without a usage: the node is the object of more than one statement.
using ReferencedOnce = std::unordered_map<std::string, std::optional<ListUsage>>;
using NilUsages = std::unordered_map<std::string, std::vector<ListUsage>>;

// Lists nested in lists deeper than the expanded output may nest fail with
// the expansion's depth error.
JsonLdResult<void> reconstruct_lists(GraphMap& graphs, const ReferencedOnce& referenced_once,
                                     const NilUsages& nil_usages, bool json_ld_10);

}  // namespace quorv::jsonld
