/*
 * Checks the shape of a language tag without looking its subtags up in a registry. A tag passes if
 * it equals a listed exception, or if its hyphen-separated subtags form a private-use tag or a
 * regular one. The regular check moves one index through the subtags in a fixed order, and
 * whatever it cannot place must be a private-use tail.
 */
#include "util/bcp47.hpp"

#include <array>
#include <vector>

#include "util/ascii_case.hpp"

namespace quorv::bcp47 {
namespace {

bool alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

bool all(std::string_view s, bool (*pred)(char)) {
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}
bool alnum(char c) { return alpha(c) || digit(c); }
bool is_alpha(std::string_view s, std::size_t lo, std::size_t hi) {
  return s.size() >= lo && s.size() <= hi && all(s, alpha);
}
bool is_alnum(std::string_view s, std::size_t lo, std::size_t hi) {
  return s.size() >= lo && s.size() <= hi && all(s, alnum);
}
using ascii::equal_nocase;

// Matched as whole tags before the grammar is tried, because some do not fit it: "i-ami" starts
// with a one-letter subtag.
constexpr std::array<std::string_view, 26> kGrandfathered = {
    "en-GB-oed", "i-ami",     "i-bnn",     "i-default",  "i-enochian",  "i-hak",  "i-klingon",
    "i-lux",     "i-mingo",   "i-navajo",  "i-pwn",      "i-tao",       "i-tay",  "i-tsu",
    "sgn-BE-FR", "sgn-BE-NL", "sgn-CH-DE", "art-lojban", "cel-gaulish", "no-bok", "no-nyn",
    "zh-guoyu",  "zh-hakka",  "zh-min",    "zh-min-nan", "zh-xiang"};

std::vector<std::string_view> split(std::string_view tag) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t dash = tag.find('-', start);
    out.push_back(tag.substr(start, dash == std::string_view::npos ? tag.npos : dash - start));
    if (dash == std::string_view::npos) return out;
    start = dash + 1;
  }
}

// "x" 1*("-" (1*8alphanum)) from subtag i on.
bool private_use(const std::vector<std::string_view>& st, std::size_t i) {
  if (i >= st.size() || !equal_nocase(st[i], "x") || i + 1 >= st.size()) return false;
  for (std::size_t j = i + 1; j < st.size(); ++j)
    if (!is_alnum(st[j], 1, 8)) return false;
  return true;
}

// Needs at least one subtag. Optional parts are told apart by length and character kind, so one
// forward pass without backtracking is enough.
bool langtag(const std::vector<std::string_view>& st) {
  std::size_t i = 0;
  // language
  if (is_alpha(st[0], 2, 3)) {
    i = 1;
    // Up to three three-letter subtags may follow a short language, such as "cmn" in "zh-cmn".
    for (int ext = 0; ext < 3 && i < st.size() && is_alpha(st[i], 3, 3); ++ext) ++i;
  } else if (is_alpha(st[0], 4, 8)) {
    i = 1;
  } else {
    return false;
  }
  if (i < st.size() && is_alpha(st[i], 4, 4)) ++i;  // script
  if (i < st.size() && (is_alpha(st[i], 2, 2) || (st[i].size() == 3 && all(st[i], digit)))) ++i;
  while (i < st.size() &&
         (is_alnum(st[i], 5, 8) || (st[i].size() == 4 && digit(st[i][0]) && all(st[i], alnum))))
    ++i;  // variants
  while (i < st.size() && st[i].size() == 1 && alnum(st[i][0]) &&
         ascii::to_lower(st[i][0]) != 'x') {
    std::size_t j = i + 1;  // extension: singleton 1*("-" 2*8alphanum)
    while (j < st.size() && is_alnum(st[j], 2, 8)) ++j;
    // A singleton needs at least one subtag after it, so "en-a" is refused.
    if (j == i + 1) return false;
    i = j;
  }
  if (i == st.size()) return true;
  return private_use(st, i);
}

}  // namespace

bool is_well_formed(std::string_view tag) {
  if (tag.empty()) return false;
  for (auto g : kGrandfathered)
    if (equal_nocase(tag, g)) return true;
  auto subtags = split(tag);
  // Refuses leading, trailing and doubled hyphens, such as "en--US".
  for (auto s : subtags)
    if (s.empty()) return false;
  if (private_use(subtags, 0)) return true;
  return langtag(subtags);
}

}  // namespace quorv::bcp47
