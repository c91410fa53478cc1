/*
 * Writes JSON numbers as the text of RDF literals, in an integer or a double form. number_literal
 * looks at the spelling first and the parsed value second, so integer digits that fit never pass
 * through a double and lose precision. canonical_integer starts from a parsed JSON number and goes
 * through a double only when it is not held as an integer.
 */
#include "rdf/number_forms.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorv::rdf {

std::string canonical_double(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  // "%1.15E" as JSON-LD prescribes, trailing zeros of the mantissa dropped
  // (one digit stays after the point).
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15e", v);
  std::string s(buf);
  std::size_t e = s.find('e');
  int exp10 = std::atoi(s.c_str() + e + 1);
  std::string mantissa = s.substr(0, e);
  std::size_t keep = mantissa.size();
  while (keep > 0 && mantissa[keep - 1] == '0') --keep;
  // 1e21 arrives here as "1." with its zeros cut; taking one zero back gives "1.0", hence
  // "1.0E21".
  if (keep > 0 && mantissa[keep - 1] == '.') ++keep;
  mantissa.resize(keep);
  return mantissa + "E" + std::to_string(exp10);
}

namespace {

// A whole double below 1e21 has an exact decimal expansion without a point.
std::string whole_double_text(double f) {
  // Catches -0.0 too, which "%.0f" would print as "-0".
  if (f == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", f);
  return buf;
}

// Optional "-", then digits only.
bool is_integer_text(std::string_view t) {
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

}  // namespace

std::string canonical_integer(const json::Json& number) {
  if (number.is_number_unsigned()) return std::to_string(number.get<std::uint64_t>());
  if (number.is_number_integer()) return std::to_string(number.get<std::int64_t>());
  return whole_double_text(number.get<double>());
}

NumberLiteral number_literal(std::string_view text, bool as_double) {
  if (!as_double && is_integer_text(text)) {
    std::string_view digits = text[0] == '-' ? text.substr(1) : text;
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return {"0", false};  // "-0" too
    digits.remove_prefix(first);
    // 21 digits without leading zeros stay below 10^21, and "-007" gives "-7". Longer ones parse
    // to at least 1e21 and end in the double form.
    if (digits.size() <= 21) {
      std::string out = text[0] == '-' ? "-" : "";
      out += digits;
      return {std::move(out), false};
    }
  }
  // The copy supplies the terminating null that strtod needs and a string_view need not have.
  double f = std::strtod(std::string(text).c_str(), nullptr);
  if (!as_double && std::isfinite(f) && std::floor(f) == f && std::fabs(f) < 1e21)
    return {whole_double_text(f), false};
  return {canonical_double(f), true};
}

}  // namespace quorv::rdf
