/*
 * Turns a JavaScript numeric literal into the string an object keys it by, or nothing when the
 * text is no such literal. numeric_name picks the form from the leading characters and a trailing
 * 'n', and take_digits checks digits and drops separators. Prefixed and old-style octal numbers
 * become a double in power_of_two_value, decimals in decimal_name and decimal_value, and
 * number_string writes that double out. BigInts bypass the double, so their digits stay exact.
 */
#include "json/numeric_name.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace quorv::json {
namespace {

// 99 stands above every radix used here (2, 8, 10 and 16), so the one test against the radix turns
// away both foreign characters and digits too large for the base.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// The digits of `s` in `radix`, single '_' separators between two digits
// dropped, appended to `out`; false when `s` is no such run (or empty).
bool take_digits(std::string_view s, int radix, std::string& out) {
  // Starting at false makes a leading '_' fail the digit test below, as does a second '_' in a
  // row. "1_6" gives "16"; "_1", "1__6" and "1_" are refused, and `out` may then hold part of the
  // run.
  bool after_digit = false;
  for (char c : s) {
    if (c == '_' && after_digit) {
      after_digit = false;
      continue;
    }
    if (digit_value(c) >= radix) return false;
    out.push_back(c);
    after_digit = true;
  }
  return after_digit;
}

// Number::toString: the shortest digits that read back as `x`, written
// plainly from 1e-6 up to 1e21 and in exponent form ("1e+21") outside.
std::string number_string(double x) {
  // The callers pass no negative number and no NaN; the code below takes the first character
  // printed to be a digit.
  if (x == 0) return "0";
  if (std::isinf(x)) return "Infinity";
  char buf[40];
  const char* end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
  const std::string_view s(buf, static_cast<std::size_t>(end - buf));
  const std::size_t e = s.find('e');
  std::string digits(1, s[0]);
  if (e > 1) digits.append(s.substr(2, e - 2));
  int exponent = 0;
  // from_chars accepts a '-' but not a '+', so just the '+' is stepped over.
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), end, exponent);
  const int k = static_cast<int>(digits.size());
  // n is the place of the decimal point, counted from the first digit. 16 prints as "1.6e+01", so
  // k and n are both 2 and the result is "16"; 2.5 has n = 1 and splits into "2.5"; 1e-7 has n =
  // -6 and takes the exponent form.
  const int n = exponent + 1;
  if (k <= n && n <= 21) return digits + std::string(static_cast<std::size_t>(n - k), '0');
  if (0 < n && n <= 21) return digits.substr(0, n) + "." + digits.substr(n);
  if (-6 < n && n <= 0) return "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  std::string out = digits.substr(0, 1);
  if (k > 1) out += "." + digits.substr(1);
  out += n - 1 < 0 ? "e-" : "e+";
  out += std::to_string(std::abs(n - 1));
  return out;
}

// Digits in base 2, 8 or 16 rounded to the nearest double: the first 64 bits
// with a sticky bit for any one set below them.
double power_of_two_value(std::string_view digits, int bits) {
  std::uint64_t top = 0;
  int top_bits = 0;
  std::size_t dropped = 0;
  bool sticky = false;
  for (char c : digits) {
    const int d = digit_value(c);
    for (int b = bits - 1; b >= 0; --b) {
      const unsigned bit = (d >> b) & 1;
      // Leading zero bits are skipped so that the 64 bits kept begin at the highest set one.
      if (top_bits == 0 && bit == 0) continue;
      if (top_bits < 64) {
        top = top << 1 | bit;
        ++top_bits;
      } else {
        sticky |= bit != 0;
        ++dropped;
      }
    }
  }
  // The conversion below rounds 64 bits to the 53 of a double. Without this bit, a value just
  // above the midpoint of two doubles would pass for an exact tie and could round down.
  if (sticky) top |= 1;
  // So many bits exceed the range of a double, and the early return keeps the count small enough
  // for the int that ldexp takes.
  if (dropped > 2048) return HUGE_VAL;
  return std::ldexp(static_cast<double>(top), static_cast<int>(dropped));
}

// A BigInt in base 2, 8 or 16 as decimal digits, by division of 32-bit limbs.
std::optional<std::string> power_of_two_bigint(std::string_view digits, int bits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return "0";
  digits.remove_prefix(first);
  // 256 hexadecimal digits give 1020 here and pass; 257 give 1024 and are refused. The limit
  // bounds the division below, whose cost grows with the square of the length.
  if ((digits.size() - 1) * static_cast<std::size_t>(bits) >= 1024) return std::nullopt;
  std::vector<std::uint32_t> limbs((digits.size() * bits + 31) / 32);
  std::size_t pos = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it)
    for (int b = 0; b < bits; ++b, ++pos)
      if ((digit_value(*it) >> b) & 1) limbs[pos / 32] |= 1u << (pos % 32);
  std::string reversed;
  // Each pass divides the whole number by 10^9 and yields nine decimal digits, lowest first. For
  // 0x10n the remainder 16 gives "610000000"; the padding zeros are dropped below and the reversal
  // leaves "16".
  while (!limbs.empty()) {
    std::uint64_t rem = 0;
    for (std::size_t i = limbs.size(); i-- > 0;) {
      const std::uint64_t cur = rem << 32 | limbs[i];
      limbs[i] = static_cast<std::uint32_t>(cur / 1000000000);
      rem = cur % 1000000000;
    }
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    for (int k = 0; k < 9; ++k, rem /= 10) reversed.push_back(static_cast<char>('0' + rem % 10));
  }
  while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
  return std::string(reversed.rbegin(), reversed.rend());
}

// The value of a decimal literal; one out of range is infinite when its
// first significant digit stands above the units, else zero.
double decimal_value(const std::string& integer, const std::string& fraction, bool negative,
                     const std::string& exponent) {
  std::string text = integer.empty() ? "0" : integer;
  if (!fraction.empty()) text += "." + fraction;
  if (!exponent.empty()) text += (negative ? "e-" : "e") + exponent;
  double x = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), x).ec == std::errc()) return x;
  long long e = 0;
  // The cap keeps a very long exponent from overflowing while it still outweighs the length of the
  // digits.
  for (char c : exponent) e = std::min(e * 10 + (c - '0'), 1'000'000'000'000LL);
  if (negative) e = -e;
  long long order;
  // 1e400 gives 1 + 400 = 401, hence infinity; 1e-400 gives 1 - 400 = -399, hence zero.
  if (std::size_t f = integer.find_first_not_of('0'); f != std::string::npos) {
    order = static_cast<long long>(integer.size() - f) + e;
  } else {
    f = fraction.find_first_not_of('0');
    if (f == std::string::npos) return 0;
    order = e - static_cast<long long>(f);
  }
  return order > 0 ? HUGE_VAL : 0;
}

// `integer` (its digits, possibly empty) followed by `rest`: an optional
// fraction, then an optional exponent.
std::optional<std::string> decimal_name(const std::string& integer, std::string_view rest) {
  std::string fraction, exponent;
  bool negative = false;
  if (!rest.empty() && rest[0] == '.') {
    rest.remove_prefix(1);
    const std::string_view digits = rest.substr(0, rest.find_first_of("eE"));
    if (!digits.empty() && !take_digits(digits, 10, fraction)) return std::nullopt;
    // A lone "." has digits on neither side; "5." and ".5" pass.
    if (integer.empty() && fraction.empty()) return std::nullopt;
    rest.remove_prefix(digits.size());
  } else if (integer.empty()) {
    return std::nullopt;
  }
  if (!rest.empty()) {
    if (rest[0] != 'e' && rest[0] != 'E') return std::nullopt;
    rest.remove_prefix(1);
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
      negative = rest[0] == '-';
      rest.remove_prefix(1);
    }
    if (!take_digits(rest, 10, exponent)) return std::nullopt;
  }
  return number_string(decimal_value(integer, fraction, negative, exponent));
}

}  // namespace

std::optional<std::string> numeric_name(std::string_view word) {
  if (word.empty() || !(word[0] == '.' || (word[0] >= '0' && word[0] <= '9'))) return std::nullopt;
  const bool big = word.size() > 1 && word.back() == 'n';
  if (big) word.remove_suffix(1);
  std::string digits;
  if (word.size() > 2 && word[0] == '0') {
    // Setting bit 0x20 folds an upper-case prefix letter to lower case, so 0X10 is read like 0x10.
    const char radix = static_cast<char>(word[1] | 0x20);
    const int bits = radix == 'x' ? 4 : radix == 'o' ? 3 : radix == 'b' ? 1 : 0;
    if (bits != 0) {
      if (!take_digits(word.substr(2), 1 << bits, digits)) return std::nullopt;
      if (big) return power_of_two_bigint(digits, bits);
      return number_string(power_of_two_value(digits, bits));
    }
  }
  if (big) {  // decimal digits alone, no leading zero
    if (word == "0") return "0";
    if (word[0] == '0' || !take_digits(word, 10, digits)) return std::nullopt;
    return digits;
  }
  const std::string_view integer = word.substr(0, word.find_first_not_of("0123456789_"));
  if (integer.size() > 1 && integer[0] == '0') {
    // Sloppy-mode forms: "017" is octal; "019" and "08.5" are decimal.
    if (integer.find('_') != std::string_view::npos) return std::nullopt;
    if (integer.find_first_of("89") == std::string_view::npos) {
      // An octal form takes no fraction or exponent, so "017" gives "15" but "017.5" is no
      // literal.
      if (integer.size() != word.size()) return std::nullopt;
      return number_string(power_of_two_value(integer, 3));
    }
    return decimal_name(std::string(integer), word.substr(integer.size()));
  }
  if (!integer.empty() && !take_digits(integer, 10, digits)) return std::nullopt;
  return decimal_name(digits, word.substr(integer.size()));
}

}  // namespace quorv::json
