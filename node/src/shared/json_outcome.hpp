#pragma once
// A JSON result on its way back to JavaScript, prepared on the worker: as
// text for JSON.parse where that gives json_to_js's value (much faster on
// the JavaScript thread, and the tree is freed on the worker), else the tree.

#include "json/json.hpp"
#include "shared/settlement.hpp"

namespace quorv::node {

Outcome json_outcome(json::Json value);

}  // namespace quorv::node
