/*
 * Parses JSON texts, writes them in canonical form and compares the bytes: members sorted at every
 * depth of the sample, minimal string escapes, and numbers printed as doubles.
 */
#include "rdf/canonical_json.hpp"

#include <gtest/gtest.h>

namespace quorv::rdf {
namespace {

using json::Json;

TEST(CanonicalJson, SortsEscapesAndNumbers) {
  auto canon = [](const std::string& text) {
    std::string out;
    EXPECT_TRUE(canonicalize_json(*json::parse(text), out, nullptr));
    return out;
  };
  EXPECT_EQ(canon(R"({"b":1,"aa":2,"a":{"z":[{"y":1,"x":2}],"c":null}})"),
            R"({"a":{"c":null,"z":[{"x":2,"y":1}]},"aa":2,"b":1})");
  // UTF-16 order: a surrogate pair (U+1F600) sorts before U+FB01.
  EXPECT_EQ(canon("{\"\xef\xac\x81\":1,\"\xf0\x9f\x98\x80\":2}"),
            "{\"\xf0\x9f\x98\x80\":2,\"\xef\xac\x81\":1}");
  EXPECT_EQ(canon(R"("q\"b\\t\t\u001f/é")"), "\"q\\\"b\\\\t\\t\\u001f/\xc3\xa9\"");
  // Integers pass through a double too: 9007199254740993 is 2^53 + 1, which a double cannot hold,
  // so it comes out one lower. Plain digits serve up to 1e19 here and an exponent appears at 1e21;
  // on the small side it appears at 1e-7.
  const std::pair<const char*, const char*> numbers[] = {
      {"1.0", "1"},
      {"-0.0", "0"},
      {"1.5", "1.5"},
      {"0.00001", "0.00001"},
      {"0.000001", "0.000001"},
      {"1e-7", "1e-7"},
      {"1e16", "10000000000000000"},
      {"1e19", "10000000000000000000"},
      {"18446744073709551615", "18446744073709552000"},
      {"1e21", "1e+21"},
      {"5e-324", "5e-324"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      {"-9223372036854775808", "-9223372036854776000"},
      {"9007199254740993", "9007199254740992"},
      {"123.456", "123.456"},
  };
  for (const auto& [in, out] : numbers) EXPECT_EQ(canon(in), out) << in;
}

}  // namespace
}  // namespace quorv::rdf
