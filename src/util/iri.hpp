#pragma once
// IRI parsing (RFC 3987 syntax) and reference resolution (RFC 3986 section 5).

#include <optional>
#include <string>
#include <string_view>

namespace quorv::iri {

// The five components of an IRI reference; absent components are nullopt
// (an empty but present query or fragment is "").
struct IriParts {
  std::optional<std::string_view> scheme;
  std::optional<std::string_view> authority;
  std::string_view path;
  std::optional<std::string_view> query;
  std::optional<std::string_view> fragment;
};

// Splits by the RFC 3986 appendix B pattern; never fails.
IriParts split(std::string_view text);

// Starts with an RFC 3986 scheme and ":", whatever follows: such a text is
// taken as absolute even where it is no well-formed IRI.
bool has_scheme(std::string_view text);

// RFC 3987 rule IRI: a scheme, ":", the hierarchical part, query, fragment.
bool is_valid_iri(std::string_view text);
// RFC 3987 rule absolute-IRI (no fragment).
bool is_valid_absolute_iri(std::string_view text);
// RFC 3987 rule IRI-reference (an IRI or a relative reference).
bool is_valid_iri_reference(std::string_view text);

// RFC 3986 section 5.2.2 (strict) with 5.2.3 merge, 5.2.4 dot-segment
// removal and 5.3 recomposition. `base` must be an absolute IRI; its fragment
// is ignored.
std::string resolve(std::string_view base, std::string_view reference);

// RFC 3986 section 5.2.4.
std::string remove_dot_segments(std::string_view path);

}  // namespace quorv::iri
