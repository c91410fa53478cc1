// The frame and flatten operations: output shapes, contexts, the key lookup
// of the proof suites, and hostile input at the operation level.

#include "jsonld/v1/operations/frame.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "json/json.hpp"
#include "jsonld/v1/operations/flatten.hpp"
#include "test_data.hpp"

namespace {

using quorv::json::Json;

Json J(const char* text) { return quorv::json::parse(text).value(); }

// Folds success and failure into one string, so a table can expect either. JSON output cannot
// start with "error", which lets a test recognise a failure by that prefix.
std::string text_of(const quorv::jsonld::JsonLdResult<Json>& r) {
  return r ? quorv::json::to_string(*r) : "error: " + r.error().display();
}

class FrameOperation : public ::testing::Test {
 protected:
  std::string frame(const char* input, const char* frame, const char* options = "{}") {
    return text_of(quorv::jsonld::frame_v1(J(input), J(frame), J(options), session_));
  }
  // An absent context and a null one are different requests: std::nullopt passes no context, while
  // the text "null" passes a JSON null. FlattenShapes shows that the results differ.
  std::string flatten(const char* input, std::optional<const char*> context,
                      const char* options = "{}") {
    std::optional<Json> c;
    if (context) c = J(*context);
    return text_of(quorv::jsonld::flatten(J(input), c, J(options), session_));
  }
  quorv::jsonld::Session session_;
};

// Two nodes have type T and one has type U, so a frame can match two, one or, with X, no nodes by
// its type alone.
constexpr const char* kTwo = R"({"@context":{"@vocab":"urn:v:"},"@graph":[
  {"@id":"urn:a","@type":"T","p":"x"},{"@id":"urn:b","@type":"T","p":"y"},{"@id":"urn:c","@type":"U"}]})";

TEST_F(FrameOperation, ShapesByMatchesAndOmitGraph) {
  // The number of matches decides the shape. U matches only urn:c, so the node stands at the top;
  // T matches two, which go under @graph or its alias; X matches none and leaves just the context.
  // Setting omitGraph to false, or the json-ld-1.0 mode, puts even a single match under @graph.
  // With @explicit the unlisted p is left out, and a null @default writes q as null.
  struct Case {
    const char* frame;
    const char* options;
    const char* expected;
  } cases[] = {
      {R"({"@type":"urn:v:U"})", "{}", R"({"@id":"urn:c","@type":"urn:v:U"})"},
      {R"({"@context":{"@vocab":"urn:v:"},"@type":"U"})", "{}",
       R"({"@context":{"@vocab":"urn:v:"},"@id":"urn:c","@type":"U"})"},
      {R"({"@context":{"@vocab":"urn:v:"},"@type":"U"})", R"({"omitGraph":false})",
       R"({"@context":{"@vocab":"urn:v:"},"@graph":[{"@id":"urn:c","@type":"U"}]})"},
      {R"({"@context":{"@vocab":"urn:v:"},"@type":"U"})", R"({"processingMode":"json-ld-1.0"})",
       R"({"@context":{"@vocab":"urn:v:"},"@graph":[{"@id":"urn:c","@type":"U"}]})"},
      {R"({"@context":[{},{"@vocab":"urn:v:"},{}],"@type":"X"})", R"({"omitGraph":"false"})",
       R"({"@context":{"@vocab":"urn:v:"}})"},
      {R"({"@context":null,"@type":"urn:v:X"})", "{}", "{}"},
      {R"({"@context":{"@vocab":"urn:v:","all":"@graph"},"@type":"T","@explicit":true})", "{}",
       R"({"@context":{"@vocab":"urn:v:","all":"@graph"},"all":[{"@id":"urn:a","@type":"T"},)"
       R"({"@id":"urn:b","@type":"T"}]})"},
      {R"({"@context":{"@vocab":"urn:v:"},"@type":"U","q":{"@default":null}})", "{}",
       R"({"@context":{"@vocab":"urn:v:"},"@id":"urn:c","@type":"U","q":null})"},
  };
  // The comparison is on text, so the order of members is checked too.
  for (const auto& c : cases)
    EXPECT_EQ(frame(kTwo, c.frame, c.options), c.expected) << c.frame << " " << c.options;
  // The frame's relative ids resolve against the caller's base, as the input's do.
  EXPECT_EQ(
      frame(R"({"@id":"n","urn:v:p":"x"})", R"({"@id":"n"})", R"({"base":"http://ex.org/d/"})"),
      R"({"@id":"n","urn:v:p":"x"})");
  EXPECT_EQ(frame(kTwo, "[{},{}]"),
            "error: jsonld.SyntaxError: Invalid JSON-LD syntax; a JSON-LD frame must be a single "
            "object.");
}

TEST_F(FrameOperation, FramesWhoseIdOrTypeNamesNoIriAreRefused) {
  const char* input = R"({"@id":"urn:a","@type":"urn:v:T","urn:v:k":{"@id":"urn:b"}})";
  // T is no IRI without a vocabulary or base, and blank node labels are refused as well. One bad
  // entry spoils a whole @type array, and frames nested under a property are checked like the
  // outer one.
  const char* refused[] = {
      R"({"@type":"T"})", R"({"@type":["urn:v:T","T"]})", R"({"@type":"_:t"})",
      R"({"@id":"_:a"})", R"({"urn:v:k":{"@type":"T"}})",
  };
  for (const char* f : refused) {
    // Calls frame_v1 directly, because the helper's string does not carry the error code.
    auto r = quorv::jsonld::frame_v1(J(input), J(f), Json::object(), session_);
    ASSERT_FALSE(r.ok()) << f;
    EXPECT_EQ(r.error().name(), "jsonld.InvalidFrame") << f;
    EXPECT_EQ(r.error().code(), "invalid frame") << f;
  }
  EXPECT_EQ(frame(input, R"({"@type":"T"})"),
            "error: jsonld.InvalidFrame: Invalid JSON-LD syntax; invalid frame: @type must be an "
            "IRI, not \"T\".");
  // A context or base that makes the word an IRI, wildcards and defaults are fine.
  const char* accepted[] = {
      R"({"@context":{"@vocab":"urn:v:"},"@type":"T"})",
      R"({"@type":{}})",
      R"({"@type":[]})",
      R"({"urn:v:k":{"@default":{"@type":"T"}}})",
  };
  // Only the absence of an error is checked here, not what the frames match. The content of
  // @default is a value to insert, so the T inside it is not refused.
  for (const char* f : accepted)
    EXPECT_EQ(frame(input, f).rfind("error", 0), std::string::npos) << f;
  EXPECT_EQ(frame(input, R"({"@type":"T"})", R"({"base":"http://ex.org/"})"), "{}");
}

// The null context scoped to vc clears the outer term VC, so the nested type has to be written as
// its full IRI; a bare VC there would no longer name the same type.
TEST_F(FrameOperation, TypesUnderAScopedPropertyKeepTheirMeaning) {
  EXPECT_EQ(
      frame(R"({"@id":"http://ex.org/s","http://ex.org/vc":{"@id":"http://ex.org/c",
                    "@type":"http://ex.org/VC"}})",
            R"({"@context":{"VC":"http://ex.org/VC","vc":{"@id":"http://ex.org/vc",
                    "@context":null}},"@id":"http://ex.org/s"})"),
      R"({"@context":{"VC":"http://ex.org/VC","vc":{"@id":"http://ex.org/vc","@context":null}},)"
      R"("@id":"http://ex.org/s","vc":{"@id":"http://ex.org/c","@type":"http://ex.org/VC"}})");
}

TEST_F(FrameOperation, FlattenShapes) {
  // The value of p has no @id, so flattening moves it to a node of its own labelled _:b0 and
  // leaves a reference behind. The output is ordered by id, which puts _:b0 before urn:a.
  const char* doc = R"({"@context":{"@vocab":"urn:v:"},"@id":"urn:a","p":{"q":1}})";
  EXPECT_EQ(
      flatten(doc, std::nullopt),
      R"([{"@id":"_:b0","urn:v:q":[{"@value":1}]},{"@id":"urn:a","urn:v:p":[{"@id":"_:b0"}]}])");
  // Each of these contexts defines nothing, yet passing one still asks for compaction: the result
  // is an object with @graph and no @context, not the bare array that an absent context gives.
  for (const char* empty : {"null", "{}", "[]", R"({"@context":{}})"})
    EXPECT_EQ(flatten(R"({"@id":"urn:a","urn:v:p":1})", empty),
              R"({"@graph":[{"@id":"urn:a","urn:v:p":1}]})")
        << empty;
  // The alias replaces the @graph key, and with compactArrays false single values such as [1] keep
  // their arrays.
  EXPECT_EQ(flatten(doc, R"({"@context":{"@vocab":"urn:v:","all":"@graph"}})",
                    R"({"compactArrays":false})"),
            R"({"@context":{"@vocab":"urn:v:","all":"@graph"},"all":[{"@id":"_:b0","q":[1]},)"
            R"({"@id":"urn:a","p":[{"@id":"_:b0"}]}]})");
  // Flattening nothing keeps an empty @graph, whereas a frame without matches leaves the key out.
  EXPECT_EQ(flatten("[]", R"({"@context":{"@vocab":"urn:v:"}})"),
            R"({"@context":{"@vocab":"urn:v:"},"@graph":[]})");
}

TEST_F(FrameOperation, HostileDocumentsAndFramesEndCleanly) {
  // 100,000 levels: expansion refuses them before framing starts.
  Json deep = Json::object();
  // Wraps the previous object in a new one each turn, moving it so that the growing nest is not
  // copied.
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::object();
    outer["urn:p"] = std::move(deep);
    deep = std::move(outer);
  }
  // The deep value is tried as the frame and then as the input, because both are expanded and each
  // needs the limit.
  auto r = quorv::jsonld::frame_v1(J(kTwo), deep, Json::object(), session_);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code(), "recursion limit exceeded");
  r = quorv::jsonld::frame_v1(deep, J("{}"), Json::object(), session_);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code(), "recursion limit exceeded");
  auto f = quorv::jsonld::flatten(deep, std::nullopt, Json::object(), session_);
  ASSERT_FALSE(f.ok());
}

TEST_F(FrameOperation, KeyLookupOfTheProofSuites) {
  const Json key = quorv::test_data::json_at(quorv::test_data::test_file("issuer-key.json"));
  const Json controller = quorv::test_data::json_at(quorv::test_data::test_file("issuer.json"));
  const Json options = J(R"({"compactToRelative":false})");
  // Asks for one node by its id, with the frame naming the security context and embedding nodes at
  // each place they occur.
  auto lookup = [&](const Json& document, const char* id) {
    Json frame = Json::object();
    frame["@context"] = "https://w3id.org/security/v2";
    frame["@embed"] = "@always";
    frame["id"] = id;
    return quorv::jsonld::frame_v1(document, frame, options, session_);
  };
  auto found = lookup(key, "did:example:issuer7f3a21#key-1");
  ASSERT_TRUE(found.ok()) << found.error().display();
  EXPECT_EQ(found->begin().key(), "@context");
  // The framed key must equal the stored file as a whole, so framing may neither add, drop nor
  // rewrite a member.
  EXPECT_TRUE(quorv::json::strict_equal(*found, key)) << quorv::json::to_string(*found);

  auto other = lookup(key, "did:example:issuer7f3a21#key-2");
  ASSERT_TRUE(other.ok());
  // An id that is not in the document is no error: only the context comes back. Success alone
  // therefore does not tell a caller that the key was found.
  EXPECT_EQ(quorv::json::to_string(*other), R"({"@context":"https://w3id.org/security/v2"})");

  Json by_id = Json::object();
  by_id["@context"] = "https://w3id.org/security/v2";
  by_id["id"] = "did:example:issuer7f3a21";
  auto owner = quorv::jsonld::frame_v1(controller, by_id, options, session_);
  ASSERT_TRUE(owner.ok()) << owner.error().display();
  ASSERT_TRUE(owner->contains("assertionMethod")) << quorv::json::to_string(*owner);
  // The single entry stays in an array and is written as a plain id string, not as an object with
  // an id member.
  EXPECT_EQ(quorv::json::to_string((*owner)["assertionMethod"]),
            R"(["did:example:issuer7f3a21#key-1"])");
}

}  // namespace
