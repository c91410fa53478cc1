// The expand operation: options, documents given by URL, result shaping.

#include "jsonld/v1/operations/expand.hpp"

#include <gtest/gtest.h>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"

namespace {

using quorv::json::Json;

Json parse_text(const char* text) { return quorv::json::parse(text).value(); }

// Runs expand against a session that a test can fill with documents first, so that URL inputs are
// answered from the given map.
class ExpandOperation : public ::testing::Test {
 protected:
  // Replaces the whole session, so it has to be called before the runs that need the documents;
  // whatever the former session held is gone.
  void with_documents(quorv::document_loader::DocumentMap docs) {
    session_ = std::make_unique<quorv::jsonld::Session>(std::move(docs));
  }
  quorv::jsonld::JsonLdResult<Json> run(const Json& input, const Json& options = Json::object()) {
    return quorv::jsonld::expand(input, options, *session_);
  }
  // Created up front, so run can dereference it in tests that never call with_documents.
  std::unique_ptr<quorv::jsonld::Session> session_ = std::make_unique<quorv::jsonld::Session>();
};

TEST_F(ExpandOperation, ShapesTheResultAsAnArray) {
  // A node with only an @id states nothing and is dropped. A top-level object holding only @graph
  // gives way to its contents, but with an @id beside it the object names a graph and stays.
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"null", "[]"},
      {R"({"@id":"http://ex/a"})", "[]"},
      {R"({"@graph":[]})", "[]"},
      {R"({"@graph":{"@id":"http://ex/a","http://ex/p":"v"}})",
       R"([{"@id":"http://ex/a","http://ex/p":[{"@value":"v"}]}])"},
      {R"({"@id":"http://ex/g","@graph":[{"@id":"http://ex/a","http://ex/p":1}]})",
       R"([{"@id":"http://ex/g","@graph":[{"@id":"http://ex/a","http://ex/p":[{"@value":1}]}]}])"},
      {R"({"http://ex/p":"v"})", R"([{"http://ex/p":[{"@value":"v"}]}])"},
  };
  for (const auto& c : cases) {
    auto result = run(parse_text(c.input));
    ASSERT_TRUE(result) << c.input << ": " << result.error().display();
    EXPECT_EQ(*result, parse_text(c.expected)) << c.input;
  }
}

TEST_F(ExpandOperation, KeepsFreeFloatingNodesOnlyForTheBooleanTrue) {
  Json input = parse_text(R"({"@id":"http://ex/a"})");
  EXPECT_EQ(*run(input, parse_text(R"({"keepFreeFloatingNodes":true})")),
            parse_text(R"([{"@id":"http://ex/a"}])"));
  // A non-empty string is not taken for true, so the lone node is dropped as it is by default.
  EXPECT_EQ(*run(input, parse_text(R"({"keepFreeFloatingNodes":"yes"})")), Json::array());
  // Options that are no object read as no options.
  EXPECT_EQ(*run(input, parse_text(R"(["keepFreeFloatingNodes"])")), Json::array());
}

TEST_F(ExpandOperation, AppliesTheExpandContextAndTheBase) {
  Json input = parse_text(R"({"@id":"a","p":"v"})");
  auto result =
      run(input, parse_text(R"({"expandContext":{"p":"http://ex/p"},"base":"http://ex/doc"})"));
  ASSERT_TRUE(result) << result.error().display();
  EXPECT_EQ(*result, parse_text(R"([{"@id":"http://ex/a","http://ex/p":[{"@value":"v"}]}])"));
  // A base that is no string is ignored: a non-URL input has the empty base.
  result = run(input, parse_text(R"({"expandContext":{"@context":{"p":"http://ex/p"}},"base":5})"));
  ASSERT_TRUE(result) << result.error().display();
  // The id stays relative, and the expandContext works inside an @context wrapper just as it did
  // bare.
  EXPECT_EQ(*result, parse_text(R"([{"@id":"a","http://ex/p":[{"@value":"v"}]}])"));
}

TEST_F(ExpandOperation, LoadsAUrlInputWithItsUrlAsBase) {
  with_documents({{"http://ex/doc.jsonld", parse_text(R"({"@id":"a","http://ex/p":"v"})")},
                  {"http://ex/text.jsonld", Json("{\"@id\": \"b\", \"http://ex/p\": false}")},
                  {"http://ex/null.jsonld", Json()}});
  auto result = run(Json("http://ex/doc.jsonld"));
  ASSERT_TRUE(result) << result.error().display();
  EXPECT_EQ(*result, parse_text(R"([{"@id":"http://ex/a","http://ex/p":[{"@value":"v"}]}])"));
  // A document given as JSON text is read; an explicit empty base wins.
  result = run(Json("http://ex/text.jsonld"), parse_text(R"({"base":""})"));
  ASSERT_TRUE(result) << result.error().display();
  EXPECT_EQ(*result, parse_text(R"([{"@id":"b","http://ex/p":[{"@value":false}]}])"));

  // A stored null counts as no document at all and has its own error name, distinct from a failed
  // load.
  auto missing = run(Json("http://ex/null.jsonld"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().display(),
            "jsonld.NullRemoteDocument: No remote document found at the given URL.");
  EXPECT_TRUE(missing.error().details().is_null());
}

TEST_F(ExpandOperation, ReportsDocumentsThatDoNotLoadOrParse) {
  // The document is found but its text breaks off, so the failure comes from parsing and is still
  // reported as a loading error.
  with_documents({{"http://ex/bad.jsonld", Json("[1, 2")}});
  auto bad = run(Json("http://ex/bad.jsonld"));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().display(),
            "jsonld.LoadDocumentError: Could not retrieve a JSON-LD document from the URL.");
  const Json& details = bad.error().details();
  EXPECT_EQ(details["code"], "loading document failed");
  // Only the fixed part of the parser's message is matched; the column is left open.
  EXPECT_NE(details["cause"].get<std::string>().find(" at line 1 column "), std::string::npos);
  // The raw text is kept in the details, so the caller can see what failed to parse.
  EXPECT_EQ(details["remoteDoc"]["document"], "[1, 2");

  // An uncached URL under the maker's prefix is never fetched.
  auto refused = run(Json(std::string(quorv::document_loader::kMakerSchemaPrefix) + "none"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().details()["code"], "loading document failed");
  EXPECT_EQ(
      refused.error().details()["cause"].get<std::string>().rfind("failed to load. error: ", 0),
      0u);
  // Nothing was loaded here, so there is no remote document to show, unlike in the parse failure
  // above.
  EXPECT_TRUE(refused.error().details()["remoteDoc"].is_null());
}

}  // namespace
