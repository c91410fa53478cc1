/*
 * Pins the canonicalization entry points to exact output and error text. Text or JSON input goes
 * through canonize_dataset, parsed quads through canonize_quads or canonize_quad_set, and a
 * Canonicalizer is driven directly where a limit must be set or read as a number. Most tests call
 * canon_nq, which lays the test's own options over a fixed N-Quads set. Limit tests use look-alike
 * blank nodes, because nodes with distinct first-degree hashes spend no budget. The tests share no
 * mutable state, so they can run in any order, and the suite test skips when its files are absent.
 */
#include "rdf/rdfc/canonize.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "rdf/json_form.hpp"
#include "rdf/nquads/reader.hpp"
#include "rdf/nquads/writer.hpp"
#include "rdf/rdfc/canonicalizer.hpp"
#include "test_data.hpp"

namespace quorv::rdf::rdfc {
namespace {

using json::Json;
using rdf::Term;

Json parse(std::string_view text) { return json::parse(text).value(); }

Json nq_options(Json extra = Json::object()) {
  // Defaults can be replaced or added to but not removed, so a test that needs a key to be absent,
  // such as inputFormat, builds its options with parse instead.
  Json o = {{"algorithm", "RDFC-1.0"},
            {"format", "application/n-quads"},
            {"inputFormat", "application/n-quads"}};
  // Values in extra win: {"algorithm":"x"} replaces RDFC-1.0, while {"maxWorkFactor":0} is simply
  // added.
  for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
  return o;
}

// Returns the result unopened, so a test can either dereference it for the text or look at its
// error.
JsonLdResult<std::string> canon_nq(const std::string& nquads, Json extra = Json::object()) {
  return canonize_dataset(nquads, nq_options(std::move(extra)));
}

// The two nodes differ only in label, so their first-degree hashes are equal and the run has to go
// on to Hash N-Degree Quads, the step that the work limits count.
const char* kTwoTwins =
    "_:x <http://e/p> \"v\" .\n"
    "_:y <http://e/p> \"v\" .\n";

TEST(CanonizeDataset, EmptyAndAlgorithmNames) {
  Json options = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};
  // With no inputFormat the input is read as a JSON list of quads, and an empty list gives empty
  // text, not an error.
  EXPECT_EQ(*canonize_dataset(Json::array(), options), "");

  const std::string input = "_:b <http://e/p> _:a .\n_:a <http://e/q> \"1\" .\n";
  std::string rdfc = *canon_nq(input);
  // Labels follow hash order, not input order: _:a is met second but becomes c14n0. The lines are
  // then sorted by their new text.
  EXPECT_EQ(rdfc, "_:c14n0 <http://e/q> \"1\" .\n_:c14n1 <http://e/p> _:c14n0 .\n");
  EXPECT_EQ(*canon_nq(input, {{"algorithm", "URDNA2015"}}), rdfc);
  // URDNA2015 is accepted as another name for the algorithm and gives identical text, also with
  // rejectUrdna2015 set.
  EXPECT_EQ(*canon_nq(input, {{"algorithm", "URDNA2015"}, {"rejectUrdna2015", true}}), rdfc);
}

TEST(CanonizeDataset, CheckFailuresAndTheirOrder) {
  struct Case {
    Json input;
    Json options;
    // Null means that only failure is asserted in the loop; the two rows that use it have their
    // error name or kind checked below.
    const char* display;
    const char* details;  // null: not checked
  };
  // One valid statement without blank nodes, so only the algorithm name can make a row fail, and
  // it must fail even though nothing needs hashing.
  const std::string nq = "<http://e/s> <http://e/p> <http://e/o> .\n";
  const Case cases[] = {
      {nq, nq_options({{"algorithm", "rdfc-1.0"}}),
       "Invalid RDF Dataset Canonicalization algorithm: rdfc-1.0: "
       "jsonld.InvalidCanonicalizationAlgorithm",
       nullptr},
      {nq, nq_options({{"algorithm", ""}}),
       "Invalid RDF Dataset Canonicalization algorithm: : jsonld.InvalidCanonicalizationAlgorithm",
       nullptr},
      {Json::array(), parse(R"({"algorithm":"RDFC-1.0"})"),
       "options.format must be string: jsonld.formatMusBeString",
       R"({"options":{"algorithm":"RDFC-1.0"}})"},
      {Json::array(), parse(R"({"algorithm":"RDFC-1.0","format":"application/N-Quads"})"),
       "Unknown canonicalization input format: application/N-Quads: jsonld.UnknownInputFormat",
       nullptr},
      {Json::array(), nq_options(),
       "N-Quads input must be a string.: jsonld.NQuadsInputMustBeString",
       R"({"input":[],"options":{"algorithm":"RDFC-1.0","inputFormat":"application/n-quads",)"
       R"("format":"application/n-quads"}})"},
      // The input is checked before the format, the format before the algorithm.
      {Json::array(), parse(R"({"algorithm":"RDFC-1.0","inputFormat":"text/turtle"})"),
       "Unknown canonicalization input format: text/turtle: jsonld.UnknownInputFormat", nullptr},
      {Json::array(), parse(R"({"algorithm":"x","format":"x"})"),
       "Unknown canonicalization input format: x: jsonld.UnknownInputFormat",
       R"({"options":{"algorithm":"x","format":"x"}})"},
      {"<http://e/s> <http://e/p> .\n", nq_options({{"algorithm", "x"}}), nullptr, nullptr},
      {"[]", parse(R"({"algorithm":"RDFC-1.0","format":"application/n-quads"})"), nullptr, nullptr},
      {Json::array(), parse(R"({"format":"application/n-quads"})"),
       "serde: missing field `algorithm`", nullptr},
  };
  for (const Case& c : cases) {
    auto out = canonize_dataset(c.input, c.options);
    ASSERT_FALSE(out.ok()) << json::to_string(c.options);
    if (c.display) {
      EXPECT_EQ(out.error().display(), c.display);
    }
    // Details carry the options as they are written back, in a fixed field order: nq_options puts
    // format before inputFormat, yet the expected text has inputFormat first.
    if (c.details) {
      EXPECT_EQ(json::to_string(out.error().details()), c.details);
    }
  }
  // Syntax errors come from the reader, before the algorithm is looked at.
  auto bad = canonize_dataset("<http://e/s> <http://e/p> .\n", nq_options({{"algorithm", "x"}}));
  // The algorithm x is invalid as well, so the error's name shows which of the two checks ran
  // first.
  EXPECT_EQ(bad.error().name(), "jsonld.InvalidNQuad");
  // A string without inputFormat does not read as a quad list.
  auto str =
      canonize_dataset("[]", parse(R"({"algorithm":"RDFC-1.0","format":"application/n-quads"})"));
  EXPECT_EQ(str.error().kind(), JsonLdError::Kind::JsonReadFailure);

  auto details =
      canonize_dataset(Json::array(), parse(R"({"algorithm":"x","format":"application/n-quads"})"));
  // Through canonize_dataset the details hold the input beside the options; the canonize_quads
  // call that follows reports the options alone.
  EXPECT_EQ(json::to_string(details.error().details()),
            R"({"input":[],"options":{"algorithm":"x","format":"application/n-quads"}})");
  auto quads = canonize_quads({}, parse(R"({"algorithm":"x","format":"application/n-quads"})"));
  EXPECT_EQ(json::to_string(quads.error().details()),
            R"({"options":{"algorithm":"x","format":"application/n-quads"}})");
}

TEST(CanonizeDataset, DigestChoice) {
  const std::string input = "_:a <http://e/p> \"v\" .\n";
  // Both option keys and both spellings must be accepted. A single blank node becomes c14n0 under
  // either, so the texts match.
  EXPECT_EQ(*canon_nq(input, {{"hashAlgorithm", "SHA-384"}}),
            *canon_nq(input, {{"messageDigestAlgorithm", "sha384"}}));
  // The name is refused when a digest is needed for the blank node, and the message quotes it as
  // given.
  auto bad = canon_nq(input, {{"messageDigestAlgorithm", "md5"}});
  EXPECT_EQ(bad.error().display(), "message digest: Unsupported algorithm: md5.");
  // Without blank nodes nothing is hashed: lines come out sorted.
  EXPECT_EQ(*canon_nq("<http://e/b> <http://e/p> \"2\" .\n<http://e/a> <http://e/p> \"1\" .\n",
                      {{"messageDigestAlgorithm", "md5"}}),
            "<http://e/a> <http://e/p> \"1\" .\n<http://e/b> <http://e/p> \"2\" .\n");
}

TEST(CanonizeDataset, WorkLimits) {
  EXPECT_EQ(*canon_nq(kTwoTwins), "_:c14n0 <http://e/p> \"v\" .\n_:c14n1 <http://e/p> \"v\" .\n");
  // A factor of 0 gives a limit of 0, as the message shows, and not 2^0 = 1. The first Hash
  // N-Degree Quads call is then already too many.
  auto zero = canon_nq(kTwoTwins, {{"maxWorkFactor", 0}});
  EXPECT_EQ(zero.error().display(), "Error: Maximum deep iterations exceeded (0).");
  EXPECT_EQ(canon_nq(kTwoTwins, {{"maxDeepIterations", 0}}).error().display(),
            "Error: Maximum deep iterations exceeded (0).");
  // Each twin costs one call and has no related blank node to recurse into, so 2 is exactly enough
  // and 1 fails on the second twin.
  EXPECT_TRUE(canon_nq(kTwoTwins, {{"maxDeepIterations", 2}}).ok());
  EXPECT_FALSE(canon_nq(kTwoTwins, {{"maxDeepIterations", 1}}).ok());
  // Distinct first-degree hashes need no budget at all.
  EXPECT_TRUE(
      canon_nq("_:x <http://e/p> \"1\" .\n_:y <http://e/p> \"2\" .\n", {{"maxWorkFactor", 0}})
          .ok());

  // Budgets are whole and bounded: no option lifts the limit.
  for (Json extra : {Json{{"maxDeepIterations", 1.5}}, Json{{"maxDeepIterations", -0.5}},
                     Json{{"maxDeepIterations", 1e16}}, Json{{"maxWorkFactor", 100}}}) {
    auto out = canon_nq(kTwoTwins, extra);
    ASSERT_FALSE(out.ok()) << extra;
    // The four values are fractional, negative, too large as a count and too large as a factor.
    // They are refused as invalid options, which is a different error from running out of budget.
    EXPECT_EQ(out.error().name(), "jsonld.InvalidWorkLimit") << extra;
  }
  // Options are filled in directly because JSON has no way to write infinity or NaN.
  Options o;
  o.algorithm = "RDFC-1.0";
  for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    o.max_work_factor = bad;
    EXPECT_FALSE(Canonicalizer::create(o).ok());
    // Cleared before the other limit is tried; a bad value left here would make the next create
    // fail for the wrong reason.
    o.max_work_factor.reset();
    o.max_deep_iterations = bad;
    EXPECT_FALSE(Canonicalizer::create(o).ok());
    o.max_deep_iterations.reset();
  }
  // A fractional factor gives a whole limit: 4^1.5 = 8.
  o.max_work_factor = 1.5;
  auto c = Canonicalizer::create(o);
  std::string four;
  // Four nodes with the same statement, so all four need a Hash N-Degree Quads call, which fits
  // within the limit of 8.
  for (char n : std::string("wxyz")) four += std::string("_:") + n + " <http://e/p> \"v\" .\n";
  ASSERT_TRUE(c->run(*nquads::parse_nquads(four)).ok());
  // Read after run, since the limit depends on the number of blank nodes in the dataset as well as
  // on the factor.
  EXPECT_EQ(c->max_deep_iterations(), 8u);
}

TEST(CanonizeDataset, PoisonCliqueStopsAtTheLimit) {
  std::string clique;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      // Self-loops are left out, giving 10 * 9 = 90 statements. Every node then looks the same and
      // has nine look-alike neighbours, whose orderings number 9! = 362880.
      if (i != j)
        clique += "_:n" + std::to_string(i) + " <http://e/p> _:n" + std::to_string(j) + " .\n";
    }
  }
  auto out = canon_nq(clique);
  ASSERT_FALSE(out.ok());
  // No limit was passed, so this is the default for ten blank nodes: 10 cubed is 1000.
  EXPECT_EQ(out.error().display(), "Error: Maximum deep iterations exceeded (1000).");
}

TEST(CanonizeDataset, LongChainOfLookAlikesDoesNotExhaustTheStack) {
  // A cycle of look-alike nodes: the first Hash N-Degree Quads call walks the
  // whole cycle; the next one runs out of budget.
  const int n = 2000;
  std::string cycle;
  for (int i = 0; i < n; ++i) {
    // The modulo closes the cycle: n1999 points back to n0, so no node stands out as a start or an
    // end.
    cycle += "_:n" + std::to_string(i) + " <http://e/p> _:n" + std::to_string((i + 1) % n) + " .\n";
  }
  // Enough for one full walk of 2000 nodes plus 100 calls of the next, so the deepest nesting is
  // reached and the test still ends soon.
  auto out = canon_nq(cycle, {{"maxDeepIterations", n + 100}});
  ASSERT_FALSE(out.ok());
  EXPECT_EQ(out.error().display(), "Error: Maximum deep iterations exceeded (2100).");
}

// Rings and chains of look-alike blank nodes: every Hash N-Degree Quads call
// walks the whole ring carrying a path issuer that grows to the ring's size,
// so the work grows with the cube of the ring while the calls allowed
// (blank nodes cubed) never run out. The run's work budget, scaled to the
// statements, stops it whatever the caller's limits.
std::string ring(int n, const char* predicate = "<http://e/next>") {
  // For n = 3 the statements are n0 to n1, n1 to n2 and n2 to n0. Each node has one incoming and
  // one outgoing edge with the same predicate, so all first-degree hashes are equal. For n = 0 the
  // text is empty.
  std::string out;
  for (int i = 0; i < n; ++i) {
    out +=
        "_:n" + std::to_string(i) + " " + predicate + " _:n" + std::to_string((i + 1) % n) + " .\n";
  }
  return out;
}

TEST(CanonizeDataset, RingOfLookAlikesStopsAtTheWorkBudget) {
  // This is 2^53 - 1, accepted as a limit but far beyond the calls a ring of 1000 makes, so
  // whatever stops the run is not the caller's limit.
  for (Json extra : {Json{{"maxDeepIterations", 9007199254740991.0}}}) {
    auto out = canon_nq(ring(1000), extra);
    ASSERT_FALSE(out.ok()) << extra;
    // Only the start is compared, because the number in brackets comes from the run and not from
    // the option given here.
    EXPECT_TRUE(out.error().display().starts_with("Error: Maximum deep iterations exceeded ("))
        << out.error().display();
  }
  // Every entry point shares the budget: quads handed over one at a time too.
  auto quads = nquads::parse_nquads(ring(1000));
  ASSERT_TRUE(quads.ok());
  auto set =
      canonize_quad_set(*quads, {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}});
  ASSERT_FALSE(set.ok());
  // message() lacks the "Error: " that display() puts in front, hence the shorter prefix.
  EXPECT_TRUE(set.error().message().starts_with("Maximum deep iterations exceeded"));
}

TEST(CanonizeDataset, SmallRingsAndChainsOfLookAlikesStillCanonicalize) {
  // A ring's nodes are all alike: c14n0 to c14n(n-1) around it.
  for (int n : {3, 16, 64}) {
    auto out = canon_nq(ring(n));
    ASSERT_TRUE(out.ok()) << n << ": " << out.error().display();
    // One line per statement, and a ring of n nodes has n statements, so nothing was lost or
    // merged.
    EXPECT_EQ(std::count(out->begin(), out->end(), '\n'), n);
  }
  // A list of equal values: the inner list nodes are alike.
  std::string list;
  const int items = 64;
  for (int i = 0; i < items; ++i) {
    std::string node = "_:l" + std::to_string(i);
    list += node + " <http://www.w3.org/1999/02/22-rdf-syntax-ns#first> \"0\" .\n";
    list += node + " <http://www.w3.org/1999/02/22-rdf-syntax-ns#rest> " +
            (i + 1 < items ? "_:l" + std::to_string(i + 1)
                           : std::string("<http://www.w3.org/1999/02/22-rdf-syntax-ns#nil>")) +
            " .\n";
  }
  // Gives l0 an incoming edge from a named node, while l63 ends in rdf:nil. Both ends thus differ
  // from the 62 nodes between them, which share one first-degree hash.
  list += "<http://e/s> <http://e/p> _:l0 .\n";
  EXPECT_TRUE(canon_nq(list).ok());
}

TEST(CanonizeDataset, EveryBlankNodeIsRelabelledWithoutCollisions) {
  // Input labels that look canonical are relabelled too.
  EXPECT_EQ(*canon_nq("_:c14n1 <http://e/p> _:c14n0 .\n_:c14n0 <http://e/q> \"1\" .\n"),
            "_:c14n0 <http://e/q> \"1\" .\n_:c14n1 <http://e/p> _:c14n0 .\n");

  // A seeded label is kept and never issued again.
  const std::string two = "_:x <http://e/p> \"1\" .\n_:y <http://e/p> \"2\" .\n";
  auto seeded = canon_nq(two, {{"canonicalIdMap", {{"y", "c14n0"}}}});
  // The seed fixes y as c14n0, so x skips that label and gets c14n1. The line with "2" comes first
  // because lines are sorted by label.
  EXPECT_EQ(*seeded, "_:c14n0 <http://e/p> \"2\" .\n_:c14n1 <http://e/p> \"1\" .\n");
  // Two nodes under one label would become a single node in the output, so the map is refused as a
  // whole.
  auto twice = canon_nq(two, {{"canonicalIdMap", {{"x", "k"}, {"y", "k"}}}});
  EXPECT_EQ(twice.error().name(), "jsonld.InvalidCanonicalIdMap");
  // A seeded label could otherwise smuggle a statement into the output.
  for (const char* label :
       {"", "a b", "x .\n<http://e/s> <http://e/p> <http://e/o> .\n_:y", ".a"}) {
    auto out = canon_nq(two, {{"canonicalIdMap", {{"x", label}}}});
    ASSERT_FALSE(out.ok()) << label;
    EXPECT_EQ(out.error().name(), "jsonld.InvalidCanonicalIdMap");
  }
  // A dot is fine inside a label, unlike the leading dot refused above.
  EXPECT_TRUE(canon_nq(two, {{"canonicalIdMap", {{"x", "my-label.1_b"}}}}).ok());

  // A blank predicate (generalized RDF, JSON form only) is relabelled as well.
  rdf::Dataset d = {
      {Term::blank("s"), Term::blank("p"), Term::literal("v", std::string(rdf::iri::kXsdString)),
       Term::default_graph()},
  };
  Json options = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};
  // Subject and predicate are different blank nodes and get different labels, the subject's being
  // issued first.
  EXPECT_EQ(*canonize_quads(d, options), "_:c14n0 _:c14n1 \"v\" .\n");
}

TEST(CanonizeDataset, JsonFormKeepsDuplicatesAndRefusesUnwritableTerms) {
  rdf::Quad q{Term::blank("a"), Term::named("http://e/p"), Term::named("http://e/o"),
              Term::default_graph()};
  Json options = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};
  // The JSON form is treated as a list, so the repeated quad is written twice; canonize_quad_set
  // is the entry point that drops repeats.
  EXPECT_EQ(*canonize_dataset(rdf::dataset_to_json({q, q}), options),
            "_:c14n0 <http://e/p> <http://e/o> .\n_:c14n0 <http://e/p> <http://e/o> .\n");
  rdf::Quad literal_subject{Term::literal("s", std::string(rdf::iri::kXsdString)),
                            Term::named("http://e/p"), Term::named("http://e/o"),
                            Term::default_graph()};
  auto out = canonize_quads({literal_subject}, options);
  ASSERT_FALSE(out.ok());
  // N-Quads has no syntax for a literal subject, so the run must end in an error and not in text
  // that cannot be read back.
  EXPECT_EQ(out.error().message(), "Invalid subject type");
}

// Dropping repeats by written text must drop exactly the quads equal as
// terms, also where two different literals are written alike.
TEST(CanonizeDataset, QuadSetDropsExactlyTheEqualQuads) {
  const std::string xsd_string(rdf::iri::kXsdString);
  const std::string lang_string(rdf::iri::kRdfLangString);
  const Term s = Term::blank("a");
  const Term p = Term::named("http://e/p");
  const Term g = Term::default_graph();
  Term lang_typed_plain = Term::literal("v", xsd_string);
  // The datatype stays xsd:string while a language is set, a mix built by hand so that it can be
  // paired with the plain literal "v" below.
  lang_typed_plain.has_language = true;
  lang_typed_plain.language = "en";
  const std::vector<rdf::Dataset> cases = {
      {{s, p, Term::literal("v", xsd_string), g},
       {s, p, Term::literal("v", xsd_string), g},
       {Term::blank("b"), p, Term::literal("v", xsd_string), g}},
      // Written alike, different terms: both stay.
      {{s, p, Term::literal("v", xsd_string), g},
       {s, p, Term::literal("v", lang_string), g},
       {s, p, Term::literal("v", lang_string), g}},
      {{s, p, Term::literal("v", xsd_string), g}, {s, p, lang_typed_plain, g}},
      // A language that runs into the graph's label when the text is joined.
      {{s, p, Term::lang_literal("v", "en_:g"), g},
       {s, p, Term::lang_literal("v", "en"), Term::blank("g")}},
      {{s, p, Term::named("http://e/o"), Term::blank("g")},
       {s, p, Term::named("http://e/o"), Term::blank("g")}},
  };
  Json options = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};
  for (const rdf::Dataset& d : cases) {
    rdf::Dataset distinct;
    for (const rdf::Quad& q : d) {
      // Builds the reference by comparing terms pairwise and keeping the first of each,
      // independent of how quads are written.
      if (std::find(distinct.begin(), distinct.end(), q) == distinct.end()) distinct.push_back(q);
    }
    // canonize_quads keeps repeats, so a quad wrongly dropped or wrongly kept by canonize_quad_set
    // shows up as a difference in lines. On failure the output without any dropping is printed as
    // well.
    EXPECT_EQ(*canonize_quad_set(d, options), *canonize_quads(distinct, options))
        << *canonize_quads(d, options);
  }
}

// Canonical output depends on the graph, not on how it was written down.
TEST(CanonizeDataset, SuiteInputsAreInvariantUnderRelabellingAndReordering) {
  const std::filesystem::path dir = test_data::suite("rdf-canon/rdfc10");
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << test_data::not_found(dir);
  // The fixed seed repeats the same random sequence on each run; which file gets which part of it
  // depends on the directory order, which the standard leaves unspecified.
  std::mt19937 rng(7);
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    // The length is tested first because size() - 6 would wrap around for a shorter name and make
    // substr throw.
    if (name.size() < 6 || name.substr(name.size() - 6) != "-in.nq") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    auto quads = nquads::parse_nquads(text.str());
    ASSERT_TRUE(quads.ok()) << name;
    std::string expected =
        *canonize_quads(*quads, {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}});

    rdf::Dataset shuffled = *quads;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    auto rename = [&](Term& t) {
      // The new label depends only on the old one, so a node keeps one label in all its quads. The
      // comparison holds as long as the labels within a file map to different numbers.
      if (t.is_blank()) t.value = "r" + std::to_string(std::hash<std::string>{}(t.value) % 100003);
    };
    for (rdf::Quad& q : shuffled) {
      // Predicates are skipped: these quads were read from N-Quads, where a predicate is an IRI.
      rename(q.subject);
      rename(q.object);
      rename(q.graph);
    }
    auto got =
        canonize_quads(shuffled, {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}});
    ASSERT_TRUE(got.ok()) << name;
    EXPECT_EQ(*got, expected) << name;
    ++checked;
  }
  // Fails when the directory exists but holds no matching file, which would otherwise pass without
  // comparing anything.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace quorv::rdf::rdfc
