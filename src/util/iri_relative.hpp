#pragma once
// The relative reference of an IRI against a base IRI (RFC 3986 section 4.2
// and 5): a reference that resolves against the base to the IRI again.

#include <string>
#include <string_view>

namespace quorv::iri {

// `target` itself when no shorter reference resolves back to it (another
// scheme or authority, a base without a hierarchical path, invalid input).
// A reference whose first segment holds a colon or starts with "@" is written
// "./...", so that it reads neither as an IRI with a scheme nor as a JSON-LD
// keyword.
std::string relative_reference(std::string_view base, std::string_view target);

}  // namespace quorv::iri
