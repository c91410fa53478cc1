/*
 * Checks how a JSON-LD error turns into the text and codes its callers read. An error starts in
 * one of the factories create, build, json_read or digest, and that choice settles how display()
 * orders and prefixes its parts. The details object travels beside the text: code() gives back its
 * "code" member as it stands, while error_code() maps it to the enumeration unless with_code has
 * named another. The two table tests keep names and codes distinct, which lookup from text to code
 * depends on.
 */
#include <gtest/gtest.h>

#include <set>

#include "errors/error.hpp"
#include "errors/error_names.hpp"

using quorv::json::Json;
using quorv::jsonld::JsonLdError;
namespace names = quorv::jsonld::error_names;

TEST(JsonLdError, CreateShowsTheNameFirst) {
  auto e = JsonLdError::create("No remote document found at the given URL.",
                               "jsonld.NullRemoteDocument");
  EXPECT_EQ(e.kind(), JsonLdError::Kind::General);
  EXPECT_TRUE(e.details().is_null());
  EXPECT_EQ(e.display(), "jsonld.NullRemoteDocument: No remote document found at the given URL.");
  // The separator stays even when one side is empty, so nothing is trimmed: an empty name gives ":
  // m" and an empty message gives "n: ".
  EXPECT_EQ(JsonLdError::create("m", "").display(), ": m");
  EXPECT_EQ(JsonLdError::create("", "n").display(), "n: ");
}

TEST(JsonLdError, BuiltDirectlyShowsTheMessageFirst) {
  auto e = JsonLdError::build("Missing @context in object", "jsonld.InvalidContext");
  EXPECT_EQ(e.display(), "Missing @context in object: jsonld.InvalidContext");
  EXPECT_TRUE(e.details().is_null());
}

// The serialised text is compared as a whole, so both the insertion order of the members and the
// explicit null of "remoteDoc" have to survive being stored in the error.
TEST(JsonLdError, DetailsKeepTheirMembersInOrder) {
  Json details = Json::object();
  details["code"] = "loading document failed";
  details["cause"] = "failed to load. error: x";
  details["remoteDoc"] = nullptr;
  auto e = JsonLdError::create("Could not retrieve a JSON-LD document from the URL.",
                               "jsonld.LoadDocumentError", details);
  EXPECT_EQ(
      quorv::json::to_string(e.details()),
      R"({"code":"loading document failed","cause":"failed to load. error: x","remoteDoc":null})");
  EXPECT_EQ(e.code(), "loading document failed");
  // Details that are an array hold no "code" member; code() then answers with an empty string
  // instead of failing.
  EXPECT_EQ(JsonLdError::build("m", "n", Json::array()).code(), "");
}

TEST(JsonLdError, ReadAndDigestFailures) {
  auto in_memory = JsonLdError::json_read({"missing field `subject`", 0, 0});
  EXPECT_EQ(in_memory.kind(), JsonLdError::Kind::JsonReadFailure);
  EXPECT_EQ(in_memory.display(), "serde: missing field `subject`");
  auto from_text = JsonLdError::json_read({"expected value", 3, 7});
  EXPECT_EQ(from_text.display(), "serde: expected value at line 3 column 7");
  auto parsed = quorv::json::parse("{\"a\":");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(JsonLdError::json_read(parsed.error()).display(), "serde: " + parsed.error().display());
  auto digest = JsonLdError::digest("Unsupported algorithm: md5.");
  EXPECT_EQ(digest.kind(), JsonLdError::Kind::DigestFailure);
  EXPECT_EQ(digest.display(), "message digest: Unsupported algorithm: md5.");
  EXPECT_TRUE(digest.details().is_null());
}

// The odd spellings are part of the text callers receive, so correcting one in the table changes
// the output and fails here.
TEST(JsonLdError, CatalogueKeepsTheSystemsSpellings) {
  using quorv::jsonld::ErrorName;
  EXPECT_EQ(quorv::jsonld::error_name(ErrorName::SynatxError), "jsonld.SynatxError");
  EXPECT_EQ(quorv::jsonld::error_name(ErrorName::InvalidValueLower), "jsonld.invalidValue");
  EXPECT_EQ(quorv::jsonld::error_name(ErrorName::FormatMusBeString), "jsonld.formatMusBeString");
  EXPECT_EQ(quorv::jsonld::error_name(ErrorName::Unnamed), "");
  // One text per enumerator: a table out of step with the enumeration repeats or drops one.
  std::set<std::string_view> texts(names::kTexts.begin(), names::kTexts.end());
  EXPECT_EQ(texts.size(), names::kTexts.size());
  EXPECT_EQ(JsonLdError::create("m", ErrorName::CanonizeError).display(),
            "jsonld.CanonizeError: m");
  EXPECT_EQ(JsonLdError::build("m", ErrorName::InvalidContext).display(),
            "m: jsonld.InvalidContext");
  std::set<std::string_view> codes(names::kSyntaxErrorCodes.begin(),
                                   names::kSyntaxErrorCodes.end());
  // The set counts distinct texts, so this number has to move together with the list when a new
  // code is added or one is dropped.
  EXPECT_EQ(codes.size(), 45u);
  EXPECT_EQ(codes.count("invalid expaned_iri"), 1u);
  EXPECT_EQ(codes.count("IRI confused with prefix"), 1u);
}

TEST(ErrorCode, EveryCodeHasItsOwnText) {
  using quorv::jsonld::error_code_from_text;
  using quorv::jsonld::error_code_text;
  using quorv::jsonld::ErrorCode;
  std::set<std::string_view> seen;
  // Starts at 1 and stops before the end marker Count_. None has an empty text, which the loop
  // would refuse, so it is checked separately below.
  for (std::size_t i = 1; i < static_cast<std::size_t>(ErrorCode::Count_); ++i) {
    auto code = static_cast<ErrorCode>(i);
    std::string_view text = error_code_text(code);
    EXPECT_FALSE(text.empty()) << i;
    // insert reports false for a text already seen. Two codes sharing one text could not both come
    // back from error_code_from_text, which the next check needs.
    EXPECT_TRUE(seen.insert(text).second) << text;
    EXPECT_EQ(error_code_from_text(text), code) << text;
  }
  EXPECT_EQ(error_code_text(ErrorCode::None), "");
  // The round trip does not hold for None: its text is empty, yet an empty text gives no code at
  // all instead of None.
  EXPECT_EQ(error_code_from_text(""), std::nullopt);
  // This text is listed in kSyntaxErrorCodes but has no enumerator, so the list of texts and
  // ErrorCode are not interchangeable.
  EXPECT_EQ(error_code_from_text("invalid expaned_iri"), std::nullopt);
  EXPECT_EQ(error_code_text(ErrorCode::InvalidLanguageTaggedString),
            "invalid language-tagged string");
  EXPECT_EQ(error_code_text(ErrorCode::InvalidEmbedValue), "invalid @embed value");
}

TEST(ErrorCode, DetailsNameTheCodeUnlessTheStepGivesItsOwn) {
  using quorv::jsonld::ErrorCode;
  Json details = Json::object();
  details["code"] = "invalid @id value";
  auto named = JsonLdError::build("m", "jsonld.SyntaxError", details);
  EXPECT_EQ(named.error_code(), ErrorCode::InvalidIdValue);
  details["code"] = "invalid value object";
  auto own =
      JsonLdError::build("m", "jsonld.SyntaxError", details).with_code(ErrorCode::InvalidNestValue);
  // The code given through with_code wins over the one the details name, but the details are not
  // rewritten: code() below still returns "invalid value object".
  EXPECT_EQ(own.error_code(), ErrorCode::InvalidNestValue);
  // What the doors show stays as it was.
  EXPECT_EQ(own.code(), "invalid value object");
  EXPECT_EQ(own.display(), "m: jsonld.SyntaxError");
  // A code text without an enumerator is no failure; error_code() falls back to None, just as it
  // does for an error without details.
  details["code"] = "recursion limit exceeded";
  EXPECT_EQ(JsonLdError::build("m", "n", details).error_code(), ErrorCode::None);
  EXPECT_EQ(JsonLdError::digest("Unsupported algorithm: md5.").error_code(), ErrorCode::None);
}
