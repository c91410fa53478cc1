/*
 * Serializes a Json tree to compact text, with no whitespace between tokens. The recursive walk
 * appends to one caller-owned string, so output already in it is kept and nested values need no
 * temporary strings of their own. Strings and object keys share one escaping routine, and
 * floating-point numbers are formatted so that they still read as floating point.
 */
#include <charconv>
#include <cmath>

#include "json/json.hpp"

namespace quorv::json {

// Copies unescaped stretches in one append: `run` marks the first byte not yet written, and moves
// past each escaped byte. Bytes from 0x80 up pass through unchanged, so UTF-8 text is neither
// escaped nor validated.
void write_string(std::string_view text, std::string& out) {
  static const char* kHex = "0123456789abcdef";
  out.push_back('"');
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
  }
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

// Takes the shortest round-trip digits from to_chars, then places the decimal point itself.
// Infinities and NaN have no JSON form and become null.
std::string format_double(double value) {
  if (!std::isfinite(value)) return "null";
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, r.ptr - buf);  // [-]d[.ddd]e[+-]XX
  std::string out;
  std::size_t i = 0;
  if (sci[0] == '-') {
    out.push_back('-');
    i = 1;
  }
  std::size_t e_pos = sci.find('e');
  std::string digits;
  for (std::size_t k = i; k < e_pos; ++k)
    if (sci[k] != '.') digits.push_back(sci[k]);
  int exponent = 0;
  // from_chars rejects a leading plus, so it is skipped; a minus is left for it to parse.
  std::from_chars(sci.data() + e_pos + (sci[e_pos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                  exponent);
  int n = static_cast<int>(digits.size());
  if (exponent >= -5 && exponent < 16) {
    if (exponent >= 0) {
      // All digits lie left of the point: 1500 has digits "15" and exponent 3, so two zeros and
      // ".0" follow.
      if (n <= exponent + 1) {
        out += digits;
        out.append(exponent + 1 - n, '0');
        out += ".0";
      } else {
        // The point falls inside the digits: 12.5 has digits "125" and exponent 1, giving "12" and
        // "5".
        out.append(digits, 0, exponent + 1);
        out.push_back('.');
        out.append(digits, exponent + 1);
      }
    } else {
      // 0.00123 has exponent -3, so two zeros precede "123".
      out += "0.";
      out.append(-exponent - 1, '0');
      out += digits;
    }
  } else {
    // Outside the plain range the exponent has no plus or padding: 1e16 and 1.5e-7.
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('e');
    out += std::to_string(exponent);
  }
  return out;
}

void write(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      out += "null";
      break;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case Json::value_t::number_integer:
      out += std::to_string(value.get<int64_t>());
      break;
    case Json::value_t::number_unsigned:
      out += std::to_string(value.get<uint64_t>());
      break;
    case Json::value_t::number_float:
      out += format_double(value.get<double>());
      break;
    case Json::value_t::string:
      write_string(value.get_ref<const std::string&>(), out);
      break;
    case Json::value_t::array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : value) {
        if (!first) out.push_back(',');
        first = false;
        write(item, out);
      }
      out.push_back(']');
      break;
    }
    case Json::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        write_string(key, out);
        out.push_back(':');
        write(member, out);
      }
      out.push_back('}');
      break;
    }
    case Json::value_t::binary:
      out += "null";
      break;
  }
}

std::string to_string(const Json& value) {
  std::string out;
  write(value, out);
  return out;
}

}  // namespace quorv::json
