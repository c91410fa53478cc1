/*
 * Writes a JSON value as canonical text, so that equal values give equal strings.
 * canonicalize_json walks the value recursively and appends to one shared output; write_number
 * formats numbers, and utf16 builds the sort keys for object members. A failure in a nested value
 * stops the whole walk.
 */
#include "rdf/canonical_json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "util/utf8.hpp"

namespace quorv::rdf {

using json::Json;

const char* to_string(CanonicalizeJsonError) { return "InvalidNumber"; }

namespace {

// ECMAScript Number::toString, which RFC 8785 prescribes.
void write_number(double v, std::string& out) {
  // Negative zero also compares equal to zero, so its sign is dropped here.
  if (v == 0) {
    out += '0';
    return;
  }
  char buf[64];
  // Without a precision, to_chars gives the shortest digits that read back as the same double;
  // only their layout is decided below.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  bool negative = sci[0] == '-';
  if (negative) sci.remove_prefix(1);
  std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exp10 = std::atoi(std::string(sci.substr(e + 1)).c_str());
  int k = static_cast<int>(digits.size());
  int n = exp10 + 1;  // v = 0.d1..dk x 10^n
  if (negative) out += '-';
  // Whole numbers up to 21 digits are padded with zeros: 100 has digits "1", k = 1 and n = 3, so
  // two zeros follow. 1e20 has n = 21 and is still written out, while 1e21 has n = 22 and gets an
  // exponent.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    // The point falls inside the digits: 123.45 has digits "12345" and n = 3, giving "123" and
    // "45".
    out.append(digits, 0, static_cast<std::size_t>(n));
    out += '.';
    out.append(digits, static_cast<std::size_t>(n), std::string::npos);
  } else if (-6 < n && n <= 0) {
    // Small fractions get leading zeros: 0.000001 has n = -5, so five zeros stand before the "1".
    // 1e-7 has n = -6 and takes the exponent form.
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += 'e';
    out += n - 1 < 0 ? '-' : '+';
    out += std::to_string(std::abs(n - 1));
  }
}

// Sort keys need UTF-16 because its order differs from UTF-8 byte order: U+1F600 becomes D83D DE00
// and sorts before U+FF5E, though its UTF-8 bytes sort after.
std::u16string utf16(std::string_view s) {
  std::u16string out;
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::uint32_t cp = utf8::decode(s, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

}  // namespace

// On failure `out` keeps the text appended so far, so callers must discard it. `error` may be
// null.
bool canonicalize_json(const Json& value, std::string& out, CanonicalizeJsonError* error) {
  switch (value.type()) {
    case Json::value_t::null:
      out += "null";
      return true;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return true;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      // Integers pass through double as well, so those beyond 2^53 can be rounded:
      // 9007199254740993 is written as 9007199254740992.
      double v = value.get<double>();
      if (!std::isfinite(v)) {
        if (error) *error = CanonicalizeJsonError::InvalidNumber;
        return false;
      }
      write_number(v, out);
      return true;
    }
    case Json::value_t::string:
      json::write_string(value.get_ref<const std::string&>(), out);
      return true;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        if (!canonicalize_json(item, out, error)) return false;
      }
      out += ']';
      return true;
    }
    case Json::value_t::object: {
      // Iterators are kept beside the sort keys, so values are not copied and the original key
      // text is what gets written.
      std::vector<std::pair<std::u16string, Json::const_iterator>> members;
      members.reserve(value.size());
      for (auto it = value.begin(); it != value.end(); ++it)
        members.emplace_back(utf16(it.key()), it);
      std::sort(members.begin(), members.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      out += '{';
      bool first = true;
      for (const auto& [key, it] : members) {
        if (!first) out += ',';
        first = false;
        json::write_string(it.key(), out);
        out += ':';
        if (!canonicalize_json(it.value(), out, error)) return false;
      }
      out += '}';
      return true;
    }
    default:
      out += "null";
      return true;
  }
}

}  // namespace quorv::rdf
