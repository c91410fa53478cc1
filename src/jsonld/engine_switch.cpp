/*
 * Turns the text of one environment variable into the choice for or against the second engine. The
 * text must be valid UTF-8 before it is decoded; it is then trimmed by code point, lower-cased and
 * held against a short list of refusals, so an unknown word enables the engine.
 */
#include "jsonld/engine_switch.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/ascii_case.hpp"
#include "util/utf8.hpp"

namespace quorv::jsonld_v2 {
namespace {

bool is_white_space(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

bool jsonld_v2_enabled_by(const char* value) {
  if (!value) return true;
  std::string_view text(value);
  if (!utf8::is_valid(text)) return true;
  std::vector<std::pair<std::size_t, std::uint32_t>> chars;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    chars.emplace_back(start, utf8::decode(text, pos));
  }
  std::size_t first = 0, last = chars.size();
  while (first < last && is_white_space(chars[first].second)) ++first;
  while (last > first && is_white_space(chars[last - 1].second)) --last;
  // Trimming counts characters but cutting needs bytes: U+00A0 followed by "Off" gives first 1,
  // begin 2 and end 5, hence "off". Text that is all white space gives begin and end at its size,
  // hence "" and false.
  std::size_t begin = first < chars.size() ? chars[first].first : text.size();
  std::size_t end = last < chars.size() ? chars[last].first : text.size();
  std::string trimmed = ascii::to_lower(text.substr(begin, end - begin));
  return !(trimmed.empty() || trimmed == "0" || trimmed == "no" || trimmed == "off" ||
           trimmed == "false");
}

bool jsonld_v2_enabled() { return jsonld_v2_enabled_by(std::getenv("ZORVANEK_JSONLD_V2")); }

}  // namespace quorv::jsonld_v2
