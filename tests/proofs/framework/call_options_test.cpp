// The readers every door uses on a signature call's options.

#include <gtest/gtest.h>

#include "json/json.hpp"
#include "proofs/framework/call_options.hpp"

namespace quorv::jsonld::signatures {
namespace {

// Takes the text as valid JSON: value() is called without a check, so these tests are about the
// readers and not about parse errors.
json::Json parse(const char* text) { return json::parse(text).value(); }

// The key pair may be an object, where fields can be left out and an unknown one is ignored, or an
// array of exactly four positions. An options value that is itself an array reads like one without
// a key pair.
TEST(CallOptions, KeyPairFromAnObjectOrFourFields) {
  struct Case {
    const char* options;
    const char* error;  // nullptr: read
  };
  const Case cases[] = {
      {R"({"keyPair":{"id":"k","type":"ignored"}})", nullptr},
      {R"({"keyPair":["k",null,null,null]})", nullptr},
      {R"({"keyPair":{}})", nullptr},
      {R"({})", "failed to parse keyPair: invalid type: null, expected struct KeyPairOptions"},
      {R"([])", "failed to parse keyPair: invalid type: null, expected struct KeyPairOptions"},
      {R"({"keyPair":{"id":5}})",
       "failed to parse keyPair: invalid type: integer `5`, expected a string"},
      {R"({"keyPair":["k",null,null]})",
       "failed to parse keyPair: invalid length 3, expected struct KeyPairOptions with 4 elements"},
      {R"({"keyPair":[null,null,null,null,null]})",
       "failed to parse keyPair: invalid length 5, expected fewer elements in array"},
      {R"({"keyPair":{"privateKeyBase58":"0OIl"}})", "failed to decode bs58 string. error: "},
      {R"({"keyPair":{"publicKeyBase58":"0"}})", "failed to decode bs58 string. error: "},
  };
  for (const auto& c : cases) {
    auto read = read_key_pair_option(parse(c.options));
    if (c.error == nullptr) {
      EXPECT_TRUE(read.ok()) << c.options << ": " << read.error();
    } else {
      ASSERT_FALSE(read.ok()) << c.options;
      // Compares the start of the message alone, because the base58 cases end in detail from the
      // decoder that the table does not fix.
      EXPECT_EQ(read.error().rfind(c.error, 0), 0u) << c.options << ": " << read.error();
    }
  }
  // Position decides the field in the array form: first the id, then the controller. A null leaves
  // its field without a value.
  auto four = read_key_pair_option(parse(R"({"keyPair":["k","c",null,null]})"));
  ASSERT_TRUE(four.ok());
  EXPECT_EQ(four->id, "k");
  EXPECT_EQ(four->controller, "c");
  EXPECT_FALSE(four->private_key_base58.has_value());
}

TEST(CallOptions, ContextsOnlyFromAnObject) {
  // The entry whose value is 5 is counted too: the reader does not judge the values.
  EXPECT_EQ(read_contexts_option(parse(R"({"contexts":{"u":{"@context":{}},"v":5}})")).size(), 2u);
  // Other shapes, a null and a missing member give an empty result instead of an error.
  for (const char* other :
       {R"({"contexts":[]})", R"({"contexts":"x"})", R"({"contexts":null})", R"({})", R"([])"})
    EXPECT_TRUE(read_contexts_option(parse(other)).empty()) << other;
}

TEST(CallOptions, BlindedMessages) {
  // Padded base64: AQID is 01 02 03 and BAU= is 04 05. The empty string is a valid message of no
  // bytes.
  auto three = decode_blinded_messages(parse(R"(["AQID","","BAU="])"));
  ASSERT_TRUE(three.ok());
  ASSERT_EQ(three->size(), 3u);
  EXPECT_EQ((*three)[0], (Bytes{1, 2, 3}));
  EXPECT_TRUE((*three)[1].empty());
  EXPECT_EQ((*three)[2], (Bytes{4, 5}));
  EXPECT_TRUE(decode_blinded_messages(parse("[]"))->empty());
  // No other value stands for the empty message.
  for (const char* other : {"null", "5", "false", "{}", "[]"}) {
    // A good message comes first, so the reason must name index 1, counted from zero.
    const std::string list = std::string(R"(["AQID",)") + other + "]";
    auto refused = decode_blinded_messages(parse(list.c_str()));
    ASSERT_FALSE(refused.ok()) << other;
    EXPECT_EQ(refused.error(), "blinded message at index 1 is not a string") << other;
  }
  // BAU without its padding is refused, not completed.
  auto unpadded = decode_blinded_messages(parse(R"(["AQID","BAU"])"));
  ASSERT_FALSE(unpadded.ok());
  EXPECT_EQ(unpadded.error().rfind("failed to decode blinded message: ", 0), 0u);
}

TEST(CallOptions, VerificationOutcome) {
  // A missing error is written as null, and the third member adds no key when it is empty.
  EXPECT_EQ(json::to_string(verification_result_json({true, std::nullopt, std::nullopt})),
            R"({"verified":true,"error":null})");
  EXPECT_EQ(json::to_string(verification_result_json(ProofResult::failure("No proof"))),
            R"({"verified":false,"error":"No proof"})");
}

}  // namespace
}  // namespace quorv::jsonld::signatures
