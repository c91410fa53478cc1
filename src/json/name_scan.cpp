#include "json/name_scan.hpp"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "json/control_escape.hpp"
#include "json/duplicate_member.hpp"
#include "json/indexed_map.hpp"
#include "json/lone_surrogate.hpp"
#include "json/numeric_name.hpp"
#include "json/seen_names.hpp"
#include "util/utf8.hpp"

namespace quorv::json {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Where a `//` comment ends: JSON5 and JavaScript at LF, CR, U+2028 and
// U+2029, JSON-with-comments readers at LF and CR, some readers at LF alone.
// Text after a line end one reader sees and another does not is members to
// one and comment to the other, so each way is scanned where they differ.
enum class LineEnds { Any, LfCr, Lf };

// With `kNul`, the functions below read as a reader whose comments stop at
// NUL, as at the end of a C string, and that reads on after it: NUL ends
// either comment and parts tokens as white space.

// How an escape JSON5 refuses is read. JavaScript takes "\163" and "\u{73}"
// as "s", and the name 0x10 as "16"; a reader that takes an unknown escape as
// its character reads "163", "u{73}" and "0x10". A name is kept both ways.
enum class Reading { JavaScript, Literal };

unsigned char byte_at(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The length of the JSON5 white space beyond ASCII at text[i] (U+00A0,
// U+FEFF, U+2028, U+2029 and the other Zs separators, and U+180E, one before
// Unicode 6.3); 0 when none starts there.
std::size_t wide_space(std::string_view text, std::size_t i) {
  const unsigned char b1 = byte_at(text, i + 1), b2 = byte_at(text, i + 2);
  switch (byte_at(text, i)) {
    case 0xC2:
      return b1 == 0xA0 ? 2 : 0;
    case 0xE1:
      return (b1 == 0x9A && b2 == 0x80) || (b1 == 0xA0 && b2 == 0x8E) ? 3 : 0;
    case 0xE2:
      if (b1 == 0x80)
        return (b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF ? 3 : 0;
      return b1 == 0x81 && b2 == 0x9F ? 3 : 0;
    case 0xE3:
      return b1 == 0x80 && b2 == 0x80 ? 3 : 0;
    case 0xEF:
      return b1 == 0xBB && b2 == 0xBF ? 3 : 0;
    default:
      return 0;
  }
}

// U+2028 or U+2029 at text[i].
bool is_wide_line_end(std::string_view text, std::size_t i) {
  return byte_at(text, i) == 0xE2 && byte_at(text, i + 1) == 0x80 &&
         (byte_at(text, i + 2) & 0xFE) == 0xA8;
}

// The offset of the line end that closes a `//` comment whose text starts at
// `i`. `differs` is set when another way of ending lines would not end it
// there (a NUL is left to the passes without `kNul`).
template <bool kNul>
std::size_t line_comment_end(std::string_view text, std::size_t i, LineEnds ends, bool* differs) {
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || (kNul && c == '\0')) return i;
    if (c == '\r' && ends != LineEnds::Lf) {
      if (differs != nullptr && byte_at(text, i + 1) != '\n') *differs = true;
      return i;
    }
    if (ends == LineEnds::Any && is_wide_line_end(text, i)) {
      if (differs != nullptr) *differs = true;
      return i;
    }
  }
  return i;
}

// The offset after the `/* */` comment whose text starts at `i`, or of the
// NUL that ends it first. Both ends are looked for in one walk: a search for
// `*/` alone would read on to the text's end from every opener that a NUL
// closes.
template <bool kNul>
std::size_t block_comment_end(std::string_view text, std::size_t i) {
  if constexpr (kNul) {
    for (; i < text.size(); ++i) {
      if (text[i] == '\0') return i;
      if (text[i] == '*' && byte_at(text, i + 1) == '/') return i + 2;
    }
    return i;
  }
  const std::size_t close = text.find("*/", i);
  return close == kNone ? text.size() : close + 2;
}

// The first offset from `i` on that is neither white space nor in a comment.
template <bool kNul>
std::size_t skip_blanks_from(std::string_view text, std::size_t i, LineEnds ends, bool* differs) {
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r') || (kNul && c == 0)) {
      ++i;
    } else if (c == '/' && byte_at(text, i + 1) == '/') {
      i = line_comment_end<kNul>(text, i + 2, ends, differs);
    } else if (c == '/' && byte_at(text, i + 1) == '*') {
      i = block_comment_end<kNul>(text, i + 2);
    } else if (std::size_t wide = c >= 0x80 ? wide_space(text, i) : 0; wide != 0) {
      i += wide;
    } else {
      break;
    }
  }
  return i;
}

// The same, without a call where no blank starts at text[i], as between
// most tokens.
template <bool kNul>
inline std::size_t skip_blanks(std::string_view text, std::size_t i, LineEnds ends, bool* differs) {
  const unsigned char c = byte_at(text, i);
  if (c > ' ' && c != '/' && c < 0x80) return i;
  return skip_blanks_from<kNul>(text, i, ends, differs);
}

template <bool kNul>
bool ends_word(std::string_view text, std::size_t i) {
  switch (const char c = text[i]) {
    case '\0':
      return kNul;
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
      return is_ascii_space(c) || ((c & 0x80) != 0 && wide_space(text, i) != 0);
  }
}

int hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c |= 0x20;
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The code point of "{1F600}" at text[i], `i` moved past it; nothing when no
// hex digits in braces up to U+10FFFF stand there.
std::optional<std::uint32_t> braced_code_point(std::string_view text, std::size_t& i) {
  if (byte_at(text, i) != '{') return std::nullopt;
  std::size_t j = i + 1;
  std::uint32_t cp = 0;
  for (int d; (d = hex_value(byte_at(text, j))) >= 0; ++j) {
    cp = cp * 16 + static_cast<std::uint32_t>(d);
    if (cp > 0x10FFFF) return std::nullopt;
  }
  if (j == i + 1 || byte_at(text, j) != '}') return std::nullopt;
  i = j + 1;
  return cp;
}

// The offset after the token at text[at] (at least one byte): a quoted string
// to its closing quote (the text's end without one), or a bare word, whose
// "\u{73}" escapes hold their braces.
template <bool kNul>
std::size_t token_end(std::string_view text, std::size_t at) {
  const char quote = text[at];
  if (quote != '"' && quote != '\'') {
    std::size_t i = at;
    do {
      std::size_t after = i + 2;
      if (text[i] == '\\' && byte_at(text, i + 1) == 'u' && braced_code_point(text, after))
        i = after;
      else
        ++i;
    } while (i < text.size() && !ends_word<kNul>(text, i));
    return i;
  }
  // The next quote closes the string unless an odd run of backslashes
  // stands before it; each byte is looked at once.
  for (std::size_t i = at + 1;;) {
    const void* found = std::memchr(text.data() + i, quote, text.size() - i);
    if (found == nullptr) return text.size();
    const auto q = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    std::size_t run = q;
    while (run > i && text[run - 1] == '\\') --run;
    if ((q - run) % 2 == 0) return q + 1;
    i = q + 1;
  }
}

// Names as strings of UTF-16 code units, written as UTF-8: a high surrogate
// that ends `out` at `high_end` and a low one after it make the pair's
// scalar, however each was escaped; a lone one keeps the three-byte form, so
// that equal escapes give equal names and no scalar value gives its bytes.
void append_unit(std::uint32_t cp, std::string& out, std::size_t& high_end) {
  if (cp < 0xD800 || cp > 0xDFFF) return utf8::append(cp, out);
  if (cp >= 0xDC00 && high_end == out.size()) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(out[k]) & 0x3F; };
    const std::uint32_t high = 0xD000 | byte(out.size() - 2) << 6 | byte(out.size() - 1);
    out.resize(out.size() - 3);
    return utf8::append(0x10000 + ((high - 0xD800) << 10) + (cp - 0xDC00), out);
  }
  out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
  out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  if (cp < 0xDC00) high_end = out.size();
}

// A lone surrogate in append_unit's form at name[i].
bool lone_surrogate_at(std::string_view name, std::size_t i) {
  return byte_at(name, i) == 0xED && byte_at(name, i + 1) >= 0xA0 &&
         (byte_at(name, i + 2) & 0xC0) == 0x80;
}

bool holds_lone_surrogate(std::string_view name) {
  for (std::size_t i = 0; (i = name.find('\xED', i)) != kNone; ++i)
    if (lone_surrogate_at(name, i)) return true;
  return false;
}

// Each lone surrogate of a decoded name as U+FFFD, three bytes for three.
void replace_lone_surrogates(std::string& name) {
  for (std::size_t i = 0; (i = name.find('\xED', i)) != kNone; ++i)
    if (lone_surrogate_at(name, i)) name.replace(i, 3, "\xEF\xBF\xBD");
}

bool is_octal(unsigned char c) { return c >= '0' && c <= '7'; }

// What decoding a name found that other readers may read otherwise.
struct Decoded {
  bool contested = false;  // the other Reading may give another name
  bool lone = false;       // a lone surrogate
};

// The name the token text[at, end) stands for, read as `reading` says, into
// `out`: quotes taken off, every JSON5 escape decoded (a line continuation
// is nothing, an escape of another character is that character).
Decoded decode(std::string_view text, std::size_t at, std::size_t end, Reading reading,
               std::string& out) {
  out.clear();
  const bool quoted = text[at] == '"' || text[at] == '\'';
  std::size_t i = quoted ? at + 1 : at;
  const std::size_t stop = quoted ? end - 1 : end;  // a name's string is closed
  const char* backslash = static_cast<const char*>(std::memchr(text.data() + i, '\\', stop - i));
  if (backslash == nullptr) {
    out.assign(text.data() + i, stop - i);
    if (quoted) return {};
    if (auto number = numeric_name(out)) {
      if (reading == Reading::JavaScript) out = std::move(*number);
      return {.contested = true};
    }
    return {};
  }
  bool contested = false;
  std::size_t high_end = kNone;
  while (i < stop) {
    const char c = text[i];
    if (c != '\\' || i + 1 >= stop) {
      out.push_back(c);
      ++i;
      continue;
    }
    const char e = text[i + 1];
    i += 2;
    if (auto control = control_escape(e)) {
      out.push_back(*control);
      continue;
    }
    switch (e) {
      case 'v':
        out.push_back('\v');
        break;
      case '\n':
        break;
      case '\r':
        if (byte_at(text, i) == '\n') ++i;
        break;
      case 'x':
        if (int hi = hex_value(byte_at(text, i)), lo = hex_value(byte_at(text, i + 1));
            hi >= 0 && lo >= 0) {
          utf8::append(static_cast<std::uint32_t>(hi * 16 + lo), out);
          i += 2;
        } else {
          out.push_back('x');
        }
        break;
      case 'u':
        if (auto unit = hex4_at(text, i)) {
          append_unit(*unit, out, high_end);
          i += 4;
        } else if (std::size_t after = i; auto cp = braced_code_point(text, after)) {
          contested = true;
          if (reading == Reading::Literal) {
            out.push_back('u');
          } else {
            append_unit(*cp, out, high_end);
            i = after;
          }
        } else {
          out.push_back('u');
        }
        break;
      default:
        if (is_octal(e) && (e != '0' || is_octal(byte_at(text, i)))) {
          // Legacy octal: up to three digits from \0 to \3, two from \4 to \7.
          contested = true;
          if (reading == Reading::Literal) {
            out.push_back(e == '0' ? '\0' : e);  // JSON5's NUL, a digit as itself
            break;
          }
          std::uint32_t value = static_cast<std::uint32_t>(e - '0');
          for (std::size_t n = e <= '3' ? 2 : 1; n > 0 && is_octal(byte_at(text, i)); --n, ++i)
            value = value * 8 + static_cast<std::uint32_t>(text[i] - '0');
          utf8::append(value, out);
        } else if (e == '0') {
          out.push_back('\0');
        } else if (is_wide_line_end(text, i - 1)) {
          i += 2;  // a continuation by U+2028 or U+2029
        } else {
          out.push_back(e);
        }
    }
  }
  return {.contested = contested, .lone = holds_lone_surrogate(out)};
}

// A table entry is the name's offset times four, plus these: the literal
// Reading, and lone surrogates each read as U+FFFD, as readers do that give
// UTF-8 or scalar values (JavaScript strings keep them).
constexpr std::size_t kLiteral = 1;
constexpr std::size_t kReplaced = 2;

// The member names a pass has met, in one table for all objects: an object's
// names stay when it closes, which costs at most four entries per name.
template <bool kNul>
class NameTable {
 public:
  explicit NameTable(std::string_view text) : text_(text) {}

  // Whether the object `object` (its number times an odd constant: one name
  // in two objects never hashes alike) held `name` before; when not, `name`
  // is entered as `kind` of the name at `at`.
  bool held(const std::string& name, std::size_t at, std::uint64_t object, std::size_t kind) {
    auto same = [&](std::size_t entry) {
      const std::size_t earlier_at = entry / 4;
      decode(text_, earlier_at, token_end<kNul>(text_, earlier_at),
             entry & kLiteral ? Reading::Literal : Reading::JavaScript, earlier_);
      if (entry & kReplaced) replace_lone_surrogates(earlier_);
      return earlier_ == name;
    };
    return !names_.add(member_hash(name) ^ object, 4 * at + kind, same);
  }

  // The same for the other readings of the name at text[at, end), which
  // `name` holds in the JavaScript reading; `name` is left with the reading
  // held before. Each reading is entered once: an entry equal to one of the
  // same name would be taken for a repeat.
  [[gnu::noinline]] bool held_otherwise(std::string& name, std::size_t at, std::size_t end,
                                        std::uint64_t object, Decoded decoded) {
    entered_.assign(1, name);
    auto other = [&](std::size_t kind) {
      for (const std::string& e : entered_)
        if (e == name) return false;
      if (held(name, at, object, kind)) return true;
      entered_.push_back(name);
      return false;
    };
    if (decoded.lone) {
      replace_lone_surrogates(name);
      if (other(kReplaced)) return true;
    }
    if (!decoded.contested) return false;
    const bool lone = decode(text_, at, end, Reading::Literal, name).lone;
    if (other(kLiteral)) return true;
    if (!lone) return false;
    replace_lone_surrogates(name);
    return other(kLiteral | kReplaced);
  }

 private:
  std::string_view text_;
  SeenNames names_;
  std::string earlier_;
  std::vector<std::string> entered_;
};

template <bool kNul>
std::optional<ReadError> scan(std::string_view text, LineEnds ends, bool* differs) {
  std::vector<std::uint64_t> open;  // per open bracket: 0 for '[', the object's number for '{'
  std::uint64_t objects = 0;
  NameTable<kNul> names(text);
  std::string name;
  std::size_t i = 0;
  while ((i = skip_blanks<kNul>(text, i, ends, differs)) < text.size()) {
    const char c = text[i];
    if (c == ':' || c == ',') {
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
    const std::size_t at = i;
    const std::size_t end = token_end<kNul>(text, at);
    i = skip_blanks<kNul>(text, end, ends, differs);
    if (open.empty() || open.back() == 0 || byte_at(text, i) != ':') continue;
    const std::uint64_t object = open.back() * 0x9E3779B97F4A7C15ULL;
    const Decoded decoded = decode(text, at, end, Reading::JavaScript, name);
    if (names.held(name, at, object, 0)) return duplicate_member_error(name, at);
    if ((decoded.contested || decoded.lone) && names.held_otherwise(name, at, end, object, decoded))
      return duplicate_member_error(name, at);
  }
  return std::nullopt;
}

// The passes for each way of ending lines. Where no comment ends at a line
// end that another way does not see, the other ways read the text alike.
template <bool kNul>
std::optional<ReadError> scan_each_line_end(std::string_view text) {
  bool differs = false;
  if (auto found = scan<kNul>(text, LineEnds::Any, &differs)) return found;
  if (!differs) return std::nullopt;
  if (auto found = scan<kNul>(text, LineEnds::LfCr, nullptr)) return found;
  return scan<kNul>(text, LineEnds::Lf, nullptr);
}

}  // namespace

std::optional<ReadError> scan_repeated_name(std::string_view text) {
  // At most six passes; without a NUL, those with NUL as a line end read as
  // the others.
  if (text.find('\0') != kNone)
    if (auto found = scan_each_line_end<true>(text)) return found;
  return scan_each_line_end<false>(text);
}

}  // namespace quorv::json
