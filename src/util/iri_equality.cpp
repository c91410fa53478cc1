/*
 * Reduces an IRI to one string that its equivalent spellings share, so that comparing two results
 * compares the IRIs. normal_form splits the text and writes the components back in order,
 * lower-casing the scheme and passing the others through append_normalized. The path is normalized
 * into a buffer of its own, because dot segments are removed from it afterwards.
 */
#include "util/iri_equality.hpp"

#include "util/ascii_case.hpp"
#include "util/iri.hpp"

namespace quorv::iri {
namespace {

using ascii::to_lower;
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

// Percent escapes of unreserved characters decoded, the others upper-cased.
void append_normalized(std::string_view s, std::string& out, bool lower_case) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // A truncated or non-hex escape is not an error: it falls through and its "%" is copied as it
    // stands.
    if (c == '%' && i + 2 < s.size()) {
      int h = hex_value(s[i + 1]), l = hex_value(s[i + 2]);
      if (h >= 0 && l >= 0) {
        char decoded = static_cast<char>(h * 16 + l);
        // %7e gives 7 * 16 + 14 = 126, "~", and is decoded; %2f is the delimiter "/" and stays
        // escaped, as %2F, so the component keeps its structure.
        if (unreserved(decoded)) {
          out.push_back(lower_case ? to_lower(decoded) : decoded);
        } else {
          out.push_back('%');
          out.push_back(upper(s[i + 1]));
          out.push_back(upper(s[i + 2]));
        }
        i += 2;
        continue;
      }
    }
    out.push_back(lower_case ? to_lower(c) : c);
  }
}

}  // namespace

std::string normal_form(std::string_view text) {
  IriParts parts = split(text);
  std::string out;
  out.reserve(text.size());
  if (parts.scheme) {
    for (char c : *parts.scheme) out.push_back(to_lower(c));
    out.push_back(':');
  }
  if (parts.authority) {
    out += "//";
    std::string_view authority = *parts.authority;
    std::size_t at = authority.rfind('@');
    std::string_view userinfo;
    if (at != std::string_view::npos) {
      userinfo = authority.substr(0, at + 1);
      authority = authority.substr(at + 1);
    }
    append_normalized(userinfo, out, false);
    append_normalized(authority, out, true);
  }
  std::string path;
  append_normalized(parts.path, path, false);
  // Unescaping came first, so "%2E%2E" counts as ".." here. Without a scheme the dots stay, as a
  // relative path needs them until it is resolved.
  out += parts.scheme ? remove_dot_segments(path) : path;
  if (parts.query) {
    out.push_back('?');
    append_normalized(*parts.query, out, false);
  }
  if (parts.fragment) {
    out.push_back('#');
    append_normalized(*parts.fragment, out, false);
  }
  return out;
}

}  // namespace quorv::iri
