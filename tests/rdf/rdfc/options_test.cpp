/*
 * Checks how canonicalization options are read from JSON, as an object or as a positional array,
 * and how they are written back. Reading stops with an exact message on a wrong type, a repeated
 * field or a wrong length; writing leaves out whatever was not set.
 */
#include "rdf/rdfc/options.hpp"

#include <gtest/gtest.h>

namespace quorv::rdf::rdfc {
namespace {

using json::Json;

Json parse_options(std::string_view text) { return json::parse(text).value(); }

TEST(CanonizeOptions, ReadsObjectAndArrayForms) {
  auto o = read_canonize_options(parse_options(
      R"({"algorithm":"RDFC-1.0","hashAlgorithm":"SHA-384","maxWorkFactor":2,"skipExpansion":true,
          "canonicalIdMap":{"x":"c14n5"},"format":"application/n-quads","rejectUrdna2015":true})"));
  ASSERT_TRUE(o.ok()) << o.error().message;
  // The hashAlgorithm key fills the same field as messageDigestAlgorithm and is written back under
  // the latter name.
  EXPECT_EQ(*o->message_digest_algorithm, "SHA-384");
  EXPECT_EQ(*o->max_work_factor, 2.0);
  // The unknown key skipExpansion is ignored on reading and so is missing here, and the integer 2
  // comes back as 2.0 because the factor is held as a double.
  EXPECT_EQ(json::to_string(options_serialize(*o)),
            R"({"algorithm":"RDFC-1.0","messageDigestAlgorithm":"SHA-384",)"
            R"("canonicalIdMap":{"x":"c14n5"},"format":"application/n-quads",)"
            R"("maxWorkFactor":2.0,"rejectUrdna2015":true})");

  // In array form the position decides the field: format is the fifth of eight, and null leaves an
  // optional field unset.
  auto a = read_canonize_options(
      parse_options(R"(["RDFC-1.0",null,null,null,"application/n-quads",null,null,null])"));
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(*a->format, "application/n-quads");
  EXPECT_FALSE(a->input_format.has_value());

  auto minimal = read_canonize_options(parse_options(R"({"algorithm":"RDFC-1.0"})"));
  EXPECT_EQ(json::to_string(options_serialize(*minimal)), R"({"algorithm":"RDFC-1.0"})");
}

TEST(CanonizeOptions, ReadingFailures) {
  struct Case {
    const char* options;
    const char* message;
  };
  // A null still counts as giving a field, so the null messageDigestAlgorithm followed by
  // hashAlgorithm is a duplicate. Arrays must have exactly eight elements, with separate messages
  // for seven and nine, and a null algorithm is a type error, not a missing field.
  const Case cases[] = {
      {R"("x")", "invalid type: string \"x\", expected struct Options"},
      {R"({})", "missing field `algorithm`"},
      {R"({"algorithm":null})", "invalid type: null, expected a string"},
      {R"({"algorithm":"RDFC-1.0","maxWorkFactor":"2"})",
       "invalid type: string \"2\", expected f64"},
      {R"({"algorithm":"RDFC-1.0","messageDigestAlgorithm":null,"hashAlgorithm":"sha256"})",
       "duplicate field `messageDigestAlgorithm`"},
      {R"({"algorithm":"RDFC-1.0","canonicalIdMap":[]})", "invalid type: sequence, expected a map"},
      {R"({"algorithm":"RDFC-1.0","canonicalIdMap":{"a":1}})",
       "invalid type: integer `1`, expected a string"},
      {R"({"algorithm":"RDFC-1.0","rejectUrdna2015":"yes"})",
       "invalid type: string \"yes\", expected a boolean"},
      {R"({"format":5,"algorithm":"RDFC-1.0"})", "invalid type: integer `5`, expected a string"},
      {R"(["RDFC-1.0",null,null,null,null,null,null])",
       "invalid length 7, expected struct Options with 8 elements"},
      {R"(["RDFC-1.0",null,null,null,null,null,null,null,null])",
       "invalid length 9, expected fewer elements in array"},
      {R"([null,null,null,null,null,null,null,null])", "invalid type: null, expected a string"},
  };
  for (const Case& c : cases) {
    auto o = read_canonize_options(parse_options(c.options));
    ASSERT_FALSE(o.ok()) << c.options;
    EXPECT_EQ(o.error().message, c.message) << c.options;
  }
}

}  // namespace
}  // namespace quorv::rdf::rdfc
