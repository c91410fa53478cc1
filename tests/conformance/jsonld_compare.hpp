#pragma once
// JSON-LD object comparison of the W3C suites: objects by member, arrays
// without regard to order except under "@list", language tags in any case.

#include "json/json.hpp"

namespace quorv::conformance {

bool jsonld_equal(const json::Json& a, const json::Json& b);

}  // namespace quorv::conformance
