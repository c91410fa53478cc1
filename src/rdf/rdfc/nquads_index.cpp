/*
 * Builds a dataset index from N-Quads text, one line at a time. QuickLine splits a simple line
 * into spans of the input; lines it declines are parsed in full and written back by the writer, so
 * both routes leave the same kind of text in one arena. That text is the key for dropping
 * duplicate quads. Blank node labels are gathered as spans on the way and handed to number_nodes
 * after the last line, once the arena has stopped growing.
 */
#include "rdf/rdfc/dataset_index.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "rdf/nquads/iri_bytes.hpp"
#include "rdf/nquads/reader.hpp"
#include "rdf/nquads/writer.hpp"
#include "rdf/text_set.hpp"
#include "util/utf8.hpp"

namespace quorv::rdf::rdfc {

namespace {

bool is_ws(unsigned char c) { return c == ' ' || c == '\t'; }
bool is_alpha(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_label_start(unsigned char c) { return is_alpha(c) || is_digit(c) || c == '_'; }
bool is_label_char(unsigned char c) { return is_label_start(c) || c == '-' || c == '.'; }

// Slow means undecided, not invalid: the full reader then accepts or rejects the line.
// LangStringDatatype ends the whole build with false.
enum class Scan { Done, Slow, LangStringDatatype };

using nquads::kPlainIriByte;
using nquads::plain_ascii_iri_run;

// One term of a line as written: a span of the line, the blank label if any.
struct Piece {
  std::string_view written;
  bool blank = false;
};

// Lines the writer would write back byte for byte: no escapes, no control
// bytes in literals, valid UTF-8. Anything else goes to the full reader,
// which also gives every error.
class QuickLine {
 public:
  explicit QuickLine(std::string_view s) : s_(s) {}

  // Pieces are usable only after Done, since a Slow return can leave some filled.
  // `predicate_value` is the predicate without its angle brackets.
  Scan scan(Piece (&out)[4], std::string_view& predicate_value) {
    std::size_t p = skip_ws(0);
    if (!iri_or_blank(p, out[kSubject])) return Scan::Slow;
    // Blank space is demanded after subject and predicate, so `<a><b>` goes to the full reader.
    // After the object it is optional, because `<`, `_` or `.` already shows what follows.
    if (!ws_after(p)) return Scan::Slow;
    if (!iri(p, out[kPredicate])) return Scan::Slow;
    predicate_value = out[kPredicate].written.substr(1, out[kPredicate].written.size() - 2);
    if (!ws_after(p)) return Scan::Slow;
    if (p >= s_.size()) return Scan::Slow;
    unsigned char c = at(p);
    if (c == '"') {
      Scan lit = literal(p, out[kObject]);
      if (lit != Scan::Done) return lit;
    } else if (!iri_or_blank(p, out[kObject])) {
      return Scan::Slow;
    }
    p = skip_ws(p);
    // Without a graph the piece stays empty, which stands for the default graph.
    out[kGraph] = Piece{};
    if (p < s_.size() && (at(p) == '<' || at(p) == '_')) {
      if (!iri_or_blank(p, out[kGraph])) return Scan::Slow;
      p = skip_ws(p);
    }
    if (p >= s_.size() || at(p) != '.') return Scan::Slow;
    p = skip_ws(p + 1);
    // Anything but blanks after the dot, such as a comment or a carriage return, is left to the
    // full reader.
    return p == s_.size() ? Scan::Done : Scan::Slow;
  }

 private:
  unsigned char at(std::size_t p) const { return static_cast<unsigned char>(s_[p]); }
  std::size_t skip_ws(std::size_t p) const {
    while (p < s_.size() && is_ws(at(p))) ++p;
    return p;
  }
  bool ws_after(std::size_t& p) const {
    if (p >= s_.size() || !is_ws(at(p))) return false;
    p = skip_ws(p);
    return true;
  }

  // Moves `p` past the closing bracket on success and leaves it alone on failure; the piece keeps
  // both brackets.
  bool iri(std::size_t& p, Piece& out) const {
    if (p >= s_.size() || at(p) != '<') return false;
    std::size_t i = plain_ascii_iri_run(s_, p + 1);
    // Collects the bits of the bytes from `i` on, so its top bit is set once a non-ASCII byte
    // occurs. The run skipped before it is taken as ASCII, and UTF-8 validation is paid for only
    // when needed.
    unsigned char high = 0;
    while (i < s_.size() && kPlainIriByte[at(i)]) high |= at(i++);
    if (i >= s_.size() || at(i) != '>') return false;
    const bool ascii = high < 0x80;
    if (!ascii && !utf8::is_valid(s_.substr(p + 1, i - p - 1))) return false;
    out = Piece{s_.substr(p, i + 1 - p), false};
    p = i + 1;
    return true;
  }

  bool blank(std::size_t& p, Piece& out) const {
    if (s_.size() < p + 3 || at(p) != '_' || at(p + 1) != ':' || !is_label_start(at(p + 2)))
      return false;
    // The first label character is already checked. Dots are allowed inside a label but not at its
    // end, so `_:a.b.` gives `_:a.b` and leaves the last dot to end the statement.
    std::size_t e = p + 3;
    while (e < s_.size() && is_label_char(at(e))) ++e;
    while (e > p + 3 && at(e - 1) == '.') --e;
    out = Piece{s_.substr(p, e - p), true};
    p = e;
    return true;
  }

  bool iri_or_blank(std::size_t& p, Piece& out) const {
    if (p >= s_.size()) return false;
    if (at(p) == '<') return iri(p, out);
    if (at(p) == '_') return blank(p, out);
    return false;
  }

  // Starts at the opening quote and handles three endings: a language tag, a datatype, or nothing.
  // A lone `^` counts as nothing here and makes scan return Slow at that character.
  Scan literal(std::size_t& p, Piece& out) const {
    std::size_t i = p + 1;
    bool ascii = true;
    for (;; ++i) {
      if (i >= s_.size()) return Scan::Slow;
      unsigned char c = at(i);
      if (c == '"') break;
      if (c < 0x20 || c == '\\' || c == 0x7F) return Scan::Slow;
      if (c >= 0x80) ascii = false;
    }
    if (!ascii && !utf8::is_valid(s_.substr(p + 1, i - p - 1))) return Scan::Slow;
    const std::size_t quoted_end = i + 1;
    std::size_t end = quoted_end;
    if (end < s_.size() && at(end) == '@') {
      std::size_t s = end + 1;
      std::size_t e = s;
      while (e < s_.size() && is_alpha(at(e))) ++e;
      if (e == s) return Scan::Slow;
      while (e < s_.size() && at(e) == '-') {
        std::size_t k = e + 1;
        while (k < s_.size() && (is_alpha(at(k)) || is_digit(at(k)))) ++k;
        // A hyphen with nothing valid behind it is not part of the tag: `@en-` stops after `en`,
        // and scan then declines the line at the hyphen.
        if (k == e + 1) break;
        e = k;
      }
      out = Piece{s_.substr(p, e - p), false};
      p = e;
      return Scan::Done;
    }
    if (end + 1 < s_.size() && at(end) == '^' && at(end + 1) == '^') {
      std::size_t d = end + 2;
      Piece datatype;
      if (!iri(d, datatype)) return Scan::Slow;
      std::string_view dt = datatype.written.substr(1, datatype.written.size() - 2);
      // Written without its datatype, it would equal another literal.
      if (dt == iri::kRdfLangString) return Scan::LangStringDatatype;
      // An explicit xsd:string is dropped from the span, so `"a"` with and without it yields the
      // same text and counts as a duplicate. `p` still moves past the datatype.
      out =
          Piece{dt == iri::kXsdString ? s_.substr(p, quoted_end - p) : s_.substr(p, d - p), false};
      p = d;
      return Scan::Done;
    }
    out = Piece{s_.substr(p, quoted_end - p), false};
    p = quoted_end;
    return Scan::Done;
  }

  std::string_view s_;
};

const Term& term_at(const Quad& q, int position) {
  switch (position) {
    case kSubject:
      return q.subject;
    case kPredicate:
      return q.predicate;
    case kObject:
      return q.object;
    default:
      return q.graph;
  }
}

}  // namespace

// Replaces whatever `index` held. On false or an error it is left partly filled, with its nodes
// not numbered.
JsonLdResult<bool> DatasetIndex::build_from_nquads(std::string_view text, DatasetIndex& index) {
  index = DatasetIndex();
  std::string& arena = index.arena_;
  arena.reserve(text.size() + text.size() / 8);
  // Room for every line up front (bounded: blank lines reserve nothing useful).
  std::size_t lines = 1;
  // Starts from one to cover a last line without a newline. The count stops at 65536, which limits
  // the reservation but not the number of lines read.
  for (std::size_t at = text.find('\n'); at != std::string_view::npos && lines < (1 << 16);
       at = text.find('\n', at + 1))
    ++lines;
  TextSpanSet seen(lines);
  index.quads_.reserve(lines);
  index.predicate_values_.reserve(lines);
  // Blank labels as (offset, size) in the arena until it stops growing.
  std::vector<TextSpan> label_spans;

  // Only lines the quick scan leaves are read into a quad.
  std::optional<Quad> slow;
  std::size_t line_no = 0;
  std::size_t start = 0;
  // Text ending in a newline gives one more, empty line, which is skipped; the break below ends
  // the loop.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty()) {
      const std::size_t quad_start = arena.size();
      IndexedQuad iq;
      TextSpan predicate_value;
      Piece pieces[4];
      std::string_view value;
      Scan scan = QuickLine(line).scan(pieces, value);
      if (scan == Scan::LangStringDatatype) return false;
      bool blank[4] = {false, false, false, false};
      // Must be empty for a quick line, because the check after the duplicate test uses it to tell
      // which route was taken.
      slow.reset();
      if (scan == Scan::Done) {
        for (int p = 0; p < 4; ++p) {
          // Single spaces replace the original spacing, so differently spaced copies compare
          // equal. `<s> <p> <o> .` is stored with spans at 0, 4 and 8 of size 3 and an empty graph
          // at 12, counted from `quad_start`.
          if (p != 0) arena += ' ';
          iq.text[p] = TextSpan{arena.size(), pieces[p].written.size()};
          arena += pieces[p].written;
          blank[p] = pieces[p].blank;
        }
        predicate_value = TextSpan{iq.text[kPredicate].offset + 1, value.size()};
      } else {
        slow = QUORV_TRY(nquads::parse_nquads_line(line, line_no, text));
        const Term& object = slow->object;
        // Same outcome as the quick scan's datatype check, for lines that needed the full reader.
        if (object.is_literal() && !object.has_language && object.datatype == iri::kRdfLangString)
          return false;
        for (int p = 0; p < 4; ++p) {
          if (p != 0) arena += ' ';
          std::size_t at = arena.size();
          nquads::append_term(arena, term_at(*slow, p));
          iq.text[p] = TextSpan{at, arena.size() - at};
          blank[p] = term_at(*slow, p).is_blank();
        }
      }
      // The quad is written first and compared in place; a duplicate is cut off again. The raw
      // predicate value may be added only after this test, or it would become part of the compared
      // text.
      if (!seen.insert(arena, quad_start, arena.size() - quad_start)) {
        arena.resize(quad_start);
      } else {
        if (slow) {
          // The predicate's own value, which its written form may escape.
          std::size_t at = arena.size();
          arena += slow->predicate.value;
          predicate_value = TextSpan{at, arena.size() - at};
        }
        for (int p = 0; p < 4; ++p) {
          if (blank[p]) {
            // Skips the `_:` prefix: a term at offset 20 of size 4 gives a label at 22 of size 2.
            label_spans.push_back(TextSpan{iq.text[p].offset + 2, iq.text[p].size - 2});
            // Holds an occurrence number at this point, so a label seen twice has two.
            iq.blank[p] = static_cast<std::uint32_t>(label_spans.size() - 1);
          }
        }
        // Both vectors grow together, so entry i of each describes the same quad.
        index.quads_.push_back(iq);
        index.predicate_values_.push_back(predicate_value);
      }
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
    ++line_no;
  }
  index.number_nodes(label_spans);
  return true;
}

}  // namespace quorv::rdf::rdfc
