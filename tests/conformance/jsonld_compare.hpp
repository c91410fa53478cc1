#pragma once
// JSON-LD object comparison of the W3C suites: objects by member, arrays
// without regard to order except under "@list", language tags in any case.

#include "json/json.hpp"

namespace quorv::conformance {

bool jsonld_equal(const json::Json& a, const json::Json& b);

// The same once every blank-node label ("_:..." strings) is taken as one and
// the same label: results whose labels are only renamed compare equal.
bool jsonld_equal_ignoring_labels(const json::Json& a, const json::Json& b);

}  // namespace quorv::conformance
