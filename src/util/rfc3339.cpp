/*
 * Converts between RFC 3339 text and UTC instants in nanoseconds. The parser walks the text from
 * left to right, first the fixed 19 characters of date and time, then an optional fraction and the
 * required offset, and returns a reason at the first mismatch. Formatting goes the other way with
 * whole seconds only.
 */
#include "util/rfc3339.hpp"

#include <date/date.h>

#include <cstdio>

namespace quorv::util {
namespace {

// Reads exactly n decimal digits at pos; a range running past the end fails before any character
// is read. On failure `out` may hold a partial number.
bool digits(std::string_view s, size_t pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

UtcTime now_utc() {
  return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

Result<UtcTime, std::string> parse_rfc3339(std::string_view s) {
  using namespace std::chrono;
  int y, mo, d, h, mi, se;
  // The length test must precede s[4]: it covers every fixed index up to 18 read below.
  if (!digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
      !digits(s, 8, 2, d))
    return make_err(std::string("input is not a full date (YYYY-MM-DD)"));
  if (s[10] != 'T' && s[10] != 't' && s[10] != ' ')
    return make_err(std::string("expected 'T' between date and time"));
  if (!digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, mi) || s[16] != ':' ||
      !digits(s, 17, 2, se))
    return make_err(std::string("input is not a full time (HH:MM:SS)"));
  const date::year_month_day ymd{date::year{y}, date::month(unsigned(mo)), date::day(unsigned(d))};
  if (!ymd.ok()) return make_err(std::string("input is out of range (date)"));
  // A leap second, written as :60, is rejected.
  if (h > 23 || mi > 59 || se > 59) return make_err(std::string("input is out of range (time)"));
  size_t pos = 19;
  nanoseconds frac{0};
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    size_t start = pos;
    // The first digit counts 100,000,000 ns, so ".25" gives 200,000,000 + 50,000,000. After nine
    // digits scale is 0: further digits are accepted but add nothing.
    int64_t ns = 0, scale = 100'000'000;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      ns += (s[pos] - '0') * scale;
      scale /= 10;
      ++pos;
    }
    if (pos == start) return make_err(std::string("expected digits after '.'"));
    frac = nanoseconds{ns};
  }
  if (pos >= s.size()) return make_err(std::string("premature end of input (offset missing)"));
  minutes offset{0};
  if (s[pos] == 'Z' || s[pos] == 'z') {
    ++pos;
  } else if (s[pos] == '+' || s[pos] == '-') {
    int oh, om;
    if (!digits(s, pos + 1, 2, oh) || pos + 3 >= s.size() || s[pos + 3] != ':' ||
        !digits(s, pos + 4, 2, om) || oh > 23 || om > 59)
      return make_err(std::string("invalid UTC offset"));
    offset = hours{oh} + minutes{om};
    if (s[pos] == '-') offset = -offset;
    pos += 6;
  } else {
    return make_err(std::string("invalid UTC offset"));
  }
  if (pos != s.size()) return make_err(std::string("trailing input"));
  UtcTime t = date::sys_days{ymd} + hours{h} + minutes{mi} + seconds{se} + frac;
  // The text gives local time, which is UTC plus the offset: 12:00:00+02:00 is 10:00:00Z.
  return t - offset;
}

std::string format_rfc3339_seconds(UtcTime time) {
  // floor, unlike a truncating cast, also goes back in time before 1970: half a second before the
  // epoch prints as 23:59:59.
  auto secs = std::chrono::floor<std::chrono::seconds>(time);
  return date::format("%Y-%m-%dT%H:%M:%SZ", secs);
}

}  // namespace quorv::util
