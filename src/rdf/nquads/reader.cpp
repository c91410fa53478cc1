/*
 * Reads N-Quads text into quads. parse_nquads cuts the text at newlines and gives every non-empty
 * line to parse_nquads_line, where Line::statement walks subject, predicate, object and optional
 * graph from left to right. The term readers take a byte position, fill in a Term and return the
 * bytes consumed, which the caller adds to its position. The first failure ends the whole read: it
 * travels up as a Fail holding an offset, and becomes a JsonLdError only in parse_nquads_line,
 * where the line number is known. Repeated quads are dropped by value as they arrive.
 */
#include "rdf/nquads/reader.hpp"

#include <cstdio>
#include <unordered_set>
#include <utility>

#include "util/utf8.hpp"

namespace quorv::rdf::nquads {

using rdf::Quad;
using rdf::Term;

namespace {

// The reason and its byte offset from the start of the line. The line number is added later, so
// the term readers need not know it.
struct Fail {
  std::string message;
  std::size_t pos;
};

template <class T>
using Step = Result<T, Fail>;

std::string hex2(unsigned char c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02x", c);
  return buf;
}

Err<Fail> fail(std::string message, std::size_t pos) {
  return make_err(Fail{std::move(message), pos});
}

bool is_ws(unsigned char c) { return c == ' ' || c == '\t'; }
bool is_alpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Describes the first invalid UTF-8 sequence of `s`, as the decoder reports it.
std::string utf8_fault(std::string_view s) {
  // Skips whole valid sequences, so `i` stops at the first byte of the bad one. The string must
  // hold a fault: with none, `i` would reach the end and byte(0) would read past it.
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = utf8::valid_sequence_length(s.substr(i));
    if (n == 0) break;
    i += n;
  }
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  auto invalid = [&](std::size_t len) {
    return "invalid utf-8 sequence of " + std::to_string(len) + " bytes from index " +
           std::to_string(i);
  };
  // "Incomplete" means the string ended while the sequence was still well formed; "invalid" means
  // a byte that cannot stand there.
  const std::string incomplete = "incomplete utf-8 byte sequence from index " + std::to_string(i);
  unsigned char c = byte(0);
  std::size_t width = c >= 0xC2 && c <= 0xDF   ? 2
                      : c >= 0xE0 && c <= 0xEF ? 3
                      : c >= 0xF0 && c <= 0xF4 ? 4
                                               : 0;
  if (width == 0) return invalid(1);
  if (i + 1 >= s.size()) return incomplete;
  // Four lead bytes narrow the range of the second byte: E0 and F0 to refuse overlong forms, ED to
  // refuse surrogates, F4 to refuse values above U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c == 0xE0) lo = 0xA0;
  if (c == 0xED) hi = 0x9F;
  if (c == 0xF0) lo = 0x90;
  if (c == 0xF4) hi = 0x8F;
  if (byte(1) < lo || byte(1) > hi) return invalid(1);
  // The length reported counts the bytes that were good before the wrong one: for E2 82 41 the
  // check fails at k = 2, giving "2 bytes".
  for (std::size_t k = 2; k < width; ++k) {
    if (i + k >= s.size()) return incomplete;
    if ((byte(k) & 0xC0) != 0x80) return invalid(k);
  }
  return invalid(width - 1);  // not reached for a sequence the validator refused
}

// One line and the readers for its parts. It holds only a view and no cursor: positions are passed
// in and lengths come back, so the line's bytes must outlive the object.
class Line {
 public:
  explicit Line(std::string_view s) : s_(s) {}

  std::size_t size() const { return s_.size(); }
  bool at_end(std::size_t p) const { return p >= s_.size(); }
  // Has no bounds check; callers test at_end or the size first.
  unsigned char at(std::size_t p) const { return static_cast<unsigned char>(s_[p]); }
  std::size_t skip_ws(std::size_t p) const {
    while (p < s_.size() && is_ws(at(p))) ++p;
    return p;
  }

  // Reads exactly `n` digits from `s`, which must not be past the end, or the subtraction below
  // would wrap. Eight digits fill the 32 bits exactly, so the shifts lose nothing.
  Step<std::uint32_t> hex_digits(std::size_t s, int n) const {
    if (s_.size() - s < static_cast<std::size_t>(n))
      return fail("unexpected EOF in unicode escape", s);
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      unsigned char c = at(s + i);
      std::uint32_t d;
      if (is_digit(c)) {
        d = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      } else {
        return fail("non-hex byte in unicode escape: " + hex2(c), s + i);
      }
      v = (v << 4) | d;
    }
    return v;
  }

  // Appends the escaped code point; returns the bytes consumed.
  Step<std::size_t> escape(std::size_t p, bool unicode_only, std::string& out) const {
    if (at_end(p) || at(p) != '\\') return fail("expected backslash for escape", p);
    if (at_end(p + 1)) return fail("unexpected EOF after backslash", p + 1);
    unsigned char c = at(p + 1);
    if (c == 'u' || c == 'U') {
      int n = c == 'u' ? 4 : 8;
      std::uint32_t v = QUORV_TRY(hex_digits(p + 2, n));
      if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
        char buf[48];
        if (n == 4) {
          std::snprintf(buf, sizeof buf, "invalid \\u code point: U+%04X", v);
        } else {
          std::snprintf(buf, sizeof buf, "invalid \\U code point: U+%08X", v);
        }
        return fail(buf, p);
      }
      utf8::append(v, out);
      return static_cast<std::size_t>(2 + n);
    }
    char short_form = 0;
    switch (c) {
      case 't':
        short_form = '\t';
        break;
      case 'b':
        short_form = '\b';
        break;
      case 'n':
        short_form = '\n';
        break;
      case 'r':
        short_form = '\r';
        break;
      case 'f':
        short_form = '\f';
        break;
      case '"':
        short_form = '"';
        break;
      case '\'':
        short_form = '\'';
        break;
      case '\\':
        short_form = '\\';
        break;
      default: {
        std::string shown;
        utf8::append(c, shown);  // a byte shows as the Latin-1 character of its value
        return fail("unknown escape: \\" + shown, p + 1);
      }
    }
    // Tested after the switch, so an unknown letter is reported as unknown even in an IRI, and
    // only the known short forms get this message.
    if (unicode_only) return fail("invalid escape in IRI (only \\uXXXX / \\UXXXXXXXX allowed)", p);
    out += short_form;
    return static_cast<std::size_t>(2);
  }

  // Reads "<...>" at `p`. Plain bytes are copied in runs: `run` marks the first byte not yet in
  // `v`, and is flushed before each escape and at the closing '>'.
  Step<std::size_t> iri(std::size_t p, Term& term) const {
    if (at_end(p) || at(p) != '<') return fail("expected '<' starting IRI", p);
    std::string v;
    std::size_t i = p + 1;
    std::size_t run = i;
    while (true) {
      if (at_end(i)) return fail("unterminated IRI (missing '>')", s_.size());
      unsigned char c = at(i);
      if (c == '>') break;
      if (c == '\\') {
        v.append(s_.data() + run, i - run);
        std::size_t n = QUORV_TRY(escape(i, true, v));
        i += n;
        run = i;
        continue;
      }
      if (c <= 0x20 || c == '"' || c == '<' || c == '^' || c == '`' || c == '{' || c == '|' ||
          c == '}') {
        return fail("disallowed byte " + hex2(c) + " in IRI", i);
      }
      ++i;
    }
    v.append(s_.data() + run, i - run);
    // The index inside the message counts bytes of the decoded value, while the error's own offset
    // is the start of the IRI in the line.
    if (!utf8::is_valid(v)) return fail("invalid UTF-8 in IRI: " + utf8_fault(v), p);
    term = Term::named(std::move(v));
    // Counts both angle brackets: "<a>" at p = 0 stops with i = 2 and returns 3.
    return i + 1 - p;
  }

  Step<std::size_t> blank(std::size_t p, Term& term) const {
    if (s_.size() < p + 2 || at(p) != '_' || at(p + 1) != ':') {
      return fail("expected '_:' starting blank node", p);
    }
    std::size_t s = p + 2;
    if (at_end(s)) return fail("empty blank node label", s);
    unsigned char c = at(s);
    if (!is_alpha(c) && !is_digit(c) && c != '_') {
      return fail("invalid first byte " + hex2(c) + " in blank node label", s);
    }
    // Dots are taken greedily and trailing ones given back, since the last may end the statement:
    // "_:a.b." yields the label "a.b" and leaves the final '.' to be read.
    std::size_t e = s + 1;
    while (!at_end(e)) {
      unsigned char d = at(e);
      if (!is_alpha(d) && !is_digit(d) && d != '_' && d != '-' && d != '.') break;
      ++e;
    }
    while (e > s + 1 && at(e - 1) == '.') --e;
    term = Term::blank(std::string(s_.substr(s, e - s)));
    return e - p;
  }

  Step<std::size_t> iri_or_blank(std::size_t p, Term& term) const {
    if (at_end(p)) return fail("unexpected EOF", p);
    unsigned char c = at(p);
    if (c == '<') return iri(p, term);
    if (c == '_') return blank(p, term);
    return fail("expected IRI or blank node, found " + hex2(c), p);
  }

  // Reads a literal whose opening quote is at `q`; statement has already checked that byte. The
  // length returned includes the quotes and any language tag or datatype.
  Step<std::size_t> literal(std::size_t q, Term& term) const {
    std::string v;
    std::size_t i = q + 1;
    std::size_t run = i;
    while (true) {
      if (at_end(i)) return fail("unterminated literal (missing closing '\"')", s_.size());
      unsigned char c = at(i);
      if (c == '"') break;
      if (c == '\\') {
        v.append(s_.data() + run, i - run);
        std::size_t n = QUORV_TRY(escape(i, false, v));
        i += n;
        run = i;
        continue;
      }
      if (c == '\n' || c == '\r') return fail("disallowed raw byte " + hex2(c) + " in literal", i);
      ++i;
    }
    v.append(s_.data() + run, i - run);
    if (!utf8::is_valid(v)) return fail("invalid UTF-8 in literal: " + utf8_fault(v), q);
    std::size_t c = i;
    std::size_t end = c + 1;
    if (!at_end(end) && at(end) == '@') {
      std::size_t s = c + 2;
      std::size_t e = s;
      while (!at_end(e) && is_alpha(at(e))) ++e;
      if (e == s) return fail("lang tag missing primary subtag", s);
      // A subtag counts only if something follows its '-'. In "en-" the tag ends at "en" and the
      // '-' is left for statement, which refuses it.
      while (!at_end(e) && at(e) == '-') {
        std::size_t k = e + 1;
        while (!at_end(k) && (is_alpha(at(k)) || is_digit(at(k)))) ++k;
        if (k == e + 1) break;
        e = k;
      }
      term = Term::lang_literal(std::move(v), std::string(s_.substr(s, e - s)));
      return e - q;
    }
    if (!at_end(end + 1) && at(end) == '^' && at(end + 1) == '^') {
      Term dt;
      // The datatype IRI starts three bytes after the closing quote, past "^^". For "a"^^<b> at q
      // = 0, c is 2 and n is 3, so the total is 8.
      std::size_t n = QUORV_TRY(iri(c + 3, dt));
      term = Term::literal(std::move(v), std::move(dt.value));
      return c + 3 + n - q;
    }
    term = Term::literal(std::move(v), std::string(rdf::iri::kXsdString));
    return end - q;
  }

  // Blanks are required after the subject and the predicate, but optional before the graph and the
  // final '.'. Without a graph term, q.graph stays as Quad initialises it.
  Step<Quad> statement() const {
    Quad q;
    std::size_t p = skip_ws(0);
    std::size_t n = QUORV_TRY(iri_or_blank(p, q.subject));
    p += n;
    if (at_end(p) || !is_ws(at(p))) return fail("expected whitespace separator", p);
    p = skip_ws(p);
    if (at_end(p) || at(p) != '<') return fail("expected IRI for predicate", p);
    n = QUORV_TRY(iri(p, q.predicate));
    p += n;
    if (at_end(p) || !is_ws(at(p))) return fail("expected whitespace separator", p);
    p = skip_ws(p);
    if (at_end(p)) return fail("unexpected EOF in object position", s_.size());
    unsigned char c = at(p);
    if (c == '"') {
      n = QUORV_TRY(literal(p, q.object));
    } else if (c == '<') {
      n = QUORV_TRY(iri(p, q.object));
    } else if (c == '_') {
      n = QUORV_TRY(blank(p, q.object));
    } else {
      return fail("expected IRI/blank/literal in object, found " + hex2(c), p);
    }
    p = skip_ws(p + n);
    if (at_end(p)) return fail("unexpected EOF before graph/'.'", s_.size());
    c = at(p);
    if (c == '<' || c == '_') {
      n = QUORV_TRY(iri_or_blank(p, q.graph));
      p = skip_ws(p + n);
      if (at_end(p) || at(p) != '.') return fail("expected '.' after graph term", p);
    } else if (c != '.') {
      return fail("expected '.' / IRI / blank for graph, found " + hex2(c), p);
    }
    // Only blanks and tabs may follow the '.', so a carriage return or a comment there is an
    // error.
    p = skip_ws(p + 1);
    if (!at_end(p)) {
      return fail(
          "trailing content on line: " + std::to_string(s_.size() - p) + " byte(s) remaining", p);
    }
    return q;
  }

 private:
  std::string_view s_;
};

}  // namespace

JsonLdResult<rdf::Quad> parse_nquads_line(std::string_view line, std::size_t line_no,
                                          std::string_view text) {
  auto q = Line(line).statement();
  if (q) return std::move(*q);
  const Fail& f = q.error();
  json::Json details = json::Json::object();
  // The error carries the whole text, not just the line, which is why the caller passes both.
  details["input"] = std::string(text);
  return make_err(JsonLdError::build("N-Quads parse error on line " + std::to_string(line_no) +
                                         " (offset " + std::to_string(f.pos) + "): " + f.message,
                                     ErrorName::InvalidNQuad, std::move(details)));
}

namespace {

// Quads of `out` by position, compared by value: repeats are found without
// copying a quad.
struct AtHash {
  const rdf::Dataset* quads;
  std::size_t operator()(std::size_t i) const noexcept { return rdf::QuadHash{}((*quads)[i]); }
};
struct AtEqual {
  const rdf::Dataset* quads;
  bool operator()(std::size_t a, std::size_t b) const noexcept {
    return (*quads)[a] == (*quads)[b];
  }
};

}  // namespace

JsonLdResult<rdf::Dataset> parse_nquads(std::string_view text) {
  rdf::Dataset out;
  // The set stores positions in `out`; its functors point at the dataset itself, not at its
  // elements, so growth of `out` does not upset them.
  std::unordered_set<std::size_t, AtHash, AtEqual> seen(16, AtHash{&out}, AtEqual{&out});
  std::size_t line_no = 0;
  std::size_t start = 0;
  // With `<=`, a text ending in a newline gets one more pass with an empty line, which is skipped.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty()) {
      out.push_back(QUORV_TRY(parse_nquads_line(line, line_no, text)));
      // The quad must be in `out` before the insert, because hashing reads it by position. A
      // repeat is popped again, and its position goes to the next quad.
      if (!seen.insert(out.size() - 1).second) out.pop_back();
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
    // Empty lines are counted too, so reported numbers match the text.
    ++line_no;
  }
  return out;
}

}  // namespace quorv::rdf::nquads
