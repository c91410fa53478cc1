/*
 * Checks JSON-LD context processing: its error texts, protected terms, warnings, remote contexts
 * and the limits on its work. Tests take one of two routes. Whole documents go through expand_v2
 * and come back as a single string, whether expanded or failed, while bare contexts go straight to
 * process_context with an Environment the test owns. The second route lets a test read the load
 * counter and the collected warnings after the call. Remote contexts come from in-memory maps, so
 * a document missing from the map is a load failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/json.hpp"
#include "jsonld/v2/context/process_context.hpp"
#include "jsonld/v2/expand.hpp"

namespace quorv::jsonld_v2 {
namespace {

using json::Json;

// Folds both outcomes into one string, so a test compares text in either case. The "(expanded) "
// prefix keeps a successful result from being taken for an error message.
std::string expand_error(const std::string& document, const std::string& mode = "json-ld-1.1",
                         CallerContexts contexts = {}) {
  auto input = json::parse(document);
  EXPECT_TRUE(input.ok()) << document;
  Json options = {{"processingMode", mode}};
  auto r = expand_v2(*input, options, contexts);
  return r.ok() ? "(expanded) " + json::to_string(*r) : r.error().message;
}

// Every text of context processing, reached from a document's own context.
TEST(ContextProcessing, ErrorTexts) {
  // The context is raw JSON text placed after "@context":, so a string case needs its own quotes.
  // The text is only the end of the message, and a null mode means json-ld-1.1.
  struct Case {
    const char* context;
    const char* text;
    const char* mode;
  };
  // The three cases marked json-ld-1.0 depend on that mode: "@version" 1.1 conflicts with it, and
  // "@direction" and a "@type" definition are refused under it. "ctx.jsonld" is relative and no
  // base option is given, so it cannot be loaded.
  const Case cases[] = {
      {R"([{"@protected": true, "t": "urn:t"}, null])", "Invalid context nullification", nullptr},
      {R"("ctx.jsonld")", "Remote document loading failed", nullptr},
      {R"({"@version": 1.1})", "Processing mode conflict", "json-ld-1.0"},
      {R"({"@direction": "ltr"})", "Invalid `@context` entry", "json-ld-1.0"},
      {R"({"@import": "rel.jsonld"})", "Invalid `@import` value", nullptr},
      {R"({"@import": "urn:list"})", "Invalid remote context", nullptr},
      {R"({"@base": "rel/"})", "Invalid base IRI", nullptr},
      {R"({"@vocab": "@id"})", "Invalid vocabulary mapping", nullptr},
      {R"({"a": {"@id": "b"}, "b": {"@id": "a"}})", "Cyclic IRI mapping", nullptr},
      {R"({"": "urn:x"})", "Invalid term definition", nullptr},
      {R"({"@type": {"@container": "@set"}})", "Keyword redefinition", "json-ld-1.0"},
      {R"({"@id": "urn:x"})", "Keyword redefinition", nullptr},
      {R"({"t": {"@id": "urn:t", "@type": "_:b"}})", "Invalid type mapping", nullptr},
      {R"({"t": {"@reverse": "urn:p", "@id": "urn:q"}})", "Invalid reverse property", nullptr},
      {R"({"t": {"@id": "relative"}})", "Invalid IRI mapping", nullptr},
      {R"({"t": {"@id": "@context"}})", "Invalid keyword alias", nullptr},
      {R"({"t": {"@id": "urn:t", "@container": ["@list", "@set"]}})", "Invalid container mapping",
       nullptr},
      {R"({"t": {"@id": "urn:t", "@context": {"x": {"@id": "@context"}}}})",
       "Invalid scoped context", nullptr},
      {R"([{"@protected": true, "t": "urn:t"}, {"t": "urn:u"}])", "Protected term redefinition",
       nullptr},
      {R"("urn:x")", "loading document `urn:x` failed: document not found", nullptr},
      {R"("urn:noctx")", "Unable to extract JSON-LD context: missing `@context` entry", nullptr},
  };
  // Every case gets the same map. "urn:list" loads, but its "@context" is an array, which
  // "@import" does not accept. "urn:noctx" loads without any "@context". "urn:x" is left out,
  // which gives the "document not found" text.
  CallerContexts contexts = {{"urn:list", Json::parse(R"({"@context": []})")},
                             {"urn:noctx", Json::object()}};
  for (const auto& c : cases) {
    // For the "@vocab" case this builds {"@context": {"@vocab": "@id"}, "urn:p": "v"}. The
    // expected message then puts the prefixes of the outer layers in front of the case's text.
    std::string doc = std::string(R"({"@context": )") + c.context + R"(, "urn:p": "v"})";
    EXPECT_EQ(expand_error(doc, c.mode ? c.mode : "json-ld-1.1", contexts),
              std::string("expand: Expansion failed: Context processing failed: ") + c.text)
        << c.context;
  }
  // This error is built by hand and displayed directly, so its text comes without the prefixes
  // that expansion adds.
  EXPECT_EQ(
      context::ContextProcessingError{context::ContextProcessingError::Kind::InvalidProtectedValue}
          .display(),
      "Invalid `@protected` value");
}

// In the last case "name" maps to "ex:name" and so needs "ex", which gets defined while "name" is
// being processed. It must still count as protected, or the second context could move "ex" to
// "urn:other:" unnoticed.
TEST(ContextProcessing, ProtectedTermsKeepOrYieldAsTheyShould) {
  // The same mapping again keeps the protected term; a property-scoped
  // context may override it.
  EXPECT_EQ(expand_error(R"({"@context": [{"@protected": true, "t": "urn:t"}, {"t": "urn:t"}],
                            "t": "v"})"),
            R"((expanded) [{"urn:t":[{"@value":"v"}]}])");
  // The outer "t" stays protected as urn:t, yet inside "s" the value lands under urn:u, because
  // the context belongs to the property "s".
  EXPECT_EQ(expand_error(R"({"@context": [{"@protected": true, "t": "urn:t",
                                           "s": {"@id": "urn:s", "@context": {"t": "urn:u"}}}],
                            "s": {"t": "v"}})"),
            R"((expanded) [{"urn:s":[{"urn:u":[{"@value":"v"}]}]}])");
  // Redefining through "@reverse" is a redefinition too.
  EXPECT_EQ(expand_error(R"({"@context": [{"@protected": true, "t": "urn:t"},
                                          {"t": {"@reverse": "urn:t"}}], "t": {"@id": "urn:a"}})"),
            "expand: Expansion failed: Context processing failed: Protected term redefinition");
  // A term defined on demand keeps its context's protection.
  EXPECT_EQ(expand_error(R"({"@context": [{"@protected": true, "name": "ex:name", "ex": "urn:ex:"},
                                          {"ex": "urn:other:"}], "name": "v"})"),
            "expand: Expansion failed: Context processing failed: Protected term redefinition");
}

// A protected term defined again with the same definition is kept: scoped
// contexts compare as JSON values (members in any order), wherever they were
// read; any other difference is a redefinition.
TEST(ContextProcessing, ProtectedTermsCompareAsJsonValues) {
  // Holds only the definition of P; the loop wraps it as {"P": ...} to form the second context.
  // When kept is false, the document must fail with a redefinition error.
  struct Case {
    const char* second;  // the second definition of P
    bool kept;
  };
  // P's scoped context nests another one under "b", so the comparison has to reach two levels
  // down.
  const char* first =
      R"({"@protected": true, "P": {"@id": "http://ex.org/P", "@context": {"a": "http://ex.org/a",
          "b": {"@id": "http://ex.org/b", "@context": {"c": "http://ex.org/c", "d": "http://ex.org/d"}}}}})";
  // The first two cases only reorder members. The third drops "d" from the inner context, the
  // fourth changes one letter's case in the IRI of "a", and the last wraps the scoped context in a
  // one-element array. That array defines the same terms but is a different JSON value, so it is
  // refused.
  const Case cases[] = {
      {R"({"@id": "http://ex.org/P", "@context": {"b": {"@id": "http://ex.org/b", "@context":
          {"c": "http://ex.org/c", "d": "http://ex.org/d"}}, "a": "http://ex.org/a"}})",
       true},
      // Reordered inside the nested scoped context too, and the term's own members.
      {R"({"@context": {"b": {"@context": {"d": "http://ex.org/d", "c": "http://ex.org/c"},
          "@id": "http://ex.org/b"}, "a": "http://ex.org/a"}, "@id": "http://ex.org/P"})",
       true},
      {R"({"@id": "http://ex.org/P", "@context": {"a": "http://ex.org/a",
          "b": {"@id": "http://ex.org/b", "@context": {"c": "http://ex.org/c"}}}})",
       false},
      {R"({"@id": "http://ex.org/P", "@context": {"a": "http://ex.org/A",
          "b": {"@id": "http://ex.org/b", "@context": {"c": "http://ex.org/c", "d": "http://ex.org/d"}}}})",
       false},
      {R"({"@id": "http://ex.org/P", "@context": [{"a": "http://ex.org/a",
          "b": {"@id": "http://ex.org/b", "@context": {"c": "http://ex.org/c", "d": "http://ex.org/d"}}}]})",
       false},
  };
  for (const Case& c : cases) {
    std::string doc = std::string(R"({"@context": [)") + first + R"(, {"P": )" + c.second +
                      R"(}], "@type": "P", "a": "v"})";
    EXPECT_EQ(
        expand_error(doc),
        c.kept ? R"((expanded) [{"@type":["http://ex.org/P"],"http://ex.org/a":[{"@value":"v"}]}])"
               : "expand: Expansion failed: Context processing failed: Protected term redefinition")
        << c.second;
  }
  // The issue's form, and the same definition read from two context documents.
  EXPECT_EQ(expand_error(R"({"@context": [{"@protected": true, "P": {"@id": "http://ex.org/P",
      "@context": {"a": "http://ex.org/a", "b": "http://ex.org/b"}}}, {"P": {"@id": "http://ex.org/P",
      "@context": {"b": "http://ex.org/b", "a": "http://ex.org/a"}}}], "@type": "P"})"),
            R"((expanded) [{"@type":["http://ex.org/P"]}])");
  // Both documents protect P and differ only in the order of "a" and "b". They are parsed
  // separately, so the comparison cannot rest on both definitions being the same object.
  CallerContexts contexts = {
      {"https://ex.org/one", Json::parse(R"({"@context": {"@protected": true, "P": {"@id":
          "http://ex.org/P", "@context": {"a": "http://ex.org/a", "b": "http://ex.org/b"}}}})")},
      {"https://ex.org/two", Json::parse(R"({"@context": {"@protected": true, "P": {"@id":
          "http://ex.org/P", "@context": {"b": "http://ex.org/b", "a": "http://ex.org/a"}}}})")}};
  EXPECT_EQ(expand_error(R"({"@context": ["https://ex.org/one", "https://ex.org/two"],
                            "@type": "P", "b": "v"})",
                         "json-ld-1.1", contexts),
            R"((expanded) [{"@type":["http://ex.org/P"],"http://ex.org/b":[{"@value":"v"}]}])");
}

// Keeps the displayed text of each warning in order of arrival, so tests can check the sequence as
// well as the content.
class Collect : public context::WarningHandler {
 public:
  void warn(const context::ContextWarning& w) override { texts.push_back(w.display()); }
  std::vector<std::string> texts;
};

// Processes one context on top of an empty active context, without expanding a document. The
// caller owns the environment, so its counters and handlers can be inspected after the call.
context::ProcessResult process(const std::string& local, context::Environment& env,
                               context::VocabPolicy policy = context::VocabPolicy::Allow) {
  auto tree = syntax::from_json(*json::parse(local));
  auto value = syntax::context_from_json(*tree);
  EXPECT_TRUE(value.ok()) << local;
  context::ProcessingOptions options;
  options.vocab_policy = policy;
  return context::process_context(context::ActiveContext(), *value, std::nullopt, env, options);
}

TEST(ContextProcessing, WarningsGoToTheHandlerOnly) {
  core::MapLoader loader;
  Collect warnings;
  context::Environment env{loader, nullptr, &warnings};
  auto r = process(R"({"t": {"@id": "@foo"}, "r": {"@reverse": "@bar"}, "@ignoreMe": "x"})", env);
  ASSERT_TRUE(r.ok());
  // A keyword-like "@id" does not fail the context, but the term is left without a definition.
  EXPECT_EQ(r->get("t"), nullptr);
  EXPECT_EQ(warnings.texts,
            (std::vector<std::string>{"keyword-like value `@foo`", "keyword-like value `@bar`",
                                      "keyword-like value `@ignoreMe`"}));
}

TEST(ContextProcessing, RejectedVocabulary) {
  core::MapLoader loader;
  context::Environment env{loader};
  // "a/b" has an empty definition, so its IRI can only come from "@vocab", as urn:v/a/b. The
  // Reject policy turns that use into an error.
  auto r = process(R"({"@vocab": "urn:v/", "a/b": {}})", env, context::VocabPolicy::Reject);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), "Use of forbidden `@vocab`");
}

// Wraps JSON text in the form the loader hands out; only the document member is filled in.
core::LoadedDocument document(const std::string& text) {
  core::LoadedDocument d;
  d.document = std::make_shared<const syntax::Value>(*syntax::from_json(*json::parse(text)));
  return d;
}

TEST(ContextProcessing, CyclicRemoteContextsComplete) {
  core::MapLoader loader;
  // The two contexts name each other. The reference back must not start a new round, yet the terms
  // beside it must still be defined, so both "a" and "b" are checked afterwards.
  loader.insert("urn:a", document(R"({"@context": ["urn:b", {"a": "urn:x:a"}]})"));
  loader.insert("urn:b", document(R"({"@context": ["urn:a", {"b": "urn:x:b"}]})"));
  // The same IRI in another spelling is the same context.
  loader.insert("http://EXAMPLE.org/c/./d", document(R"({"@context": "http://example.org/c/d"})"));
  context::Environment env{loader};
  auto r = process(R"(["urn:a", "http://example.org/c/%64"])", env);
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_NE(r->get("a"), nullptr);
  EXPECT_NE(r->get("b"), nullptr);
  EXPECT_EQ(env.loads, 3);
}

TEST(ContextProcessing, DiamondOfContextsOverflowsWithinTheLoadBound) {
  // Two contexts per level, each naming both of the next level: 2^30 paths.
  core::MapLoader loader;
  // Levels 0 to 30 hold only 62 distinct documents; it is the number of paths through them that
  // explodes.
  const int levels = 30;
  for (int i = 0; i < levels; ++i) {
    std::string a = "urn:a:" + std::to_string(i + 1), b = "urn:b:" + std::to_string(i + 1);
    std::string text = R"({"@context": [")" + a + R"(", ")" + b + R"("]})";
    loader.insert("urn:a:" + std::to_string(i), document(text));
    loader.insert("urn:b:" + std::to_string(i), document(text));
  }
  loader.insert("urn:a:" + std::to_string(levels), document(R"({"@context": {"t": "urn:t"}})"));
  loader.insert("urn:b:" + std::to_string(levels), document(R"({"@context": {"u": "urn:u"}})"));
  context::ProcessedCache cache;
  context::Environment env{loader, &cache};
  auto r = process(R"("urn:a:0")", env);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), "Context overflow");
  // The load that crosses the bound is itself counted before processing stops, hence the one
  // extra.
  EXPECT_EQ(env.loads, context::kMaxRemoteLoads + 1);
}

// `n` scoped contexts on one document: property-scoped (each term used once)
// or type-scoped (every type on one node).
std::string scoped_contexts(int n, bool typed) {
  // With n = 2 the property form gives {"t0": {"v0": "x"}, "t1": {"v1": "x"}} plus the context.
  // The typed form gives "@type": ["t0", "t1"] and a single "v0".
  Json context = Json::object();
  Json document = Json::object();
  Json types = Json::array();
  for (int i = 0; i < n; ++i) {
    const std::string t = "t" + std::to_string(i), v = "v" + std::to_string(i);
    context[t] = {{"@id", "http://ex.org/" + t}, {"@context", {{v, "http://ex.org/" + v}}}};
    if (typed)
      types.push_back(t);
    else
      document[t] = {{v, "x"}};
  }
  document["@context"] = context;
  if (typed) {
    document["@type"] = types;
    // Only t0's scoped context defines "v0", so finding its IRI in the output proves that this
    // context was applied.
    document["v0"] = "x";
  }
  return json::to_string(document);
}

TEST(ContextProcessing, ScopedContextsPerCallAreBounded) {
  // rfind with position 0 tests for a prefix: 1000 property-scoped contexts must still expand,
  // while 1100 of either kind must overflow.
  EXPECT_EQ(expand_error(scoped_contexts(1000, false)).rfind("(expanded) ", 0), 0u);
  EXPECT_NE(expand_error(scoped_contexts(20, true)).find(R"("http://ex.org/v0")"),
            std::string::npos);
  for (bool typed : {false, true})
    EXPECT_NE(expand_error(scoped_contexts(1100, typed)).find("Context overflow"),
              std::string::npos)
        << typed;
}

TEST(ContextProcessing, DeepChainOfRemoteContextsOverflows) {
  core::MapLoader loader;
  // Document 39 names urn:chain:40, which is not in the loader. The overflow therefore has to come
  // before the chain runs out, or the error would be a failed load instead.
  for (int i = 0; i < 40; ++i)
    loader.insert("urn:chain:" + std::to_string(i),
                  document(R"({"@context": "urn:chain:)" + std::to_string(i + 1) + R"("})"));
  context::Environment env{loader};
  auto r = process(R"("urn:chain:0")", env);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().display(), "Context overflow");
}

}  // namespace
}  // namespace quorv::jsonld_v2

namespace quorv::jsonld_v2 {
namespace {

// Each scoped context is checked against a copy of the context being built;
// that copy must not duplicate the terms defined so far (quadratic before).
TEST(ContextProcessing, ManyTermsWithScopedContextsInLinearWork) {
  // No time is measured, so quadratic copying would show only as a very slow run. The document
  // uses just the last term, t19999, whose scoped context turns "a" into urn:a.
  std::string text = R"({"@context": {)";
  for (int i = 0; i < 20000; ++i) {
    if (i) text += ",";
    text += "\"t" + std::to_string(i) + R"(": {"@id": "urn:t:)" + std::to_string(i) +
            R"(", "@context": {"a": "urn:a"}})";
  }
  text += R"(}, "t19999": {"a": 1}})";
  EXPECT_EQ(expand_error(text), R"((expanded) [{"urn:t:19999":[{"urn:a":[{"@value":1}]}]}])");
}

}  // namespace
}  // namespace quorv::jsonld_v2
