#pragma once
// Which engine serves the JSON-LD operations, read afresh at each call.

namespace quorv::jsonld_v2 {

// ZORVANEK_JSONLD_V2 unset or not UTF-8: true. Otherwise trimmed of Unicode
// white space and ASCII lower-cased: "", "0", "no", "off", "false" give false.
bool jsonld_v2_enabled();

// The same rule on a given value (nullptr for unset).
bool jsonld_v2_enabled_by(const char* value);

}  // namespace quorv::jsonld_v2
