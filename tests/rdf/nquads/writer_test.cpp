/*
 * Builds terms and quads by hand and compares the exact bytes the writer gives for single quads,
 * IRIs and whole documents. Working from hand-built terms reaches combinations the reader would
 * not produce, such as a literal as subject or a language on an integer. Those the writer cannot
 * express must be refused with a reason.
 */
#include "rdf/nquads/writer.hpp"

#include <gtest/gtest.h>

namespace quorv::rdf::nquads {
namespace {

using rdf::Quad;
using rdf::Term;

const Term kS = Term::named("urn:ex:s");
const Term kP = Term::named("urn:ex:p");

TEST(NQuadsWriter, LineForms) {
  EXPECT_EQ(serialize_quad({kS, kP, Term::named("urn:ex:o"), Term::named("urn:ex:g")}),
            "<urn:ex:s> <urn:ex:p> <urn:ex:o> <urn:ex:g> .\n");
  EXPECT_EQ(serialize_quad({Term::blank("b0"), kP, Term::blank("c14n1"), Term::blank("g")}),
            "_:b0 <urn:ex:p> _:c14n1 _:g .\n");
  // A blank predicate is written, although the reader accepts only an IRI there. The default graph
  // leaves no trace in the line.
  EXPECT_EQ(serialize_quad({kS, Term::blank("p"), kS, Term::default_graph()}),
            "<urn:ex:s> _:p <urn:ex:s> .\n");
}

TEST(NQuadsWriter, LiteralForms) {
  struct Case {
    Term object;
    const char* written;
  };
  // The datatype decides the form, not the language flag. rdf:langString without a language is
  // written as a plain string, and an integer with a language keeps its datatype and loses the
  // language.
  Term lang_no_tag = Term::literal("x", std::string(rdf::iri::kRdfLangString));
  Term int_with_lang = Term::literal("1", std::string(rdf::iri::kXsdInteger));
  int_with_lang.has_language = true;
  int_with_lang.language = "en";
  const Case cases[] = {
      {Term::literal("a\nb", std::string(rdf::iri::kXsdString)), "\"a\\nb\""},
      {Term::literal(std::string("\0\x0b\x7f\xc3\xa9\"\\\t\b\f\r", 11),
                     std::string(rdf::iri::kXsdString)),
       "\"\\u0000\\u000B\\u007F\xc3\xa9\\\"\\\\\\t\\b\\f\\r\""},
      {Term::lang_literal("chat", "en-US"), "\"chat\"@en-US"},
      {Term::lang_literal("chat", ""), "\"chat\"@"},
      {lang_no_tag, "\"x\""},
      {int_with_lang, "\"1\"^^<http://www.w3.org/2001/XMLSchema#integer>"},
      {Term::literal("v", "urn:ex:{x}"), "\"v\"^^<urn:ex:\\u007Bx\\u007D>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serialize_quad({kS, kP, c.object, Term::default_graph()}),
              std::string("<urn:ex:s> <urn:ex:p> ") + c.written + " .\n");
  }
}

TEST(NQuadsWriter, EscapeIri) {
  EXPECT_EQ(escape_iri("urn:ex:a b"), "urn:ex:a\\u0020b");
  EXPECT_EQ(escape_iri("a|b\x7f\xc3\xa9"), "a\\u007Cb\x7f\xc3\xa9");
  // The explicit length of 7 keeps the closing NUL, which a plain C string would lose.
  EXPECT_EQ(escape_iri(std::string_view("<>\"\\^`\0", 7)),
            "\\u003C\\u003E\\u0022\\u005C\\u005E\\u0060\\u0000");
}

TEST(NQuadsWriter, RefusesWrongKinds) {
  Term lit = Term::literal("x", std::string(rdf::iri::kXsdString));
  Term bad_dt = lit;
  bad_dt.datatype_kind = rdf::TermKind::BlankNode;
  Term dg = Term::default_graph();
  struct Case {
    Quad q;
    const char* why;
  };
  const Case cases[] = {
      {{lit, kP, kS, dg}, "Invalid subject type"},     {{dg, kP, kS, dg}, "Invalid subject type"},
      {{kS, lit, kS, dg}, "Invalid predicate type"},   {{kS, kP, dg, dg}, "Invalid object type"},
      {{kS, kP, bad_dt, dg}, "Invalid datatype type"}, {{kS, kP, kS, lit}, "Invalid graph type"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(unwritable_reason(c.q), c.why);
    try {
      (void)serialize_quad(c.q);
      // Reached only when nothing was thrown: the throwing call must refuse what unwritable_reason
      // names, with the same text.
      ADD_FAILURE() << c.why;
    } catch (const WriteFault& f) {
      EXPECT_STREQ(f.what(), c.why);
    }
  }
}

TEST(NQuadsWriter, DocumentSortsAndKeepsDuplicates) {
  EXPECT_EQ(serialize_nquads({}), "");
  Quad named{kS, kP, kS, Term::named("urn:ex:g")};
  Quad dflt{kS, kP, kS, Term::default_graph()};
  Quad blank{Term::blank("a"), kP, kS, Term::default_graph()};
  // Lines sort by their bytes: after the shared triple '.' (0x2E) comes before '<' (0x3C), so the
  // default graph precedes the named one, and '_' (0x5F) puts the blank subject last.
  EXPECT_EQ(serialize_nquads({blank, named, dflt, dflt}),
            "<urn:ex:s> <urn:ex:p> <urn:ex:s> .\n<urn:ex:s> <urn:ex:p> <urn:ex:s> .\n"
            "<urn:ex:s> <urn:ex:p> <urn:ex:s> <urn:ex:g> .\n_:a <urn:ex:p> <urn:ex:s> .\n");
}

}  // namespace
}  // namespace quorv::rdf::nquads
