#pragma once
// Canonical statements and the placeholder IRIs that stand for blank nodes
// while a derived document is framed.

#include <string>
#include <string_view>
#include <vector>

namespace quorv::jsonld::signatures {

// The non-empty lines of canonical N-Quads, without their line feeds.
std::vector<std::string> canonical_statements(std::string_view text);

// "_:label" (letters, digits, "_"), ended by a blank, tab, line feed or the end,
// becomes "<urn:bnid:_:label>", wherever it stands (literals too).
std::string blank_nodes_to_urn_bnid(std::string_view statement);
// "<urn:bnid:_:c14n…>" back to "_:c14n…".
std::string urn_bnid_to_blank_nodes(std::string_view statement);

}  // namespace quorv::jsonld::signatures
