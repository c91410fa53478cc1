// The standard code of a JSON-LD failure reaches the facade's error beside
// its text, on either engine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine_setting.hpp"
#include "errors/error_code.hpp"
#include "facade/dispatcher.hpp"
#include "json/json.hpp"

namespace quorv::facade {
namespace {

using json::Json;
using jsonld::ErrorCode;

// The engine switch for one scope, put back after.
class EngineChoice : public test_env::EngineSetting {
 public:
  // Writes "0" for the first engine instead of removing the variable, so each test states its
  // choice outright. The base class restores the earlier value when the scope ends.
  explicit EngineChoice(bool second) : EngineSetting(second ? "1" : "0") {}
};

// One failing call and the code expected from it. The expected code does not depend on the switch,
// so a payload belongs here only if it gives the same code with the switch on and off.
struct Case {
  const char* name;
  const char* action;
  const char* payload;
  ErrorCode code;
};

// The payloads fail at different stages: while a context is read, while a value is expanded, or
// while nodes are merged. In the last one both objects are "urn:a", but their indexes "x" and "y"
// disagree, so flattening cannot join them into one node.
const Case kCases[] = {
    {"@id is no string", "jsonld_expand", R"({"document": {"@id": 5, "urn:p": "v"}})",
     ErrorCode::InvalidIdValue},
    {"@propagate is no boolean", "jsonld_expand",
     R"({"document": {"@context": {"@propagate": "yes"}, "urn:p": "v"}})",
     ErrorCode::InvalidPropagateValue},
    {"a term's @id is no string", "jsonld_to_rdf",
     R"({"document": {"@context": {"t": {"@id": true}}, "t": "v"}})", ErrorCode::InvalidIriMapping},
    {"a context that is not there", "jsonld_expand",
     R"({"document": {"@context": "https://example.org/missing", "urn:p": "v"}})",
     ErrorCode::LoadingRemoteContextFailed},
    {"@version is not 1.1", "jsonld_compact",
     R"({"document": {"urn:p": "v"}, "context": {"@version": 1.0}})",
     ErrorCode::InvalidVersionValue},
    {"a relative @base without a base IRI", "jsonld_to_rdf",
     R"({"document": {"@context": {"@base": "a/"}, "@id": "x", "urn:p": "v"}})",
     ErrorCode::InvalidBaseIri},
    {"a relative base option", "jsonld_flatten",
     R"({"document": [{"@id": "x", "urn:p": "1"}, {"@id": "y", "urn:p": "2"}],
         "options": {"base": "rel/"}})",
     ErrorCode::InvalidBaseIri},
    {"a @type object whose key names nothing", "jsonld_expand",
     R"({"document": {"@context": {"nul": null}, "@id": "urn:a", "@type": {"nul": "x"}}})",
     ErrorCode::InvalidTypeValue},
    {"a set object as a nested value", "jsonld_canonize",
     R"({"document": {"@context": {"n": "@nest"}, "@id": "urn:a", "n": {"@set": ["x"]}}})",
     ErrorCode::InvalidNestValue},
    {"one node, two indexes", "jsonld_flatten",
     R"({"document": [{"@id": "urn:a", "@index": "x"}, {"@id": "urn:a", "@index": "y"}]})",
     ErrorCode::ConflictingIndexes},
};

TEST(FacadeJsonLdCodes, BothEnginesGiveTheStandardCode) {
  for (bool second : {false, true}) {
    // Built anew in each pass and destroyed at its end, so the second pass does not start from the
    // first one's setting and the variable is back to its old value after the loop.
    EngineChoice engine(second);
    for (const Case& c : kCases) {
      auto result = facade(c.action, c.payload);
      ASSERT_FALSE(result.ok()) << c.name << " (engine " << (second ? 2 : 1) << ")";
      // Compares the texts of the codes, not the enumerators, so a mismatch prints readable words.
      // This loses nothing, as no two codes share a text.
      EXPECT_EQ(jsonld::error_code_text(result.error().jsonld_code()),
                jsonld::error_code_text(c.code))
          << c.name << " (engine " << (second ? 2 : 1) << "): " << result.error().display();
    }
  }
}

// The document is looked for before an engine's failure can be wrapped, so the text lacks the
// "jsonld_expand failed" part and is the same under both settings. With no JSON-LD error behind
// it, the code stays None.
TEST(FacadeJsonLdCodes, OtherFailuresCarryNone) {
  for (bool second : {false, true}) {
    EngineChoice engine(second);
    auto missing = facade("jsonld_expand", R"({"options": {}})");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().jsonld_code(), ErrorCode::None);
    EXPECT_EQ(missing.error().display(), "error: missing 'document' in options");
  }
}

// With the switch on, an action runs on the second engine ("(v2)" in its
// text) unless it fixes the first: framing and fromRdf.
TEST(FacadeJsonLdCodes, TheSwitchPicksTheEngineExceptWhereTheActionFixesIt) {
  // The flag second tells which engine should answer while the switch is on, not how the switch is
  // set.
  struct Routed {
    const char* action;
    const char* payload;
    bool second;
  };
  // Each call fails on purpose, since the engine shows only in the error text. jsonld_to_rdf is
  // listed twice because its options decide: without a format it stays on the first engine, with
  // "application/n-quads" it goes to the second.
  const Routed cases[] = {
      {"jsonld_expand", R"({"document": {"@id": 5, "urn:p": "v"}})", true},
      {"jsonld_frame", R"({"document": {"@id": 5, "urn:p": "v"}, "frame": {}})", false},
      {"jsonld_from_rdf", R"({"dataset": "<urn:s> <urn:p> ."})", false},
      {"jsonld_to_rdf", R"({"document": {"@id": 5, "urn:p": "v"}})", false},
      {"jsonld_to_rdf",
       R"({"document": {"@id": 5, "urn:p": "v"}, "options": {"format": "application/n-quads"}})",
       true},
  };
  EngineChoice engine(true);
  for (const Routed& c : cases) {
    auto result = facade(c.action, c.payload);
    ASSERT_FALSE(result.ok()) << c.action;
    // For jsonld_expand this gives "error: jsonld_expand (v2) failed: ", for jsonld_frame "error:
    // jsonld_frame failed: ". Neither form is a prefix of the other, so finding it at position 0
    // settles which engine ran.
    const std::string prefix =
        "error: " + std::string(c.action) + (c.second ? " (v2) failed: " : " failed: ");
    EXPECT_EQ(result.error().display().find(prefix), 0u)
        << c.action << ": " << result.error().display();
  }
}

// A "@type" object key that expands to null is reported before the object is
// refused, in a frame too (framing runs on the first engine).
TEST(FacadeJsonLdCodes, ATypeObjectKeyThatNamesNothingIsReportedFirst) {
  // Framing stays on the first engine whatever the switch says, so expansion is put there too and
  // both calls can be held to the same message.
  EngineChoice engine(false);
  // The context maps "nul" to null, so the key inside "@type" expands to no IRI. The object is
  // also not an acceptable type value, which makes two possible complaints; the expected text pins
  // down which one comes first.
  const char* document = R"({"@context": {"nul": null}, "@id": "urn:a", "@type": {"nul": "x"}})";
  auto expanded = facade("jsonld_expand", std::string(R"({"document": )") + document + "}");
  ASSERT_FALSE(expanded.ok());
  EXPECT_EQ(expanded.error().display(),
            "error: jsonld_expand failed: Expected expaned_iri to be string.: jsonld.SyntaxError");
  // The same text now serves as the frame, beside a valid document, so the failure can only come
  // from reading the frame.
  auto framed = facade("jsonld_frame",
                       std::string(R"({"document": {"@id": "urn:a"}, "frame": )") + document + "}");
  ASSERT_FALSE(framed.ok());
  EXPECT_EQ(framed.error().display(),
            "error: jsonld_frame failed: Expected expaned_iri to be string.: jsonld.SyntaxError");
  EXPECT_EQ(framed.error().jsonld_code(), ErrorCode::InvalidTypeValue);
}

}  // namespace
}  // namespace quorv::facade
