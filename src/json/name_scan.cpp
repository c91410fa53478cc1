#include "json/name_scan.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "json/duplicate_member.hpp"
#include "json/indexed_map.hpp"
#include "json/lone_surrogate.hpp"
#include "json/seen_names.hpp"
#include "util/utf8.hpp"

namespace quorv::json {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool ends_word(char c) {
  switch (c) {
    case '{':
    case '}':
    case '[':
    case ']':
    case ':':
    case ',':
    case '"':
    case '\'':
    case '/':
      return true;
    default:
      return is_space(c);
  }
}

// A code unit as UTF-8, a lone surrogate in the same three-byte form, so that
// two equal escapes give equal names and no scalar value gives the same bytes.
void append_unit(std::uint32_t cp, std::string& out) {
  if (cp >= 0xD800 && cp <= 0xDFFF) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    return;
  }
  utf8::append(cp, out);
}

char unescaped(char e) {
  switch (e) {
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return e;  // '"', '\\', '/', '\'' and what lenient readers take as itself
  }
}

// The quoted string at text[at], decoded into `out`; returns the offset after
// its closing quote (the text's end when it has none).
std::size_t read_quoted(std::string_view text, std::size_t at, std::string& out) {
  const char quote = text[at];
  std::size_t i = at + 1;
  while (i < text.size()) {
    char c = text[i];
    if (c == quote) return i + 1;
    if (c != '\\') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) return text.size();
    char e = text[i + 1];
    std::optional<std::uint32_t> unit = e == 'u' ? hex4_at(text, i + 2) : std::nullopt;
    if (!unit) {
      out.push_back(unescaped(e));
      i += 2;
      continue;
    }
    i += 6;
    std::uint32_t cp = *unit;
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i] == '\\' &&
        text[i + 1] == 'u')
      if (auto low = hex4_at(text, i + 2); low && *low >= 0xDC00 && *low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
        i += 6;
      }
    append_unit(cp, out);
  }
  return text.size();
}

// The token at text[at] (a quoted string or a bare word, at least one byte),
// its name into `out`; returns the offset after it.
std::size_t read_token(std::string_view text, std::size_t at, std::string& out) {
  out.clear();
  if (text[at] == '"' || text[at] == '\'') return read_quoted(text, at, out);
  std::size_t i = at + 1;
  while (i < text.size() && !ends_word(text[i])) ++i;
  out.assign(text.data() + at, i - at);
  return i;
}

// The offset after the comment at text[at], or `at` when none starts there.
std::size_t skip_comment(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size() || text[at] != '/') return at;
  if (text[at + 1] == '/') {
    std::size_t end = text.find('\n', at + 2);
    return end == std::string_view::npos ? text.size() : end + 1;
  }
  if (text[at + 1] == '*') {
    std::size_t end = text.find("*/", at + 2);
    return end == std::string_view::npos ? text.size() : end + 2;
  }
  return at;
}

bool colon_follows(std::string_view text, std::size_t i) {
  while (i < text.size() && is_space(text[i])) ++i;
  return i < text.size() && text[i] == ':';
}

}  // namespace

std::optional<ReadError> scan_repeated_name(std::string_view text) {
  std::vector<std::uint64_t> open;  // per open bracket: 0 for '[', the object's number for '{'
  std::uint64_t objects = 0;
  // One table for the names of all objects: an object's names stay when it
  // closes, which costs at most one entry per name of the text.
  SeenNames names;
  std::string name;
  std::string earlier;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (is_space(c) || c == ':' || c == ',') {
      ++i;
      continue;
    }
    if (c == '{' || c == '[') {
      open.push_back(c == '{' ? ++objects : 0);
      ++i;
      continue;
    }
    if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
      ++i;
      continue;
    }
    if (std::size_t after = skip_comment(text, i); after != i) {
      i = after;
      continue;
    }
    const std::size_t at = i;
    i = read_token(text, at, name);
    if (open.empty() || open.back() == 0 || !colon_follows(text, i)) continue;
    // The object's number times an odd constant: one name in two objects
    // never hashes alike, so equal hash and name are a repeat in one object.
    const std::uint64_t hash = member_hash(name) ^ (open.back() * 0x9E3779B97F4A7C15ULL);
    auto same = [&](std::size_t earlier_at) {
      read_token(text, earlier_at, earlier);
      return earlier == name;
    };
    if (!names.add(hash, at, same)) return duplicate_member_error(name, at);
  }
  return std::nullopt;
}

}  // namespace quorv::json
