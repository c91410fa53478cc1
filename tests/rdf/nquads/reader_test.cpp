/*
 * Feeds short texts to the N-Quads reader and checks what it accepts, how it normalises it and
 * where it stops. Accepted text is compared after the writer has put it back into lines, so those
 * expectations cover both halves; rejected text is compared by its full message, with line and
 * offset. Repeated quads and implied datatypes are checked on the parsed terms themselves.
 */
#include "rdf/nquads/reader.hpp"

#include <gtest/gtest.h>

#include "rdf/nquads/writer.hpp"

namespace quorv::rdf::nquads {
namespace {

using rdf::Term;

// Besides returning the message, this checks on the way that the error carries the whole input and
// not just the bad line. The checks are EXPECT because a fatal ASSERT cannot be used in a function
// that returns a value.
std::string error_of(std::string_view text) {
  auto r = parse_nquads(text);
  if (r.ok()) return "ok";
  EXPECT_EQ(r.error().name(), "jsonld.InvalidNQuad");
  EXPECT_EQ(r.error().details()["input"], std::string(text));
  return r.error().display();
}

// Quads are appended in reading order, without the sorting of a whole document. A failed parse
// returns its message, which then shows up in the mismatch.
std::string one_line(std::string_view text) {
  auto r = parse_nquads(text);
  if (!r.ok()) return r.error().message();
  std::string out;
  for (const auto& q : *r) append_quad(out, q);
  return out;
}

TEST(NQuadsReader, EmptyAndBlankLines) {
  EXPECT_TRUE(parse_nquads("")->empty());
  EXPECT_TRUE(parse_nquads("\n\n\n")->empty());
  auto one = parse_nquads("<urn:ex:s> <urn:ex:p> <urn:ex:o> .\n");
  ASSERT_TRUE(one.ok());
  ASSERT_EQ(one->size(), 1u);
  EXPECT_TRUE((*one)[0].graph.is_default_graph());
  EXPECT_EQ((*one)[0].graph.value, "");
}

TEST(NQuadsReader, DropsRepeatedQuadsKeepingFirstPlace) {
  // A repeat must match in all four terms: the last line has the same triple as the first but a
  // named graph, so it stays. The result keeps the order of first appearance, b before a, and is
  // not sorted.
  auto r = parse_nquads(
      "<urn:ex:s> <urn:ex:p> <urn:ex:b> .\n<urn:ex:s> <urn:ex:p> <urn:ex:a> .\n"
      "<urn:ex:s> <urn:ex:p> <urn:ex:b> .\n<urn:ex:s> <urn:ex:p> <urn:ex:b> <urn:ex:g> .\n");
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r->size(), 3u);
  EXPECT_EQ((*r)[0].object.value, "urn:ex:b");
  EXPECT_EQ((*r)[1].object.value, "urn:ex:a");
  EXPECT_EQ((*r)[2].graph.value, "urn:ex:g");
}

TEST(NQuadsReader, Terms) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"<urn:ex:s> <urn:ex:p> <urn:ex:o>.", "<urn:ex:s> <urn:ex:p> <urn:ex:o> .\n"},
      {"\t <urn:ex:s>\t<urn:ex:p>  <urn:ex:o><urn:ex:g>. \t",
       "<urn:ex:s> <urn:ex:p> <urn:ex:o> <urn:ex:g> .\n"},
      {"_:a <urn:ex:p> _:b0.", "_:a <urn:ex:p> _:b0 .\n"},
      {"_:a <urn:ex:p> _:a.b .", "_:a <urn:ex:p> _:a.b .\n"},
      {"<> <urn:ex:p> <rel> _:g .", "<> <urn:ex:p> <rel> _:g .\n"},
      {"<urn:ex:a\\u0020b> <urn:ex:p> \"x\" .", "<urn:ex:a\\u0020b> <urn:ex:p> \"x\" .\n"},
      {"<urn:ex:s> <urn:ex:p> \"a\\tb\\u00e9\\U0001F600\\'\" .",
       "<urn:ex:s> <urn:ex:p> \"a\\tb\xc3\xa9\xf0\x9f\x98\x80'\" .\n"},
      {"<urn:ex:s> <urn:ex:p> \"raw\ttab\x01\" .",
       "<urn:ex:s> <urn:ex:p> \"raw\\ttab\\u0001\" .\n"},
      {"<urn:ex:s> <urn:ex:p> \"x\"@en-US .", "<urn:ex:s> <urn:ex:p> \"x\"@en-US .\n"},
      {"<urn:ex:s> <urn:ex:p> \"x\"@EN .", "<urn:ex:s> <urn:ex:p> \"x\"@EN .\n"},
      {"<urn:ex:s> <urn:ex:p> \"1\"^^<urn:ex:int> .",
       "<urn:ex:s> <urn:ex:p> \"1\"^^<urn:ex:int> .\n"},
      {"<urn:ex:s> <urn:ex:p> \"x\"^^<http://www.w3.org/2001/XMLSchema#string> .",
       "<urn:ex:s> <urn:ex:p> \"x\" .\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(one_line(c.in), c.out) << c.in;
  auto r = parse_nquads("<urn:ex:s> <urn:ex:p> \"x\"@en .");
  ASSERT_TRUE(r.ok());
  // The datatype is not in the text: a language tag implies rdf:langString, and a bare literal
  // implies xsd:string.
  EXPECT_EQ((*r)[0].object.datatype, rdf::iri::kRdfLangString);
  r = parse_nquads("<urn:ex:s> <urn:ex:p> \"x\" .");
  EXPECT_EQ((*r)[0].object.datatype, rdf::iri::kXsdString);
  EXPECT_FALSE((*r)[0].object.has_language);
}

TEST(NQuadsReader, Errors) {
  struct Case {
    const char* in;
    const char* err;
  };
  const std::string pre = "N-Quads parse error on line ";
  // What an offset points at depends on the error. A bad code point gives the backslash (23), an
  // unknown escape the byte after it (24), and a bad hex digit that digit (27). Invalid UTF-8
  // gives the start of the term and adds an index into its content: the literal at 22 fails at
  // index 1, just after the "a". Some faults surface one step later: "@en-" ends the tag at "en",
  // and the hyphen is then refused as a graph.
  const Case cases[] = {
      {"<urn:ex:s> <urn:ex:p> .",
       "0 (offset 22): expected IRI/blank/literal in object, found 0x2e"},
      {"\n<urn:ex:s> <urn:ex:p> .",
       "1 (offset 22): expected IRI/blank/literal in object, found 0x2e"},
      {"   ", "0 (offset 3): unexpected EOF"},
      {"<urn:ex:s> <urn:ex:p> <urn:ex:o> .\r",
       "0 (offset 34): trailing content on line: 1 byte(s) remaining"},
      {"<urn:ex:s> <urn:ex:p> \"a\rb\" .", "0 (offset 24): disallowed raw byte 0x0d in literal"},
      {"# comment", "0 (offset 0): expected IRI or blank node, found 0x23"},
      {"<urn:ex:s> <urn:ex:p> <urn:ex:o> . # c",
       "0 (offset 35): trailing content on line: 3 byte(s) remaining"},
      {"<urn:ex:s><urn:ex:p> <urn:ex:o> .", "0 (offset 10): expected whitespace separator"},
      {"<urn:ex:s>", "0 (offset 10): expected whitespace separator"},
      {"<urn:ex:s> <urn:ex:p>", "0 (offset 21): expected whitespace separator"},
      {"<urn:ex:s> _:p <urn:ex:o> .", "0 (offset 11): expected IRI for predicate"},
      {"<urn:ex:s> <urn:ex:p> ", "0 (offset 22): unexpected EOF in object position"},
      {"<urn:ex:s> <urn:ex:p> <urn:ex:o>", "0 (offset 32): unexpected EOF before graph/'.'"},
      {"<urn:ex:s> <urn:ex:p> <urn:ex:o> x",
       "0 (offset 33): expected '.' / IRI / blank for graph, found 0x78"},
      {"<urn:ex:s> <urn:ex:p> <urn:ex:o> <urn:ex:g>",
       "0 (offset 43): expected '.' after graph term"},
      {"<urn:ex:s> <urn:ex:p> <urn:ex:o> _:g x", "0 (offset 37): expected '.' after graph term"},
      {"<urn:ex:s> <urn:ex:p> _:a..",
       "0 (offset 26): trailing content on line: 1 byte(s) remaining"},
      {"_: <urn:ex:p> <urn:ex:o> .", "0 (offset 2): invalid first byte 0x20 in blank node label"},
      {"_:", "0 (offset 2): empty blank node label"},
      {"_:\xc3\xa9 <urn:ex:p> <urn:ex:o> .",
       "0 (offset 2): invalid first byte 0xc3 in blank node label"},
      {"_x <urn:ex:p> <urn:ex:o> .", "0 (offset 0): expected '_:' starting blank node"},
      {"<urn:ex:a b> <urn:ex:p> <urn:ex:o> .", "0 (offset 9): disallowed byte 0x20 in IRI"},
      {"<urn:ex:a\\nb> <urn:ex:p> <urn:ex:o> .",
       "0 (offset 9): invalid escape in IRI (only \\uXXXX / \\UXXXXXXXX allowed)"},
      {"<urn:ex:a", "0 (offset 9): unterminated IRI (missing '>')"},
      {"<urn:ex:s> <urn:ex:p> \"\\uD800\" .", "0 (offset 23): invalid \\u code point: U+D800"},
      {"<urn:ex:s> <urn:ex:p> \"\\U00110000\" .",
       "0 (offset 23): invalid \\U code point: U+00110000"},
      {"<urn:ex:s> <urn:ex:p> \"\\x\" .", "0 (offset 24): unknown escape: \\x"},
      {"<urn:ex:s> <urn:ex:p> \"\\", "0 (offset 24): unexpected EOF after backslash"},
      {"<urn:ex:s> <urn:ex:p> \"\\u12", "0 (offset 25): unexpected EOF in unicode escape"},
      {"<urn:ex:s> <urn:ex:p> \"\\u12g4\" .",
       "0 (offset 27): non-hex byte in unicode escape: 0x67"},
      {"<urn:ex:s> <urn:ex:p> \"abc", "0 (offset 26): unterminated literal (missing closing '\"')"},
      {"<urn:ex:s> <urn:ex:p> \"x\"@ .", "0 (offset 26): lang tag missing primary subtag"},
      {"<urn:ex:s> <urn:ex:p> \"x\"@", "0 (offset 26): lang tag missing primary subtag"},
      {"<urn:ex:s> <urn:ex:p> \"x\"@en- .",
       "0 (offset 28): expected '.' / IRI / blank for graph, found 0x2d"},
      {"<urn:ex:s> <urn:ex:p> \"x\"^^ <urn:ex:t> .", "0 (offset 27): expected '<' starting IRI"},
      {"<urn:ex:s> <urn:ex:p> \"x\"^ .",
       "0 (offset 25): expected '.' / IRI / blank for graph, found 0x5e"},
      {"<urn:ex:s> <urn:ex:p> \"\xff\" .",
       "0 (offset 22): invalid UTF-8 in literal: invalid utf-8 sequence of 1 bytes from index 0"},
      {"<urn:ex:s> <urn:ex:p> \"a\xe2\x82\" .",
       "0 (offset 22): invalid UTF-8 in literal: incomplete utf-8 byte sequence from index 1"},
      {"<urn:ex:\xe2\x82> <urn:ex:p> <urn:ex:o> .",
       "0 (offset 0): invalid UTF-8 in IRI: incomplete utf-8 byte sequence from index 7"},
  };
  for (const auto& c : cases) {
    // The displayed text is the message followed by the error's name, hence the suffix added to
    // each expectation.
    EXPECT_EQ(error_of(c.in), pre + c.err + ": jsonld.InvalidNQuad") << c.in;
  }
  // The unknown-escape byte shows as the Latin-1 character of its value.
  EXPECT_EQ(error_of("<urn:ex:s> <urn:ex:p> \"\\\xe9\" ."),
            pre + "0 (offset 24): unknown escape: \\\xc3\xa9: jsonld.InvalidNQuad");
}

}  // namespace
}  // namespace quorv::rdf::nquads
