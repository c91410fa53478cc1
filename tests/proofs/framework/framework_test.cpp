// The proof framework's small pieces: statements and placeholders, proof
// lists, suite contexts, created texts, purposes, error texts.

#include <gtest/gtest.h>

#include "proofs/bbs_2020/bbs_signature_2020.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "proofs/framework/proof_node.hpp"
#include "proofs/framework/proof_purpose.hpp"

using namespace quorv;
using namespace quorv::jsonld::signatures;
using json::Json;

// Only '\n' ends a statement, so the '\r' of a CRLF line stays as the last byte of its statement.
// The three newlines of the first input yield two statements, because the empty run between the
// first two is dropped.
TEST(Statements, SplitDropsEmptyLinesAndKeepsCarriageReturns) {
  EXPECT_EQ(canonical_statements("a .\n\nb .\r\n"), (std::vector<std::string>{"a .", "b .\r"}));
  EXPECT_TRUE(canonical_statements("\n").empty());
  EXPECT_TRUE(canonical_statements("").empty());
}

TEST(Statements, PlaceholdersBothWays) {
  struct Case {
    const char* in;
    const char* out;
  };
  // In these cases a non-empty label is wrapped when a space, a tab or the end of the text follows
  // it. A '.' or '>' straight after the label leaves it as it was. Quotes give no protection:
  // "_:c14n2" inside a literal is wrapped like a term.
  const Case to_urn[] = {
      {"_:c14n0 <p> _:c14n1 .", "<urn:bnid:_:c14n0> <p> <urn:bnid:_:c14n1> ."},
      {"<s> <p> _:b9", "<s> <p> <urn:bnid:_:b9>"},
      {"_: x", "_: x"},
      {"<s> <p> _:a.", "<s> <p> _:a."},
      {"<s> <p> \"_:a>\" .", "<s> <p> \"_:a>\" ."},
      {"__:a b", "_<urn:bnid:_:a> b"},
      {"<s> <p> \"say _:c14n2 now\" .", "<s> <p> \"say <urn:bnid:_:c14n2> now\" ."},
      {"\xc3\xa9_:a\t", "\xc3\xa9<urn:bnid:_:a>\t"},
  };
  for (const auto& c : to_urn) EXPECT_EQ(blank_nodes_to_urn_bnid(c.in), c.out) << c.in;
  // The way back is narrower than the way out: the text after "<urn:bnid:" must start with
  // "_:c14n", so a wrapped "_:b1" stays wrapped. No digit is needed after the n, as the "_:c14n>"
  // and "_:c14nX" cases show.
  const Case back[] = {
      {"<urn:bnid:_:c14n0> <p> <urn:bnid:_:c14n1> .", "_:c14n0 <p> _:c14n1 ."},
      {"<urn:bnid:_:b1> <p> <o> .", "<urn:bnid:_:b1> <p> <o> ."},
      {"<s> <p> <urn:bnid:_:c14n3", "<s> <p> <urn:bnid:_:c14n3"},
      // A replacement that completes an earlier placeholder is replaced in turn.
      {"<urn:bnid:<urn:bnid:_:c14n0>> .", "_:c14n0 ."},
      {"<urn:bnid:_:c14n0> <urn:bnid:_:c14n1> <urn:bnid:_:c14n2> .", "_:c14n0 _:c14n1 _:c14n2 ."},
      // Openings take the first '>' left after them, leftmost first; what a drop
      // joins opens again; an opening with no '>' left ends the rewriting.
      {"<urn:bnid:_:c14n0 <urn:bnid:_:c14n1> x>", "_:c14n0 _:c14n1 x"},
      {"<urn:bnid:_:c14n0 <urn:bn>id:_:c14n1> .", "_:c14n0 _:c14n1 ."},
      {"<urn:bnid:<urn:bnid:_:c14n0>", "<urn:bnid:_:c14n0"},
      {"<urn:bnid:<urn:bnid:<urn:bnid:_:c14n0>>> .", "_:c14n0 ."},
      {"<urn:bnid:_:c14n0> <urn:bnid:_:c14n1", "_:c14n0 <urn:bnid:_:c14n1"},
      {"<urn:bnid:_:c14n0 <urn:bnid:_:c14n1>", "_:c14n0 <urn:bnid:_:c14n1"},
      {"<urn:bnid:_:c14n> > >", "_:c14n > >"},
      {"<urn:bnid:_:c14n0 \"a b\"> <urn:bnid:_:c14nX><urn:bnid:_:c14n",
       "_:c14n0 \"a b\" _:c14nX<urn:bnid:_:c14n"},
  };
  for (const auto& c : back) EXPECT_EQ(urn_bnid_to_blank_nodes(c.in), c.out) << c.in;
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "<urn:bnid:_:c14n7>";
  // "_:c14n7" is 7 bytes, so 2000 wrapped labels of 18 bytes shrink from 36,000 bytes to 14,000,
  // with no separator between them.
  EXPECT_EQ(urn_bnid_to_blank_nodes(many).size(), 2000u * 7);
}

// One hostile literal: rewriting it is linear in its placeholders (a removal
// per placeholder from the whole text would move megabytes 100,000 times).
TEST(Statements, HundredThousandPlaceholdersInOneLiteral) {
  constexpr size_t kCount = 100000;
  std::string flat = "<s> <p> \"";
  for (size_t i = 0; i < kCount; ++i) flat += "<urn:bnid:_:c14n1>";
  flat += "\" .";
  std::string expected = "<s> <p> \"";
  for (size_t i = 0; i < kCount; ++i) expected += "_:c14n1";
  expected += "\" .";
  EXPECT_EQ(urn_bnid_to_blank_nodes(flat), expected);

  // Here only the innermost opening is followed by "_:c14n" at first. Dropping it completes the
  // next one out, and so on for 100,000 levels, so a rewrite that starts over after each drop, or
  // recurses per level, would not scale.
  std::string nested;
  for (size_t i = 0; i < kCount; ++i) nested += "<urn:bnid:";
  nested += "_:c14n0";
  nested.append(kCount, '>');
  EXPECT_EQ(urn_bnid_to_blank_nodes(nested), "_:c14n0");
}

TEST(ProofNode, SplitAndAttach) {
  auto a = split_proofs(Json::parse(R"({"a":1,"proof":{"x":1},"b":2})"));
  EXPECT_EQ(Json(a.proofs), Json::parse(R"([{"x":1}])"));
  EXPECT_EQ(json::to_string(a.document), R"({"a":1,"b":2})");
  // Taking "proof" out moves the last member into the gap instead of shifting the rest. The input
  // above cannot show this, since b is both the next member and the last; here b lands in front of
  // a.
  auto b = split_proofs(Json::parse(R"({"proof":[],"a":1,"b":2})"));
  EXPECT_TRUE(b.proofs.empty());
  EXPECT_EQ(json::to_string(b.document), R"({"b":2,"a":1})");
  // A null proof counts as one proof, while a document that is not an object has none.
  EXPECT_EQ(Json(split_proofs(Json::parse(R"({"proof":null})")).proofs), Json::parse("[null]"));
  EXPECT_TRUE(split_proofs(Json::parse("[1]")).proofs.empty());

  // With no proof yet, the new one is stored bare. An existing value that is not an array, null
  // included, becomes the first element of a new array, and an existing array grows at its end.
  // The member keeps its place in the object.
  const std::pair<const char*, const char*> attach[] = {
      {R"({"a":1})", R"({"a":1,"proof":"N"})"},
      {R"({"proof":{"o":1},"a":1})", R"({"proof":[{"o":1},"N"],"a":1})"},
      {R"({"proof":[1,2]})", R"({"proof":[1,2,"N"]})"},
      {R"({"proof":null})", R"({"proof":[null,"N"]})"},
  };
  for (auto [in, out] : attach) {
    Json doc = Json::parse(in);
    attach_proof(doc, "N");
    EXPECT_EQ(json::to_string(doc), out);
  }
}

TEST(ProofNode, CreatedIsWholeSecondUtc) {
  // Fractions are cut towards the past, not towards zero. The 1969 case proves it: it lies half a
  // second before the epoch, and cutting towards zero would give 1970-01-01T00:00:00Z.
  const std::pair<const char*, const char*> ok[] = {
      {"2020-01-01T01:00:00+01:00", "2020-01-01T00:00:00Z"},
      {"2020-01-01T00:00:00.999Z", "2020-01-01T00:00:00Z"},
      {"2020-01-01T00:00:00Z", "2020-01-01T00:00:00Z"},
      {"1969-12-31T23:59:59.5Z", "1969-12-31T23:59:59Z"},
  };
  for (auto [in, out] : ok) EXPECT_EQ(normalize_created(in).value(), out) << in;
  for (const char* bad :
       {"yesterday", "2020-02-30T00:00:00Z", "2020-01-01T00:00:00", "2020-01-01"}) {
    auto r = normalize_created(bad);
    ASSERT_FALSE(r.ok()) << bad;
    // rfind from position 0 is a starts-with test, so the parser's own wording after the prefix
    // can change freely.
    EXPECT_EQ(r.error().display().rfind("Invalid date: Failed to parse date string: ", 0), 0u);
  }
}

TEST(SuiteContext, AddsTheBbsContextOnce) {
  auto suite = BbsBlsSignature2020::make_default();
  // The context counts as present when it is the string itself. The same address as a value inside
  // a context map does not count, so it is appended. A missing @context is treated as null, which
  // stays as the first element.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"@context":"https://w3id.org/security/bbs/v1"})",
       R"({"@context":"https://w3id.org/security/bbs/v1"})"},
      {R"({"@context":"https://www.w3.org/2018/credentials/v1"})",
       R"({"@context":["https://www.w3.org/2018/credentials/v1","https://w3id.org/security/bbs/v1"]})"},
      {R"({"a":1})", R"({"a":1,"@context":[null,"https://w3id.org/security/bbs/v1"]})"},
      {R"({"@context":[{"x":"https://w3id.org/security/bbs/v1"}]})",
       R"({"@context":[{"x":"https://w3id.org/security/bbs/v1"},"https://w3id.org/security/bbs/v1"]})"},
  };
  for (auto [in, out] : cases) {
    Json doc = Json::parse(in);
    ASSERT_TRUE(suite.ensure_suite_context(doc, true).ok());
    EXPECT_EQ(json::to_string(doc), out);
  }
  Json list = Json::array();
  // The flag says whether a missing context may be added. On an array, adding fails with a type
  // error, while without leave to add the context is just reported as missing.
  EXPECT_EQ(suite.ensure_suite_context(list, true).error().display(), "Type error");
  EXPECT_EQ(suite.ensure_suite_context(list, false).error().display(), "Suite context missing");
  EXPECT_FALSE(suite.match_proof(Json::parse(R"({"type":"sec:BbsBlsSignature2020"})")));
  EXPECT_FALSE(suite.match_proof(Json::parse(R"({"type":["BbsBlsSignature2020"]})")));
  EXPECT_EQ(suite.create_proof_entry().error().display(),
            "\"createProof\" must be implemented in a derived trait implementation.");
}

TEST(Purpose, MatchUpdateAndTimeWindow) {
  ProofPurpose p = ProofPurpose::assertion_method();
  EXPECT_TRUE(p.match(Json::parse(R"({"proofPurpose":"assertionMethod"})")));
  EXPECT_FALSE(p.match(Json::parse(R"({"proofPurpose":"AssertionMethod"})")));
  EXPECT_FALSE(p.match(Json::parse(R"({"proofPurpose":["assertionMethod"]})")));
  // The old purpose is overwritten where it stands and other members are kept; null starts a new
  // object.
  EXPECT_EQ(json::to_string(p.update(Json::parse(R"({"proofPurpose":"authentication","b":1})"))),
            R"({"proofPurpose":"assertionMethod","b":1})");
  EXPECT_EQ(json::to_string(p.update(nullptr)), R"({"proofPurpose":"assertionMethod"})");

  jsonld::Session session;
  const Json method =
      Json::parse(R"({"id":"k"})");  // no controller: reached only inside the window
  p.date = util::parse_rfc3339("2024-01-01T00:01:00Z").value();
  struct Case {
    double delta;
    const char* created;
    bool in_window;
  };
  // Both ends of the window belong to it: exactly 60 seconds before or after the date passes, and
  // one nanosecond more fails. A negative delta shuts out even an equal time. Offsets are resolved
  // first, so 01:01:00+01:00 is 00:01:00Z, a difference of zero.
  const Case cases[] = {
      {60, "2024-01-01T00:00:00Z", true},  {59.9, "2024-01-01T00:00:00Z", false},
      {60, "2024-01-01T00:02:00Z", true},  {60, "2024-01-01T00:02:00.000000001Z", false},
      {-1, "2024-01-01T00:01:00Z", false}, {60, "2024-01-01T01:01:00+01:00", true}};
  for (const auto& c : cases) {
    p.max_timestamp_delta = c.delta;
    auto r = p.validate(Json{{"created", c.created}}, method, session);
    // A proof outside the window gives an ok result that carries an error, so a caller must look
    // at r->error as well as ok(). Inside the window the check goes on to the method, whose
    // missing controller is a failure of the call.
    if (c.in_window) {
      ASSERT_FALSE(r.ok()) << c.created;
      EXPECT_EQ(r.error().display(), "Other error: Verification method has no controller");
    } else {
      ASSERT_TRUE(r.ok()) << c.created;
      EXPECT_EQ(r->error, "The proof's created timestamp is out of range.");
    }
  }
  p.max_timestamp_delta = 60;
  // A created text that cannot be parsed fails the call; it is not reported as out of range.
  EXPECT_EQ(p.validate(Json{{"created", "soon"}}, method, session)
                .error()
                .display()
                .rfind("Invalid date: Invalid proof.created: ", 0),
            0u);
}
