#pragma once
// The relative reference of an IRI against a base IRI (RFC 3986 section 4.2
// and 5): a reference that resolves against the base to the IRI again.

#include <string>
#include <string_view>

namespace quorv::iri {

// `target` itself when no shorter reference resolves back to it (another
// scheme or authority, a base without a hierarchical path, invalid input).
std::string relative_reference(std::string_view base, std::string_view target);

}  // namespace quorv::iri
