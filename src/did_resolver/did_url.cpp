/*
 * Parses a DID URL from left to right, moving a position past each part it accepts. Method and
 * identifier are required; the optional parts must come in the order parameters, path, query,
 * fragment. An optional part that does not match is left unread, and the check for leftover input
 * at the end then reports where it began.
 */
#include "did_resolver/did_url.hpp"

namespace quorv::did_resolver {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Capitals are excluded, so "did:Web:a" fails at offset 4.
bool is_method_char(char c) { return (c >= 'a' && c <= 'z') || is_digit(c); }
// A percent sign passes here without a check for hex digits after it, unlike in id_unit.
bool is_param_char(char c) {
  return is_alpha(c) || is_digit(c) || c == '_' || c == '.' || c == ':' || c == '%' || c == '-';
}

// Length of the identifier unit at `pos` (1 for a plain character, 3 for a
// percent escape), or 0 when none starts there.
std::size_t id_unit(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  char c = s[pos];
  if (is_alpha(c) || is_digit(c) || c == '.' || c == '-' || c == '_') return 1;
  // Both hex digits must be present: a trailing "%4" ends the identifier at the percent sign.
  if (c == '%' && pos + 2 < s.size() && is_hex(s[pos + 1]) && is_hex(s[pos + 2])) return 3;
  return 0;
}

std::size_t id_run(std::string_view s, std::size_t pos) {
  std::size_t p = pos;
  while (std::size_t n = id_unit(s, p)) p += n;
  return p;
}

template <class Pred>
std::size_t run(std::string_view s, std::size_t pos, Pred pred) {
  while (pos < s.size() && pred(s[pos])) ++pos;
  return pos;
}

}  // namespace

Result<DidUrl, DidUrlParseError> parse_did_url(std::string_view s) {
  auto fail = [](std::size_t at) { return make_err(DidUrlParseError{at}); };
  if (s.substr(0, 4) != "did:") return fail(0);
  std::size_t pos = 4;

  std::size_t method_end = run(s, pos, is_method_char);
  if (method_end == pos) return fail(pos);
  std::string_view method = s.substr(pos, method_end - pos);
  pos = method_end;
  if (pos >= s.size() || s[pos] != ':') return fail(pos);
  ++pos;

  // Segments ending in ":" then a non-empty last segment.
  std::size_t id_start = pos;
  // For "did:web:a:b" the first round stops at the colon at offset 9 and moves on to 10, the
  // second ends the loop, and the id is "a:b". Empty middle segments pass, but "did:web:a:" fails
  // at offset 10.
  for (;;) {
    std::size_t end = id_run(s, pos);
    if (end < s.size() && s[end] == ':') {
      pos = end + 1;
      continue;
    }
    break;
  }
  std::size_t id_end = id_run(s, pos);
  if (id_end == pos) return fail(pos);
  pos = id_end;

  std::map<std::string, std::string> params;
  while (pos < s.size() && s[pos] == ';') {
    std::size_t name_end = run(s, pos + 1, is_param_char);
    if (name_end == pos + 1 || name_end >= s.size() || s[name_end] != '=') break;
    std::size_t value_end = run(s, name_end + 1, is_param_char);
    // A repeated name keeps its last value, and a value may be empty.
    params[std::string(s.substr(pos + 1, name_end - pos - 1))] =
        std::string(s.substr(name_end + 1, value_end - name_end - 1));
    pos = value_end;
  }

  DidUrl out;
  if (pos < s.size() && s[pos] == '/') {
    std::size_t end = s.find_first_of("?#", pos + 1);
    if (end == std::string_view::npos) end = s.size();
    // A lone "/" is not a path, so "did:web:a/" fails at offset 9; an empty query fails likewise.
    if (end > pos + 1) {
      out.path = std::string(s.substr(pos, end - pos));
      pos = end;
    }
  }
  if (pos < s.size() && s[pos] == '?') {
    std::size_t end = s.find('#', pos + 1);
    if (end == std::string_view::npos) end = s.size();
    if (end > pos + 1) {
      out.query = std::string(s.substr(pos + 1, end - pos - 1));
      pos = end;
    }
  }
  // The fragment takes all the rest, further "#" characters included.
  if (pos < s.size() && s[pos] == '#') {
    out.fragment = std::string(s.substr(pos + 1));
    pos = s.size();
  }
  if (pos != s.size()) return fail(pos);

  out.method = std::string(method);
  out.id = std::string(s.substr(id_start, id_end - id_start));
  out.did = "did:" + out.method + ":" + out.id;
  out.url = std::string(s);
  if (!params.empty()) out.params = std::move(params);
  return out;
}

}  // namespace quorv::did_resolver
