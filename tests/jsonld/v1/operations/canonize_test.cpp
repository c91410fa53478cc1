/*
 * Checks canonize_v1 mostly by comparison: the same document goes by hand through to_rdf and
 * rdf::rdfc::canonize_dataset, and both texts must be equal. The tests also pin the order in which
 * failures surface: an unknown input format first, then loading and conversion, then the
 * canonicalization options. Calls made through run get a fresh Session, so no result depends on
 * what an earlier call loaded.
 */
#include "jsonld/v1/operations/canonize.hpp"

#include <gtest/gtest.h>

#include "jsonld/v1/operations/to_rdf.hpp"
#include "rdf/rdfc/canonize.hpp"
#include "test_data.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;

// Passes temporary copies, so kDoc and kOptions stay intact for the comparison that follows.
JsonLdResult<std::string> run(const Json& input, const Json& options) {
  Session session;
  return canonize_v1(Json(input), Json(options), session);
}

const Json kOptions = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};

// Neither node has an @id, so both become blank nodes and the canonical text depends on the labels
// the algorithm assigns.
const Json kDoc = json::parse(R"({
  "http://e/knows": {"http://e/name": "x", "http://e/knows": {"http://e/name": "y"}}
})")
                      .value();

// What canonize must give for a JSON-LD input: toRdf's dataset, canonicalized.
std::string via_to_rdf(const Json& input, Json conversion = Json::object()) {
  Session session;
  Json dataset = *to_rdf(input, conversion, session);
  return *rdf::rdfc::canonize_dataset(dataset, kOptions);
}

TEST(Canonize, JsonLdAndNQuadsInput) {
  const std::string canonical = via_to_rdf(kDoc);
  EXPECT_EQ(*run(kDoc, kOptions), canonical);
  Json with_extras = kOptions;
  // An unknown member and the other algorithm name must leave the text unchanged for this
  // document.
  with_extras["canonizeOptions"] = {{"anything", 1}};
  with_extras["algorithm"] = "URDNA2015";
  EXPECT_EQ(*run(kDoc, with_extras), canonical);

  Json nq = kOptions;
  nq["inputFormat"] = "application/n-quads";
  // The graph of kDoc with other labels and another statement order: q is the root, p has the name
  // x and c the name y.
  const std::string text =
      "_:c <http://e/name> \"y\" .\n_:q <http://e/knows> _:p .\n"
      "_:p <http://e/knows> _:c .\n_:p <http://e/name> \"x\" .\n";
  EXPECT_EQ(*run(text, nq), *rdf::rdfc::canonize_dataset(text, nq));
  EXPECT_EQ(run(Json::object(), nq).error().name(), "jsonld.NQuadsInputMustBeString");
}

TEST(Canonize, InputFormatTextOtherThanNQuadsIsRefusedFirst) {
  Json options = kOptions;
  // Differs from the accepted value only in its capitals, so the match is case-sensitive.
  options["inputFormat"] = "application/N-Quads";
  // Refused before the document (with an unloadable context) is looked at.
  auto out =
      run(json::parse(R"({"@context": "https://schema.quorv.example/none"})").value(), options);
  ASSERT_FALSE(out.ok());
  EXPECT_EQ(out.error().display(),
            "jsonld.CanonizeError: Unknown canonicalization input format: application/N-Quads");
  EXPECT_TRUE(out.error().details().is_null());
}

TEST(Canonize, CanonicalizationChecksComeAfterConversion) {
  // A URL input that cannot be loaded reports that, not the missing format.
  Json no_format = {{"algorithm", "RDFC-1.0"}};
  auto unloadable = run("https://schema.quorv.example/none", no_format);
  ASSERT_FALSE(unloadable.ok());
  EXPECT_EQ(unloadable.error().name(), "jsonld.LoadDocumentError");
  auto missing = run(kDoc, no_format);
  EXPECT_EQ(missing.error().display(), "options.format must be string: jsonld.formatMusBeString");

  EXPECT_EQ(run(kDoc, {{"format", "application/n-quads"}}).error().display(),
            "serde: missing field `algorithm`");
  // Null options are reported as a wrong type, not as a missing format.
  EXPECT_EQ(run(kDoc, nullptr).error().display(),
            "serde: invalid type: null, expected struct Options");
  // Only text can be an unknown format. A boolean passes that first check and fails when the
  // options are read.
  Json not_text = kOptions;
  not_text["inputFormat"] = true;
  EXPECT_EQ(run(kDoc, not_text).error().display(),
            "serde: invalid type: boolean `true`, expected a string");

  // The refused algorithm's details show the dataset as the conversion made it.
  Json bad = {{"algorithm", "x"}, {"format", "application/n-quads"}};
  auto refused = run(kDoc, bad);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().name(), "jsonld.InvalidCanonicalizationAlgorithm");
  Session session;
  // The format is left out here, because with it to_rdf returns N-Quads text, while the error
  // details hold the dataset as JSON.
  Json conversion = {{"algorithm", "x"}};
  Json dataset = *to_rdf(kDoc, conversion, session);
  EXPECT_EQ(refused.error().details()["input"], dataset);
  EXPECT_EQ(refused.error().details()["options"], bad);
}

TEST(Canonize, SkipExpansionTakesExpandedInput) {
  // Already in expanded form, with values in arrays of value objects, so both paths must be told
  // to skip expansion.
  Json expanded = json::parse(R"([{"http://e/name": [{"@value": "x"}]}])").value();
  Json options = kOptions;
  options["skipExpansion"] = true;
  EXPECT_EQ(*run(expanded, options), via_to_rdf(expanded, {{"skipExpansion", true}}));
}

TEST(Canonize, TypicalCredentialMatchesItsNQuads) {
  Json credential = test_data::own_json("credential.jsonld");

  auto canonical = run(credential, kOptions);
  ASSERT_TRUE(canonical.ok()) << canonical.error().display();
  Session session;
  Json nq_options = {{"format", "application/n-quads"}};
  // Takes the detour over text: the dataset is written as N-Quads and read back, and must still
  // canonize to the same result.
  Json nquads = *to_rdf(credential, nq_options, session);
  Json options = kOptions;
  options["inputFormat"] = "application/n-quads";
  EXPECT_EQ(*rdf::rdfc::canonize_dataset(nquads, options), *canonical);
}

}  // namespace
}  // namespace quorv::jsonld
