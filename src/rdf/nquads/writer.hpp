#pragma once
// N-Quads writer in the form canonicalization needs: one quad, one line.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rdf/term.hpp"
#include "rdf/text_arena.hpp"

namespace quorv::rdf::nquads {

// Thrown when a term's kind cannot stand in its position ("Invalid subject
// type", ...). Only datasets given in the JSON form can hold such quads;
// callers that want an error value check with `unwritable_reason` first.
class WriteFault : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// nullptr when the quad can be written, else the refusal text.
const char* unwritable_reason(const rdf::TermView& subject, const rdf::TermView& predicate,
                              const rdf::TermView& object, const rdf::TermView& graph);
inline const char* unwritable_reason(const rdf::Quad& q) {
  return unwritable_reason(q.subject, q.predicate, q.object, q.graph);
}

// Appends one line (ending in " .\n") to `out`.
void append_quad(std::string& out, const rdf::TermView& subject, const rdf::TermView& predicate,
                 const rdf::TermView& object, const rdf::TermView& graph);
inline void append_quad(std::string& out, const rdf::Quad& q) {
  append_quad(out, q.subject, q.predicate, q.object, q.graph);
}
// One term as it appears in a line (no surrounding blanks); a default graph
// appends nothing.
void append_term(std::string& out, const rdf::TermView& term);

// Collects lines one quad at a time and hands them back sorted by bytes, as
// serialize_nquads does, without a dataset in between.
class SortedLines {
 public:
  void reserve(std::size_t quads, std::size_t bytes);
  // Throws WriteFault as append_quad does.
  void add(const rdf::TermView& subject, const rdf::TermView& predicate,
           const rdf::TermView& object, const rdf::TermView& graph);
  std::string take_sorted();

 private:
  std::string line_;  // the line being written
  TextArena text_;
  std::vector<std::string_view> lines_;
  std::size_t bytes_ = 0;
};

std::string serialize_quad(const rdf::Quad& quad);
// Lines sorted by bytes and concatenated; equal quads keep their own line.
std::string serialize_nquads(const rdf::Dataset& dataset);

void append_escaped_iri(std::string& out, std::string_view iri);
std::string escape_iri(std::string_view iri);
void append_escaped_literal(std::string& out, std::string_view value);

}  // namespace quorv::rdf::nquads
