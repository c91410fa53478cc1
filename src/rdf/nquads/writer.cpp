/*
 * Writes quads as N-Quads lines, one at a time or as a whole sorted dataset. Each quad is first
 * checked by unwritable_reason, then measured: if no term needs escaping, the line is written
 * straight into a space of exactly that size; otherwise append_quad builds it term by term. Both
 * paths must yield the same bytes, so a change to the form of a term belongs in plain_size,
 * put_plain and append_term alike. SortedLines keeps the finished lines as views into its arena
 * and sorts those views when the result is taken.
 */
#include "rdf/nquads/writer.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "rdf/nquads/iri_bytes.hpp"

namespace quorv::rdf::nquads {

using rdf::TermKind;

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void append_u4(std::string& out, unsigned char c) {
  out += "\\u00";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// Must name the same ASCII bytes as plain_ascii_iri_run stops at. Bytes from 0x80 up stop that
// scan as well but need no escape, so they are told apart here.
bool iri_needs_escape(unsigned char c) {
  if (c <= 0x20) return true;
  switch (c) {
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
      return true;
    default:
      return false;
  }
}

bool literal_needs_escape(unsigned char c) {
  return c < 0x20 || c == '"' || c == '\\' || c == 0x7F;
}

// The suffix depends on the datatype: none for xsd:string, the language tag for rdf:langString,
// "^^<...>" for others. plain_size and put_plain follow the same branches.
void append_literal(std::string& out, const TermView& t) {
  out += '"';
  append_escaped_literal(out, t.value);
  out += '"';
  if (t.datatype == rdf::iri::kXsdString) return;
  if (t.datatype == rdf::iri::kRdfLangString) {
    if (t.has_language) {
      out += '@';
      out += t.language;
    }
    return;
  }
  out += "^^<";
  append_escaped_iri(out, t.datatype);
  out += '>';
}

// The largest size_t, which no real term length reaches, so it cannot be mistaken for a size.
constexpr std::size_t kNeedsEscape = static_cast<std::size_t>(-1);

bool plain_iri(std::string_view iri) { return plain_ascii_iri_run(iri, 0) == iri.size(); }

// The bytes a term takes in a line when none of it needs escaping;
// kNeedsEscape otherwise (and for terms only the full writer handles).
std::size_t plain_size(const TermView& t) {
  switch (t.kind) {
    case TermKind::NamedNode:
      // An IRI with non-ASCII bytes also gets kNeedsEscape, though it may hold nothing to escape;
      // it just takes the slower path to the same text.
      return plain_iri(t.value) ? t.value.size() + 2 : kNeedsEscape;
    case TermKind::BlankNode:
      return t.value.size() + 2;
    case TermKind::Literal: {
      if (t.datatype_kind != TermKind::NamedNode) return kNeedsEscape;
      for (char c : t.value)
        if (literal_needs_escape(static_cast<unsigned char>(c))) return kNeedsEscape;
      // Value and two quotes. A datatype adds four bytes for "^^<" and ">": value "5" with
      // datatype "urn:d" takes 3 + 4 + 5 = 12.
      const std::size_t quoted = t.value.size() + 2;
      if (t.datatype == rdf::iri::kXsdString) return quoted;
      if (t.datatype == rdf::iri::kRdfLangString)
        return t.has_language ? quoted + 1 + t.language.size() : quoted;
      return plain_iri(t.datatype) ? quoted + 4 + t.datatype.size() : kNeedsEscape;
    }
    case TermKind::DefaultGraph:
      return 0;
  }
  return kNeedsEscape;
}

// The put functions return the position after what they wrote, so calls nest with the innermost
// first. They check no bounds; the space must have been measured. An empty view may hold a null
// pointer, which memcpy must not be given.
char* put(char* at, std::string_view text) {
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

char* put(char* at, char c) {
  *at = c;
  return at + 1;
}

// Writes a term plain_size accepted.
char* put_plain(char* at, const TermView& t) {
  switch (t.kind) {
    case TermKind::NamedNode:
      return put(put(put(at, '<'), t.value), '>');
    case TermKind::BlankNode:
      return put(put(at, "_:"), t.value);
    case TermKind::Literal:
      at = put(put(put(at, '"'), t.value), '"');
      if (t.datatype == rdf::iri::kXsdString) return at;
      if (t.datatype == rdf::iri::kRdfLangString)
        return t.has_language ? put(put(at, '@'), t.language) : at;
      return put(put(put(at, "^^<"), t.datatype), '>');
    case TermKind::DefaultGraph:
      break;
  }
  return at;
}

// The length of the line when no term needs escaping, else kNeedsEscape.
std::size_t plain_line_size(const TermView& s, const TermView& p, const TermView& o,
                            const TermView& g) {
  const std::size_t sizes[] = {plain_size(s), plain_size(p), plain_size(o), plain_size(g)};
  // For <a> <b> <c> the total is 5 + 3 + 3 + 3 = 14. A graph adds its own size and the blank
  // before it, so _:g makes it 18.
  std::size_t total = 5;  // two blanks and " .\n"
  for (std::size_t n : sizes) {
    if (n == kNeedsEscape) return kNeedsEscape;
    total += n;
  }
  if (g.kind != TermKind::DefaultGraph) ++total;
  return total;
}

// Writes a line plain_line_size measured.
void put_plain_line(char* at, const TermView& s, const TermView& p, const TermView& o,
                    const TermView& g) {
  const bool named_graph = g.kind != TermKind::DefaultGraph;
  at = put(put_plain(at, s), ' ');
  at = put(put_plain(at, p), ' ');
  at = put_plain(at, o);
  if (named_graph) at = put_plain(put(at, ' '), g);
  // This must end exactly at the measured size: fewer bytes would leave filler in the line, more
  // would run past its space.
  put(at, " .\n");
}

// Most lines need no escaping: sized once and copied in, no byte-by-byte
// appends. False (and `out` untouched) when some term needs escaping.
bool append_plain_quad(std::string& out, const TermView& s, const TermView& p, const TermView& o,
                       const TermView& g) {
  const std::size_t total = plain_line_size(s, p, o, g);
  if (total == kNeedsEscape) return false;
  const std::size_t start = out.size();
  // May move the string's bytes, so no term may be a view into `out`.
  out.resize(start + total);
  put_plain_line(out.data() + start, s, p, o, g);
  return true;
}

}  // namespace

void append_escaped_iri(std::string& out, std::string_view iri) {
  std::size_t run = 0;
  for (std::size_t i = plain_ascii_iri_run(iri, 0); i < iri.size();
       i = plain_ascii_iri_run(iri, i + 1)) {
    auto c = static_cast<unsigned char>(iri[i]);
    // A non-ASCII byte stays part of the current run, so `run` is not moved.
    if (!iri_needs_escape(c)) continue;
    out.append(iri.data() + run, i - run);
    append_u4(out, c);
    run = i + 1;
  }
  out.append(iri.data() + run, iri.size() - run);
}

std::string escape_iri(std::string_view iri) {
  std::string out;
  out.reserve(iri.size());
  append_escaped_iri(out, iri);
  return out;
}

void append_escaped_literal(std::string& out, std::string_view value) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto c = static_cast<unsigned char>(value[i]);
    if (!literal_needs_escape(c)) continue;
    out.append(value.data() + run, i - run);
    switch (c) {
      case 0x08:
        out += "\\b";
        break;
      case 0x09:
        out += "\\t";
        break;
      case 0x0A:
        out += "\\n";
        break;
      case 0x0C:
        out += "\\f";
        break;
      case 0x0D:
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        append_u4(out, c);
        break;
    }
    run = i + 1;
  }
  out.append(value.data() + run, value.size() - run);
}

// Tests the positions in line order and reports the first that fails. A blank node passes as
// predicate, although the reader accepts only an IRI there.
const char* unwritable_reason(const TermView& s, const TermView& p, const TermView& o,
                              const TermView& g) {
  if (s.kind == TermKind::Literal || s.kind == TermKind::DefaultGraph)
    return "Invalid subject type";
  if (p.kind == TermKind::Literal || p.kind == TermKind::DefaultGraph) {
    return "Invalid predicate type";
  }
  if (o.kind == TermKind::DefaultGraph) return "Invalid object type";
  if (o.kind == TermKind::Literal && o.datatype_kind != TermKind::NamedNode) {
    return "Invalid datatype type";
  }
  if (g.kind == TermKind::Literal) return "Invalid graph type";
  return nullptr;
}

void append_term(std::string& out, const TermView& t) {
  switch (t.kind) {
    case TermKind::NamedNode:
      out += '<';
      append_escaped_iri(out, t.value);
      out += '>';
      break;
    case TermKind::BlankNode:
      out += "_:";
      out += t.value;
      break;
    case TermKind::Literal:
      // Checked here as well because append_term can be called without append_quad; it throws
      // before anything is appended.
      if (t.datatype_kind != TermKind::NamedNode) throw WriteFault("Invalid datatype type");
      append_literal(out, t);
      break;
    case TermKind::DefaultGraph:
      break;
  }
}

void append_quad(std::string& out, const TermView& s, const TermView& p, const TermView& o,
                 const TermView& g) {
  // Comes before any output, so a refused quad leaves `out` unchanged.
  if (const char* why = unwritable_reason(s, p, o, g)) throw WriteFault(why);
  if (append_plain_quad(out, s, p, o, g)) return;
  append_term(out, s);
  out += ' ';
  append_term(out, p);
  out += ' ';
  append_term(out, o);
  if (g.kind != TermKind::DefaultGraph) {
    out += ' ';
    append_term(out, g);
  }
  out += " .\n";
}

std::string serialize_quad(const rdf::Quad& quad) {
  std::string out;
  append_quad(out, quad);
  return out;
}

void SortedLines::reserve(std::size_t quads, std::size_t /*bytes*/) { lines_.reserve(quads); }

void SortedLines::add(const TermView& s, const TermView& p, const TermView& o, const TermView& g) {
  // The measuring below does not look at positions: a literal subject would get a size like any
  // other, so the kinds must be refused first.
  if (const char* why = unwritable_reason(s, p, o, g)) throw WriteFault(why);
  std::string_view line;
  if (const std::size_t size = plain_line_size(s, p, o, g); size != kNeedsEscape) {
    // The view stored in lines_ points at these bytes until take_sorted, so the arena must not
    // move them when it grows.
    char* at = text_.allocate(size);
    put_plain_line(at, s, p, o, g);
    line = std::string_view(at, size);
  } else {
    line_.clear();
    append_quad(line_, s, p, o, g);
    // line_ is reused for the next quad that needs escaping, so the stored view must come from the
    // arena and not from line_.
    line = text_.keep(line_);
  }
  lines_.push_back(line);
  bytes_ += line.size();
}

std::string SortedLines::take_sorted() {
  // string_view compares as unsigned bytes, shorter first on a common prefix.
  // Lines that compare equal are the same bytes, so no stable sort is needed.
  std::sort(lines_.begin(), lines_.end());
  std::string out;
  // bytes_ is the sum of the line lengths, so the appends below need no further allocation.
  out.reserve(bytes_);
  for (std::string_view line : lines_) out.append(line);
  lines_.clear();
  bytes_ = 0;
  return out;
}

std::string serialize_nquads(const rdf::Dataset& dataset) {
  SortedLines lines;
  lines.reserve(dataset.size(), dataset.size() * 128);
  for (const auto& q : dataset) lines.add(q.subject, q.predicate, q.object, q.graph);
  return lines.take_sorted();
}

}  // namespace quorv::rdf::nquads
