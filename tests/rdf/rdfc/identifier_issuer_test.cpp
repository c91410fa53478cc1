/*
 * Checks the two pieces that canonical labelling is built on: the issuer, which hands out prefix
 * plus counter and remembers the label per input name, and the permuter, which lists the orderings
 * of look-alike neighbours. The term helpers sit between them and rewrite a term either with
 * issued labels or with the a and z placeholders used for first-degree hashing.
 */
#include "rdf/identifier_issuer.hpp"

#include <gtest/gtest.h>

#include "rdf/rdfc/permuter.hpp"

namespace quorv::rdf::rdfc {
namespace {

using rdf::Term;

TEST(IdentifierIssuer, IssuesInOrderAndRemembers) {
  IdentifierIssuer issuer("c14n");
  EXPECT_EQ(issuer.issue_identifier("x"), "c14n0");
  EXPECT_EQ(issuer.issue_identifier("y"), "c14n1");
  EXPECT_EQ(issuer.issue_identifier("x"), "c14n0");
  EXPECT_EQ(issuer.counter(), 2u);
  EXPECT_EQ(issuer.issued_order(), (std::vector<std::string>{"x", "y"}));
  EXPECT_TRUE(issuer.has_identifier("x"));
  EXPECT_EQ(issuer.lookup_identifier("z"), nullptr);

  IdentifierIssuer fresh("c14n");
  EXPECT_EQ(fresh.issue_identifier(), "c14n0");  // not recorded
  EXPECT_TRUE(fresh.issued_order().empty());
  // The unnamed call used up number 0 without recording a name, so the first named one gets 1.
  EXPECT_EQ(fresh.issue_identifier("y"), "c14n1");

  IdentifierIssuer b("b");
  for (int i = 0; i < 10; ++i) b.issue_identifier();
  EXPECT_EQ(b.issue_identifier(), "b10");

  IdentifierIssuer node_map("_:b");
  EXPECT_EQ(node_map.issue_identifier("_:x"), "_:b0");
}

TEST(IdentifierIssuer, SeedsCountAsIssuedAndAreNeverReissued) {
  IdentifierIssuer issuer("c14n", {{"x", "c14n1"}, {"b9", "q"}, {"b10", "r"}, {"b1", "s"}});
  EXPECT_TRUE(issuer.has_identifier("x"));
  EXPECT_EQ(issuer.issue_identifier("x"), "c14n1");
  EXPECT_EQ(issuer.counter(), 0u);
  // Seeds are listed in string order of their names, not in the order given, so b10 comes before
  // b9.
  EXPECT_EQ(issuer.issued_order(), (std::vector<std::string>{"b1", "b10", "b9", "x"}));
  // A created label never equals a seeded one.
  EXPECT_EQ(issuer.issue_identifier("y"), "c14n0");
  // The counter reaches 1, but c14n1 is already held by the seed for x, so it moves on to 2.
  EXPECT_EQ(issuer.issue_identifier("z"), "c14n2");
}

TEST(IdentifierIssuer, TermRewrites) {
  IdentifierIssuer issuer("c14n", {{"c14n3", "c14n9"}, {"c1", "c14n4"}});
  // Every labelled blank node is rewritten, whatever its input label looks like.
  EXPECT_EQ(relabel_term(issuer, Term::blank("c14n3")), Term::blank("c14n9"));
  EXPECT_EQ(relabel_term(issuer, Term::blank("c1")), Term::blank("c14n4"));
  for (const Term& t : {Term::blank("other"), Term::named("http://a/"),
                        Term::literal("v", "http://dt/"), Term::default_graph()}) {
    // A blank node with no issued label comes back unchanged, as do terms of other kinds.
    EXPECT_EQ(relabel_term(issuer, t), t);
  }
  EXPECT_EQ(first_degree_term("b1", Term::blank("b1")), Term::blank("a"));
  // Whole labels are compared, so neither a longer label nor a prefix counts as the node itself.
  EXPECT_EQ(first_degree_term("b1", Term::blank("b10")), Term::blank("z"));
  EXPECT_EQ(first_degree_term("b1", Term::blank("b")), Term::blank("z"));
  Term lit = Term::lang_literal("v", "en");
  EXPECT_EQ(first_degree_term("b1", lit), lit);
}

std::vector<std::vector<std::uint32_t>> all_orderings(std::vector<std::uint32_t> list) {
  Permuter p(std::move(list));
  std::vector<std::vector<std::uint32_t>> out;
  std::vector<std::uint32_t> o;
  while (p.has_next()) {
    p.next(o);
    out.push_back(o);
  }
  return out;
}

TEST(Permuter, JohnsonTrotterFromTheSortedList) {
  using V = std::vector<std::vector<std::uint32_t>>;
  // Each ordering differs from the one before by a single swap of neighbours.
  EXPECT_EQ(all_orderings({2, 0, 1}),
            (V{{0, 1, 2}, {0, 2, 1}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {1, 0, 2}}));
  EXPECT_EQ(all_orderings({7, 7}), (V{{7, 7}}));
  EXPECT_EQ(all_orderings({5}), (V{{5}}));
  // Equal entries are not told apart: 3!/2! = 3 orderings instead of 6.
  EXPECT_EQ(all_orderings({0, 0, 1}), (V{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}));
  EXPECT_EQ(all_orderings({0, 1, 2, 3, 4}).size(), 120u);
}

}  // namespace
}  // namespace quorv::rdf::rdfc
