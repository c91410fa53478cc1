/*
 * Validates, splits and resolves IRIs held as UTF-8 text. The validators cut a text at its
 * delimiters and check the pieces with one shared character scanner, whose flags say what a
 * component admits beyond the unreserved characters. Splitting and resolving do no such checks:
 * they work on views into the caller's text and keep an absent component apart from an empty one.
 * A caller that needs a valid result must therefore validate separately.
 */
#include "util/iri.hpp"

#include <array>
#include <cstdint>

#include "util/utf8.hpp"

namespace quorv::iri {
namespace {

constexpr bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_hex(char c) {
  return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
constexpr bool is_unreserved_ascii(char c) {
  return is_alpha(c) || is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
constexpr bool is_sub_delim(char c) {
  switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
      return true;
    default:
      return false;
  }
}

bool is_ucschar(uint32_t cp) {
  if (cp >= 0xA0 && cp <= 0xD7FF) return true;
  if (cp >= 0xF900 && cp <= 0xFDCF) return true;
  if (cp >= 0xFDF0 && cp <= 0xFFEF) return true;
  // The mask drops the last two code points of each plane: 0x1FFFE has low bits 0xFFFE and is
  // refused.
  if (cp >= 0x10000 && cp <= 0xEFFFD) return (cp & 0xFFFF) <= 0xFFFD;
  return false;
}

// These code points are admitted only where kPrivate is passed, which the query check alone does.
bool is_iprivate(uint32_t cp) {
  return (cp >= 0xE000 && cp <= 0xF8FF) || (cp >= 0xF0000 && cp <= 0xFFFFD) ||
         (cp >= 0x100000 && cp <= 0x10FFFD);
}

// Which characters a component admits, besides iunreserved and pct-encoded.
enum Extra : unsigned {
  kSubDelims = 1,
  kColon = 2,
  kAt = 4,
  kSlash = 8,
  kQuestion = 16,
  kPrivate = 32,
};

// The next free bit after the Extra flags, so a combined mask still fits in the unsigned char of
// the class table.
constexpr unsigned kUnreservedAscii = 64;

// For each ASCII byte, the Extra bits that admit it, and kUnreservedAscii.
constexpr std::array<unsigned char, 128> kAsciiClass = [] {
  std::array<unsigned char, 128> table{};
  for (int c = 0; c < 128; ++c) {
    const char ch = static_cast<char>(c);
    unsigned bits = 0;
    if (is_unreserved_ascii(ch)) bits |= kUnreservedAscii;
    if (is_sub_delim(ch)) bits |= kSubDelims;
    if (ch == ':') bits |= kColon;
    if (ch == '@') bits |= kAt;
    if (ch == '/') bits |= kSlash;
    if (ch == '?') bits |= kQuestion;
    table[c] = static_cast<unsigned char>(bits);
  }
  return table;
}();

// For each set of ASCII Extra bits, the bytes admitted one by one (no '%',
// nothing from 0x80): lets plain runs be checked eight bytes at a time.
constexpr unsigned kAsciiExtras = kSubDelims | kColon | kAt | kSlash | kQuestion;
// Indexed first by the set of ASCII extras (0 to 31), then by byte. Entries for '%' and for bytes
// from 0x80 stay 0, which sends them to the slower checks.
constexpr auto kPlainByte = [] {
  std::array<std::array<unsigned char, 256>, kAsciiExtras + 1> table{};
  for (unsigned extra = 0; extra <= kAsciiExtras; ++extra)
    for (int c = 0; c < 128; ++c)
      table[extra][c] = (kAsciiClass[c] & (kUnreservedAscii | extra)) != 0 ? 1 : 0;
  return table;
}();

// Every character of `s` is iunreserved, pct-encoded, or one of `extra`.
bool all_chars(std::string_view s, unsigned extra) {
  const unsigned admitted = kUnreservedAscii | extra;
  // The mask removes kPrivate, which has no ASCII meaning and would index past the table.
  const auto& plain = kPlainByte[extra & kAsciiExtras];
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0;
  // Non-short-circuit & tests eight bytes with one branch. The first block holding a byte that is
  // not plain ends this loop for good, and the loop below handles the rest one character at a
  // time.
  while (i + 8 <= s.size() &&
         (plain[bytes[i]] & plain[bytes[i + 1]] & plain[bytes[i + 2]] & plain[bytes[i + 3]] &
          plain[bytes[i + 4]] & plain[bytes[i + 5]] & plain[bytes[i + 6]] & plain[bytes[i + 7]]))
    i += 8;
  while (i < s.size()) {
    char c = s[i];
    auto uc = static_cast<unsigned char>(c);
    if (uc < 0x80) {
      if (kAsciiClass[uc] & admitted) {
        ++i;
      } else if (c == '%') {
        // Both hex digits must exist before they are read, so a text ending in "%4" is refused.
        if (i + 2 >= s.size()) return false;
        if (!is_hex(s[i + 1]) || !is_hex(s[i + 2])) return false;
        i += 3;
      } else {
        return false;
      }
      continue;
    }
    // The sequence is checked before it is decoded; length 0 means malformed UTF-8 and fails the
    // whole text.
    std::size_t len = utf8::valid_sequence_length(s.substr(i));
    if (len == 0) return false;
    std::size_t pos = i;
    uint32_t cp = utf8::decode(s, pos);
    if (!is_ucschar(cp) && !((extra & kPrivate) && is_iprivate(cp))) return false;
    i += len;
  }
  return true;
}

constexpr unsigned kPchar = kSubDelims | kColon | kAt;

bool valid_scheme(std::string_view s) {
  if (s.empty() || !is_alpha(s[0])) return false;
  for (char c : s)
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

bool valid_ipv4(std::string_view s) {
  int parts = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    std::size_t n = i - start;
    // At most three digits also keeps the value below 1000, so the sum cannot overflow.
    if (n == 0 || n > 3) return false;
    // Refuses leading zeros: "0" passes, "01" does not.
    if (n > 1 && s[start] == '0') return false;
    int v = 0;
    for (std::size_t k = start; k < i; ++k) v = v * 10 + (s[k] - '0');
    if (v > 255) return false;
    ++parts;
    if (i == s.size()) break;
    if (s[i] != '.') return false;
    ++i;
  }
  return parts == 4;
}

bool valid_ipv6(std::string_view s) {
  // h16 groups separated by ":", at most one "::", optionally ending in IPv4.
  int groups = 0;
  bool elided = false;
  std::size_t i = 0;
  if (s.substr(0, 2) == "::") {
    elided = true;
    i = 2;
    // "::" alone is the all-zero address.
    if (i == s.size()) return true;
  } else if (!s.empty() && s[0] == ':') {
    return false;
  }
  while (i < s.size()) {
    std::size_t start = i;
    while (i < s.size() && is_hex(s[i])) ++i;
    // The digits just scanned turn out to begin a dotted part, so it is parsed again from the
    // start of the group and must run to the end.
    if (i < s.size() && s[i] == '.') {
      // Trailing IPv4 part counts as two groups.
      if (!valid_ipv4(s.substr(start))) return false;
      groups += 2;
      i = s.size();
      break;
    }
    std::size_t n = i - start;
    if (n == 0 || n > 4) return false;
    ++groups;
    if (i == s.size()) break;
    if (s[i] != ':') return false;
    ++i;
    if (i < s.size() && s[i] == ':') {
      // A second "::" would leave the lengths of the two gaps undecided.
      if (elided) return false;
      elided = true;
      ++i;
      // Ending in "::" is fine, as in "1::"; the branch below refuses a single trailing colon.
      if (i == s.size()) break;
    } else if (i == s.size()) {
      return false;
    }
  }
  return elided ? groups < 8 : groups == 8;
}

bool valid_ip_literal(std::string_view s) {
  if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
  std::string_view inner = s.substr(1, s.size() - 2);
  if (!inner.empty() && (inner[0] == 'v' || inner[0] == 'V')) {
    std::size_t dot = inner.find('.');
    // Needs at least one hex digit between the "v" and the dot, and at least one character after
    // the dot.
    if (dot == std::string_view::npos || dot < 2 || dot + 1 >= inner.size()) return false;
    for (std::size_t k = 1; k < dot; ++k)
      if (!is_hex(inner[k])) return false;
    for (char c : inner.substr(dot + 1))
      if (!is_unreserved_ascii(c) && !is_sub_delim(c) && c != ':') return false;
    return true;
  }
  return valid_ipv6(inner);
}

bool valid_authority(std::string_view a) {
  // The last "@" ends the user part. An earlier one falls inside that part, where kAt is not
  // admitted, so it is refused.
  std::size_t at = a.rfind('@');
  if (at != std::string_view::npos) {
    if (!all_chars(a.substr(0, at), kSubDelims | kColon)) return false;
    a = a.substr(at + 1);
  }
  std::string_view host = a;
  // A bracketed host is handled first because its own colons would be mistaken for the port
  // separator.
  if (!a.empty() && a[0] == '[') {
    std::size_t close = a.find(']');
    if (close == std::string_view::npos) return false;
    host = a.substr(0, close + 1);
    std::string_view rest = a.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return false;
      for (char c : rest.substr(1))
        if (!is_digit(c)) return false;
    }
    return valid_ip_literal(host);
  }
  // The port may be empty and has no length limit. With "a:b:80" the host becomes "a:b", and its
  // colon is then refused.
  std::size_t colon = a.rfind(':');
  if (colon != std::string_view::npos) {
    for (char c : a.substr(colon + 1))
      if (!is_digit(c)) return false;
    host = a.substr(0, colon);
  }
  return all_chars(host, kSubDelims);
}

bool valid_query(std::string_view q) {
  return all_chars(q, kPchar | kSlash | kQuestion | kPrivate);
}
bool valid_fragment(std::string_view f) { return all_chars(f, kPchar | kSlash | kQuestion); }

// `rest` is everything after "scheme:" (or the whole relative reference).
bool valid_after_scheme(std::string_view rest, bool relative, bool allow_fragment) {
  // The fragment is cut off before the query because it may itself contain "?", which must not
  // start a query.
  std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    if (!allow_fragment || !valid_fragment(rest.substr(hash + 1))) return false;
    rest = rest.substr(0, hash);
  }
  std::size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    if (!valid_query(rest.substr(question + 1))) return false;
    rest = rest.substr(0, question);
  }
  std::string_view path = rest;
  if (rest.substr(0, 2) == "//") {
    std::string_view after = rest.substr(2);
    std::size_t slash = after.find('/');
    std::string_view authority = after.substr(0, slash);
    if (!valid_authority(authority)) return false;
    // What follows the authority is either empty or starts with "/".
    path = slash == std::string_view::npos ? std::string_view() : after.substr(slash);
  } else if (relative && !path.empty() && path[0] != '/') {
    // ipath-noscheme: no ":" in the first segment.
    std::size_t slash = path.find('/');
    // A colon in the first segment would read as a scheme, so "a:b" fails here while "./a:b"
    // passes.
    if (path.substr(0, slash).find(':') != std::string_view::npos) return false;
  }
  return all_chars(path, kPchar | kSlash);
}

}  // namespace

// Never fails: text that fits no other component ends up in the path. The parts point into the
// text and are valid only as long as it is. "a?" has an empty query, "a" has none.
IriParts split(std::string_view text) {
  IriParts parts;
  std::string_view rest = text;
  // scheme: up to the first ":" when no "/", "?" or "#" comes before it.
  std::size_t colon = rest.find(':');
  std::size_t delim = rest.find_first_of("/?#");
  if (colon != std::string_view::npos && colon > 0 &&
      (delim == std::string_view::npos || colon < delim)) {
    parts.scheme = rest.substr(0, colon);
    rest = rest.substr(colon + 1);
  }
  std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    parts.fragment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  std::size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    parts.query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  if (rest.substr(0, 2) == "//") {
    std::string_view after = rest.substr(2);
    std::size_t slash = after.find('/');
    parts.authority = after.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : after.substr(slash);
  }
  parts.path = rest;
  return parts;
}

bool has_scheme(std::string_view text) {
  std::size_t colon = text.find(':');
  // No separate search for "/" is needed: in "a/b:c" the candidate "a/b" is not a valid scheme.
  return colon != std::string_view::npos && valid_scheme(text.substr(0, colon));
}

bool is_valid_iri(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || !valid_scheme(text.substr(0, colon))) return false;
  return valid_after_scheme(text.substr(colon + 1), false, true);
}

bool is_valid_absolute_iri(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || !valid_scheme(text.substr(0, colon))) return false;
  // Differs from the full IRI check only in refusing a fragment, even an empty one.
  return valid_after_scheme(text.substr(colon + 1), false, false);
}

bool is_valid_iri_reference(std::string_view text) {
  // A text with a scheme is tried first, since the relative form refuses a colon in its first
  // segment.
  if (is_valid_iri(text)) return true;
  return valid_after_scheme(text, true, true);
}

std::string remove_dot_segments(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  std::string_view in = input;
  // Each pass shortens the remaining input or replaces it with "/", and finished segments collect
  // in the output. "/a/b/../c" builds "/a/b", drops "/b" at the "..", and ends as "/a/c".
  while (!in.empty()) {
    if (in.substr(0, 3) == "../") {
      in.remove_prefix(3);
    } else if (in.substr(0, 2) == "./") {
      in.remove_prefix(2);
    } else if (in.substr(0, 3) == "/./") {
      // Two of the three characters go, so the second slash stays to begin the next segment.
      in.remove_prefix(2);
    } else if (in == "/.") {
      in = "/";
    } else if (in.substr(0, 4) == "/../" || in == "/..") {
      if (in.size() == 3) {
        in = "/";
      } else {
        in.remove_prefix(3);
      }
      // Takes back the last written segment with its slash. With nothing left to take, ".." has no
      // effect, so a path cannot climb above its root.
      std::size_t last = out.rfind('/');
      out.resize(last == std::string::npos ? 0 : last);
    } else if (in == "." || in == "..") {
      in = {};
    } else {
      // A leading slash belongs to the segment, so the search starts behind it; otherwise the
      // segment would be empty and the loop would not advance.
      std::size_t start = in[0] == '/' ? 1 : 0;
      std::size_t next = in.find('/', start);
      std::string_view segment = in.substr(0, next);
      out.append(segment);
      in.remove_prefix(segment.size());
    }
  }
  return out;
}

namespace {

std::string merge_paths(const IriParts& base, std::string_view reference_path) {
  if (base.authority && base.path.empty()) return "/" + std::string(reference_path);
  std::size_t last = base.path.rfind('/');
  if (last == std::string_view::npos) return std::string(reference_path);
  // Keeps the base up to its last slash: "/a/b" with "c" gives "/a/c".
  std::string merged(base.path.substr(0, last + 1));
  merged.append(reference_path);
  return merged;
}

}  // namespace

std::string resolve(std::string_view base_text, std::string_view reference) {
  IriParts r = split(reference);
  IriParts base = split(base_text);
  std::optional<std::string_view> scheme, authority, query;
  std::string path;
  if (r.scheme) {
    scheme = r.scheme;
    authority = r.authority;
    path = remove_dot_segments(r.path);
    query = r.query;
  } else {
    if (r.authority) {
      authority = r.authority;
      path = remove_dot_segments(r.path);
      query = r.query;
    } else {
      if (r.path.empty()) {
        path = std::string(base.path);
        // The base query is inherited only when the reference has neither path nor query; a bare
        // "?" replaces it with an empty one.
        query = r.query ? r.query : base.query;
      } else {
        if (r.path[0] == '/') {
          path = remove_dot_segments(r.path);
        } else {
          path = remove_dot_segments(merge_paths(base, r.path));
        }
        query = r.query;
      }
      authority = base.authority;
    }
    scheme = base.scheme;
  }
  std::string out;
  out.reserve(base_text.size() + reference.size());
  if (scheme) {
    out.append(*scheme);
    out.push_back(':');
  }
  if (authority) {
    out.append("//");
    out.append(*authority);
  }
  out.append(path);
  // Tests presence, not length, so an empty query keeps its "?".
  if (query) {
    out.push_back('?');
    out.append(*query);
  }
  // The fragment comes from the reference alone; the base's is dropped.
  if (r.fragment) {
    out.push_back('#');
    out.append(*r.fragment);
  }
  return out;
}

}  // namespace quorv::iri
