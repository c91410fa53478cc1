#pragma once
// IRI equality by RFC 3986 section 6.2.2: scheme and host without case,
// percent-encoded unreserved characters decoded, other escapes in upper
// case, dot segments removed. Two IRIs are equal when their normal forms are.

#include <string>
#include <string_view>

namespace quorv::iri {

std::string normal_form(std::string_view iri);

}  // namespace quorv::iri
