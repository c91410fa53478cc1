/*
 * Exercises the v2 expansion entry point together with the switch that turns the engine on or off.
 * Option and context mistakes are matched by full message text and, in a separate table, by error
 * code. Calls go in with a map of caller contexts, a session or a loader built beforehand, so
 * results that depend on shared or repeated state can be compared between calls. The closing tests
 * set one result against another: a repeated round on one loader, and reading JSON in place
 * against going through a syntax tree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine_setting.hpp"
#include "json/json.hpp"
#include "jsonld/engine_switch.hpp"
#include "jsonld/v2/expand.hpp"
#include "jsonld/v2/loader.hpp"
#include "jsonld/v2/preparation.hpp"

namespace quorv::jsonld_v2 {
namespace {

using json::Json;

// An unset value leaves the engine on, but an empty one turns it off. The off words match in
// either letter case and with a space, a tab or multi-byte characters around them, yet only as
// whole words: "offline" and "nope" stay on. Unknown text and bytes that are not valid UTF-8 count
// as on.
TEST(EngineSwitch, Values) {
  struct Case {
    const char* value;
    bool second;
  };
  const Case cases[] = {{nullptr, true},
                        {"", false},
                        {"0", false},
                        {"FALSE", false},
                        {" off\t", false},
                        {"No", false},
                        {"\xe2\x80\x83off\xe3\x80\x80", false},
                        {"offline", true},
                        {"2", true},
                        {"true", true},
                        {"nope", true},
                        {"\xff\xfe", true},
                        {"1", true}};
  // Null is printed as "(unset)" so that a failure there can be told from one for the empty
  // string.
  for (const auto& c : cases)
    EXPECT_EQ(jsonld_v2_enabled_by(c.value), c.second) << (c.value ? c.value : "(unset)");
  {
    // The inner block destroys this setting before the next one is constructed, so the two never
    // overlap.
    test_env::EngineSetting engine("off");
    EXPECT_FALSE(jsonld_v2_enabled());
  }
  test_env::EngineSetting engine(nullptr);
  EXPECT_TRUE(jsonld_v2_enabled());
}

// Folds both outcomes into one string. The "(expanded) " prefix keeps a success from passing for
// an error text; the error code is dropped here, so codes need their own test.
std::string expand_message(const Json& input, const Json& options,
                           const CallerContexts& contexts = {}) {
  auto r = expand_v2(input, options, contexts);
  return r.ok() ? "(expanded) " + json::to_string(*r) : r.error().message;
}

// These failures come back without the "expand: " prefix that loading and context processing
// failures carry.
TEST(ExpandV2, PreparationMessages) {
  const Json doc = {{"urn:p", "v"}};
  // The document names no context, so a malformed caller key fails the call even when nothing
  // refers to it.
  EXPECT_EQ(expand_message(doc, Json::object(), {{"ctx.json", Json::object()}}),
            "invalid context URL ctx.json: InvalidIri(\"ctx.json\")");
  EXPECT_EQ(expand_message(doc, {{"base", "relative/path"}}),
            "invalid base IRI relative/path: InvalidIri(\"relative/path\")");
  // A base that is not a string is passed over, not rejected: 5 gives a normal expansion, while
  // the malformed string above is an error.
  EXPECT_EQ(expand_message(doc, {{"base", 5}}), R"((expanded) [{"urn:p":[{"@value":"v"}]}])");
  // The mode is compared with its letter case: "json-ld-1.0" is accepted further down, the
  // upper-case form is not.
  EXPECT_EQ(expand_message(doc, {{"processingMode", "JSON-LD-1.0"}}),
            "unknown processingMode: JSON-LD-1.0");
  EXPECT_EQ(expand_message(doc, {{"rdfDirection", "sideways"}}), "unknown rdfDirection: sideways");
  EXPECT_EQ(expand_message(doc, {{"expandContext", "a b"}}),
            "invalid context URL: InvalidIri(\"a b\")");
  EXPECT_EQ(expand_message(doc, {{"expandContext", {{"@direction", "up"}}}}),
            "invalid context: InvalidDirection");
  // An empty reference, the input's own IRI and that IRI two arrays deep must each be recognised
  // as the document including itself, not reported as a document that failed to load.
  for (const Json& self :
       {Json(""), Json("urn:vantrel:input"), Json::parse(R"([["urn:vantrel:input"]])")})
    EXPECT_EQ(expand_message({{"@context", self}}, Json::object()), "recursive context inclusion");
  EXPECT_EQ(
      expand_message({{"@context", {{"@vocab", "terms/"}}}}, {{"processingMode", "json-ld-1.0"}}),
      "invalid vocab mapping");
}

TEST(ExpandV2, EngineMessagesNest) {
  const Json doc = {{"urn:p", "v"}};
  // Each layer puts its own text in front. A context named in the document passes through
  // expansion and context processing before the loader fails; one named by expandContext, in the
  // next check, gets only the outer prefix.
  EXPECT_EQ(expand_message({{"@context", "urn:x"}, {"urn:p", "v"}}, Json::object()),
            "expand: Expansion failed: Context processing failed: loading document `urn:x` failed: "
            "document not found");
  EXPECT_EQ(expand_message(doc, {{"expandContext", "urn:x"}}),
            "expand: loading document `urn:x` failed: document not found");
  // The document is found this time but has no "@context" entry, so the failure moves from loading
  // to extraction.
  EXPECT_EQ(expand_message(doc, {{"expandContext", "urn:empty"}}, {{"urn:empty", Json::object()}}),
            "expand: context extraction failed");
  // This context is well formed enough to be read and fails only when processed, hence the prefix
  // that the "@direction" mistake in the test above lacks.
  EXPECT_EQ(expand_message(doc, {{"expandContext", {{"@vocab", "@id"}}}}),
            "expand: Context processing failed: Invalid vocabulary mapping");
  const Json lists = Json::parse(R"({"urn:p": {"@list": [{"@list": [1]}]}})");
  // Only the 1.0 mode refuses a list inside a list; the same input under default options keeps the
  // inner list nested.
  EXPECT_EQ(expand_message(lists, {{"processingMode", "json-ld-1.0"}}), "list of lists");
  EXPECT_EQ(expand_message(lists, Json::object()),
            R"((expanded) [{"urn:p":[{"@list":[{"@list":[{"@value":1}]}]}]}])");
}

// The step that fails gives the code; the driver carries it on.
TEST(ExpandV2, ErrorsCarryTheirCode) {
  using C = quorv::jsonld::ErrorCode;
  struct Case {
    Json input;
    Json options;
    C code;
  };
  const Json doc = {{"urn:p", "v"}};
  const Json lists = Json::parse(R"({"urn:p": {"@list": [{"@list": [1]}]}})");
  // One code can come from different steps: InvalidVocabMapping arises from the document's own
  // context and from expandContext. The last row fails with C::None, so a missing code does not
  // mean success.
  const Case cases[] = {
      {{{"@context", ""}}, Json::object(), C::RecursiveContextInclusion},
      {lists, {{"processingMode", "json-ld-1.0"}}, C::ListOfLists},
      {{{"@context", {{"@vocab", "terms/"}}}},
       {{"processingMode", "json-ld-1.0"}},
       C::InvalidVocabMapping},
      {doc, {{"base", "relative/path"}}, C::InvalidBaseIri},
      {doc, {{"expandContext", "urn:x"}}, C::LoadingRemoteContextFailed},
      {doc, {{"expandContext", {{"@vocab", "@id"}}}}, C::InvalidVocabMapping},
      {doc, {{"expandContext", {{"@direction", "up"}}}}, C::InvalidBaseDirection},
      {{{"@context", "urn:x"}, {"urn:p", "v"}}, Json::object(), C::LoadingRemoteContextFailed},
      {{{"@context", {{"t", {{"@id", true}}}}}, {"t", 1}}, Json::object(), C::InvalidIriMapping},
      {{{"@id", 5}}, Json::object(), C::InvalidIdValue},
      {{{"urn:p", {{"@value", "x"}, {"@language", 5}}}},
       Json::object(),
       C::InvalidLanguageTaggedString},
      {doc, {{"processingMode", "JSON-LD-1.0"}}, C::None},
  };
  for (const Case& c : cases) {
    auto r = expand_v2(c.input, c.options, CallerContexts{});
    // Must stop the test, because the error is read next and a successful result has none.
    ASSERT_FALSE(r.ok()) << c.input.dump();
    EXPECT_EQ(quorv::jsonld::error_code_text(r.error().code),
              quorv::jsonld::error_code_text(c.code))
        << c.input.dump() << ": " << r.error().message;
  }
}

TEST(ExpandV2, ExpandContextAndCallerContexts) {
  // A caller context replaces the embedded one of the same URL for one call.
  const std::string url = "https://www.w3.org/2018/credentials/v1";
  const Json doc = {{"@context", url}, {"name", "x"}};
  CallerContexts contexts = {{url, {{"@context", {{"name", "urn:mine"}}}}}};
  EXPECT_EQ(expand_message(doc, Json::object(), contexts),
            R"((expanded) [{"urn:mine":[{"@value":"x"}]}])");
  // Without the caller's map the embedded context applies again. It yields no property for "name",
  // so the node is empty and dropped, which also shows that the earlier override did not stay
  // behind.
  EXPECT_EQ(expand_message(doc, Json::object()), "(expanded) []");
  jsonld::Session session(contexts);
  auto through_session = expand_v2(doc, Json::object(), session);
  ASSERT_TRUE(through_session.ok());
  EXPECT_EQ(json::to_string(*through_session), R"([{"urn:mine":[{"@value":"x"}]}])");
  // Later calls on the session reuse its loader and processed contexts.
  auto again = expand_v2(doc, Json::object(), session);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(*again, *through_session);
  // Compares pointers, so a second loader with equal contents would still fail.
  EXPECT_EQ(session_loader(session).get(), session_loader(session).get());
  jsonld::Session bad({{"ctx.json", Json::object()}});
  // Building the session reports nothing; the bad URL surfaces on expansion. The second call must
  // give the same error, not a success or another text left by the first.
  for (int call = 0; call < 2; ++call)
    EXPECT_EQ(expand_v2(doc, Json::object(), bad).error().message,
              "invalid context URL ctx.json: InvalidIri(\"ctx.json\")");
  // The caller's documents lie over the embedded ones: both are found.
  const Json both = {{"@context", {url, "urn:extra"}}, {"id", "urn:s"}, {"e", 1}};
  // "id" is resolved by the embedded context and "e" by the caller's, so the check fails if either
  // set hides the other.
  EXPECT_EQ(expand_message(both, Json::object(), {{"urn:extra", {{"@context", {{"e", "urn:e"}}}}}}),
            R"((expanded) [{"@id":"urn:s","urn:e":[{"@value":1}]}])");
  // An expandContext wrapped in its own "@context" entry is unwrapped before use.
  EXPECT_EQ(expand_message({{"t", 1}}, {{"expandContext", {{"@context", {{"t", "urn:t"}}}}}}),
            R"((expanded) [{"urn:t":[{"@value":1}]}])");
}

// Embedded lists of context IRIs are processed once per text and loader; a
// hit must give exactly what processing would.
TEST(ExpandV2, RepeatedContextListsExpandAsProcessed) {
  auto loader = build_document_loader(
      {{"urn:a", {{"@context", {{"p", "urn:pa"}}}}}, {"urn:b", {{"@context", {{"p", "urn:pb"}}}}}});
  ASSERT_TRUE(loader.ok());
  struct Case {
    const char* input;
    const char* expanded;
  };
  // Both contexts define "p", so order shows: with urn:a then urn:b the later one wins and gives
  // urn:pb, and the reverse gives urn:pa. A cache that ignored order would mix them up. "r" is
  // dropped under urn:a alone but becomes urn:v/r beneath the vocabulary.
  const Case cases[] = {
      {R"({"@context": ["urn:a"], "p": 1})", R"([{"urn:pa":[{"@value":1}]}])"},
      {R"({"@context": "urn:a", "p": 1})", R"([{"urn:pa":[{"@value":1}]}])"},
      {R"({"@context": ["urn:a", "urn:b"], "p": 1})", R"([{"urn:pb":[{"@value":1}]}])"},
      {R"({"@context": ["urn:b", "urn:a"], "p": 1})", R"([{"urn:pa":[{"@value":1}]}])"},
      // The same list over another active context keeps that context's vocabulary.
      {R"({"@context": {"@vocab": "urn:v/"}, "q": {"@context": ["urn:a"], "r": 2}})",
       R"([{"urn:v/q":[{"urn:v/r":[{"@value":2}]}]}])"},
      {R"({"@context": ["urn:a"], "r": 2, "p": 1})", R"([{"urn:pa":[{"@value":1}]}])"},
      {R"({"@context": ["urn:a", "urn:missing"], "p": 1})",
       "expand: Expansion failed: Context processing failed: loading document `urn:missing` "
       "failed: document not found"},
  };
  // The loader is built once outside the loops, since a new one per call could never produce a
  // hit. Round 1 repeats each input after round 0 has processed it, and the failing list must fail
  // again with the same text.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      auto r = expand_v2(*json::parse(c.input), Json::object(), *loader);
      EXPECT_EQ(r.ok() ? json::to_string(*r) : r.error().message, c.expanded)
          << c.input << " (round " << round << ")";
    }
  }
}

// expand_v2 reads its input JSON in place; it must expand exactly as the
// engine does from the syntax tree, numbers' texts and errors included.
TEST(ExpandV2, InputReadInPlaceExpandsAsTheTree) {
  const EngineLoader& loader = preloaded_documents();
  // The reference route: build the tree, then run the processor on it with default options. The
  // "expand: " prefix is added by hand to line up with the driver's messages.
  auto from_tree = [&](const Json& input) -> std::string {
    auto tree = to_syntax_tree(input);
    // No tree is returned for input nested too deeply, so the driver's text for that case is
    // written out here.
    if (!tree) return "expand: Expansion failed: Recursion limit exceeded";
    ProcessorOptions o = *options_from_json(Json::object());
    auto r = processor_expand_v2(document_input(*tree, o), loader, o);
    if (!r) return "expand: " + r.error().display();
    return "(expanded) " + json::to_string(expanded_document_to_json(std::move(*r)));
  };
  // The first input mixes number spellings such as 5.0 and 1e3 with integers at both ends of the
  // 64-bit range, where a detour through double would change the digits. Some later inputs are
  // invalid on purpose, to compare errors.
  const char* inputs[] = {
      R"({"urn:n": [5.0, 1e3, -0, 18446744073709551615, -9223372036854775808, 0.1, 1.5e300,
                    true, null, "s"]})",
      R"({"@context": {"j": {"@id": "urn:j", "@type": "@json"}},
          "j": {"b": [1.0, {"c": 2}], "a": null}})",
      R"({"@context": {"@vocab": "urn:v/", "T": {"@context": {"x": "urn:tx"}}},
          "@type": ["T"], "x": {"@value": 7, "@type": "urn:d"}, "y": {"@value": "l",
          "@language": "EN", "@direction": "rtl"}})",
      R"({"@context": {"@vocab": "urn:v/", "n": "@nest", "l": {"@container": "@language"},
          "i": {"@container": "@index"}, "r": {"@reverse": "urn:r"},
          "li": {"@container": "@list"}, "g": {"@container": "@graph"}},
          "n": {"a": 1, "n": {"b": 2}}, "l": {"en": ["x", "y"], "@none": "z"},
          "i": {"k1": {"@id": "urn:s1"}, "k2": "v"}, "r": {"@id": "urn:o"},
          "li": [1, [2]], "g": {"@id": "urn:g", "p": 3},
          "@reverse": {"urn:rr": {"@id": "urn:x"}}, "@included": [{"@id": "urn:inc"}]})",
      R"({"@context": [{"@vocab": "urn:v/"}, {"p": {"@type": "@id"}}],
          "p": ["urn:rel", {"@set": ["urn:b"]}]})",
      R"({"@context": {"@vocab": 5}, "p": 1})",
      R"({"@id": 5})",
      R"([{"urn:l": {"@list": [1, 2], "@index": "i"}}, {"@graph": [{"@id": "urn:a",
          "urn:p": {"@id": "urn:b"}}]}])",
      R"({"urn:p": {"@value": {"x": 1}}})",
  };
  for (const char* text : inputs) {
    const Json input = *json::parse(text);
    // Only agreement is checked: a change that alters both routes alike passes here and has to be
    // caught by tests with literal results.
    EXPECT_EQ(expand_message(input, Json::object()), from_tree(input)) << text;
  }
  // The depth limit holds for the JSON read in place as for the tree.
  for (int depth : {255, 256, 257}) {
    Json nested = "v";
    // Counting starts at 1 because the string is itself a level: depth 255 means 254 arrays around
    // "v", and the enclosing object adds one more.
    for (int i = 1; i < depth; ++i) nested = Json::array({std::move(nested)});
    const Json input = {{"urn:p", std::move(nested)}};
    EXPECT_EQ(expand_message(input, Json::object()), from_tree(input)) << depth;
  }
}

}  // namespace
}  // namespace quorv::jsonld_v2
