// A context that is not valid fails with the standard code of the step that
// finds it, the same on both engines, wherever it stands: at the top, under
// a property or a type (a scoped context is refused where it is defined), in
// a nested node, as a remote context, and imported.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "jsonld/operations.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld::context_errors_test {
namespace {

using json::Json;
using C = ErrorCode;

// The parse result is unwrapped without a check of its own, so the fixtures below have to be valid
// JSON once their context has been put in.
Json parse(const std::string& text) { return json::parse(text).value(); }

// The code an expansion ends with; None when it succeeds.
ErrorCode outcome(Engine engine, const std::string& document, const Session& session,
                  std::string& message) {
  // The base gives relative references something to resolve against, so that the codes under test
  // come from the contexts and not from a lacking base.
  JsonLdOptions options;
  options.base = "http://ex.org/doc";
  auto r = operations::expand(parse(document), options, session, engine);
  // The out parameter serves both endings: on success it receives the expanded document as text,
  // which RemoteScopedContexts compares with its expected output; on failure it receives the error
  // message for the report.
  message = r ? json::to_string(*r) : r.error().message();
  return r ? C::None : r.error().error_code();
}

std::string engine_name(Engine engine) { return engine == Engine::First ? "engine 1" : "engine 2"; }

// The values index kPlaceDocuments, so the two lists have to stay in the same order. kPlaces
// stands last because it is the size of the array and the bound of the loop over the places.
enum Place { kTop, kProperty, kType, kNested, kRemote, kRemoteScoped, kImported, kPlaces };

// The bare C is a placeholder and makes these texts invalid JSON until place() has replaced it.
// The rows without one name a remote document or import it; there the construct travels in the
// document map instead.
const char* const kPlaceDocuments[kPlaces] = {
    R"({"@context": C, "urn:p": "v"})",
    R"({"@context": {"s": {"@id": "urn:s", "@context": C}}, "s": {"urn:q": "v"}})",
    R"({"@context": {"T": {"@id": "urn:T", "@context": C}}, "@type": "T", "urn:q": "v"})",
    R"({"urn:p": {"@context": C, "urn:q": "v"}})",
    R"({"@context": "http://ex.org/bad", "urn:p": "v"})",
    R"({"@context": {"s": {"@id": "urn:s", "@context": "http://ex.org/bad"}}, "s": {"urn:q": "v"}})",
    R"({"@context": {"@import": "http://ex.org/bad"}, "urn:p": "v"})",
};

std::string place(Place p, const char* context) {
  std::string doc = kPlaceDocuments[p];
  // Searching for the colon, space and letter together keeps other capital letters out of it. In
  // the first text the match starts at offset 11, so offset 13 is the C, and one character is
  // replaced by the context. A text without the placeholder is returned unchanged.
  if (auto at = doc.find(": C"); at != std::string::npos) doc.replace(at + 2, 1, context);
  return doc;
}

// An empty optional means that the code is the same as for a local context. A present C::None is a
// different thing: it says that the construct goes unnoticed in that position and the expansion
// succeeds.
struct Construct {
  const char* context;
  ErrorCode code;
  // Where the standard reads the construct otherwise: a remote context's
  // "@base" and an import's "@version" are never read; an import must be one
  // context definition without imports of its own.
  std::optional<ErrorCode> remote = std::nullopt;
  std::optional<ErrorCode> imported = std::nullopt;
};

// In a row the third value is the code when remote and the fourth when imported; {} skips the
// third to reach the fourth. For instance "@base": 5 fails locally but has C::None as a remote
// context, while the scalar 5 is an invalid local context and, when imported, an invalid remote
// one.
const Construct kConstructs[] = {
    {R"({"@version": null})", C::InvalidVersionValue, {}, C::None},
    {R"({"@version": "1.1"})", C::InvalidVersionValue, {}, C::None},
    {R"({"@version": 1.0})", C::InvalidVersionValue, {}, C::None},
    {R"({"@base": 5})", C::InvalidBaseIri, C::None},
    {R"({"@vocab": 5})", C::InvalidVocabMapping},
    {R"({"@language": 5})", C::InvalidDefaultLanguage},
    {R"({"@direction": 5})", C::InvalidBaseDirection},
    {R"({"@direction": "up"})", C::InvalidBaseDirection},
    {R"({"@propagate": null})", C::InvalidPropagateValue},
    {R"({"@propagate": "x"})", C::InvalidPropagateValue},
    {R"({"@protected": null})", C::InvalidProtectedValue},
    {R"({"@protected": "x"})", C::InvalidProtectedValue},
    {R"({"@import": null})", C::InvalidImportValue, {}, C::InvalidContextEntry},
    {R"({"@import": 5})", C::InvalidImportValue, {}, C::InvalidContextEntry},
    {R"({"@type": 5})", C::KeywordRedefinition},
    {R"({"t": {"@id": 5}})", C::InvalidIriMapping},
    {R"({"t": {"@id": "urn:t", "@type": null}})", C::InvalidTypeMapping},
    {R"({"t": {"@id": "urn:t", "@type": 5}})", C::InvalidTypeMapping},
    {R"({"t": {"@reverse": null}})", C::InvalidIriMapping},
    {R"({"t": {"@reverse": 5}})", C::InvalidIriMapping},
    {R"({"t": {"@id": "urn:t", "@container": [1]}})", C::InvalidContainerMapping},
    {R"({"t": {"@id": "urn:t", "@container": 1}})", C::InvalidContainerMapping},
    {R"({"t": {"@id": "urn:t", "@container": [null]}})", C::InvalidContainerMapping},
    {R"({"t": {"@id": "urn:t", "@container": null}})", C::InvalidContainerMapping},
    {R"({"t": {"@id": "urn:t", "@container": {}}})", C::InvalidContainerMapping},
    {R"({"t": {"@id": "urn:t", "@container": "@index", "@index": 5}})", C::InvalidTermDefinition},
    {R"({"t": {"@id": "urn:t", "@language": 5}})", C::InvalidLanguageMapping},
    {R"({"t": {"@id": "urn:t", "@direction": 5}})", C::InvalidBaseDirection},
    {R"({"t": {"@id": "urn:t", "@nest": null}})", C::InvalidNestValue},
    {R"({"t": {"@id": "urn:t", "@nest": 5}})", C::InvalidNestValue},
    {R"({"t": {"@id": "urn:t", "@prefix": null}})", C::InvalidPrefixValue},
    {R"({"t": {"@id": "urn:t", "@prefix": 5}})", C::InvalidPrefixValue},
    {R"({"t": {"@id": "urn:t", "@protected": null}})", C::InvalidProtectedValue},
    {R"({"t": {"@id": "urn:t", "@protected": 5}})", C::InvalidProtectedValue},
    {R"({"t": {"@id": "urn:t", "@context": 5}})", C::InvalidScopedContext},
    {R"({"t": 5})", C::InvalidTermDefinition},
    {R"(5)", C::InvalidLocalContext, {}, C::InvalidRemoteContext},
    {R"([true])", C::InvalidLocalContext, {}, C::InvalidRemoteContext},
};

// Derives the expected code from the place. A construct scoped to a property or type is reported
// as an invalid scoped context, whatever is wrong inside. For a remote scoped context that holds
// just when the construct fails remotely: "@base": 5 has C::None there, so the answer stays
// C::None.
ErrorCode expected(const Construct& c, Place p) {
  switch (p) {
    case kProperty:
    case kType:
      return C::InvalidScopedContext;
    case kRemote:
      return c.remote.value_or(c.code);
    case kRemoteScoped:
      return c.remote.value_or(c.code) == C::None ? C::None : C::InvalidScopedContext;
    case kImported:
      return c.imported.value_or(c.code);
    default:
      return c.code;
  }
}

TEST(ContextErrors, CarryTheStandardCodeOnBothEngines) {
  for (const Construct& c : kConstructs) {
    document_loader::DocumentMap docs;
    // The remote document wraps the construct in its own "@context". The same map serves the
    // places that name it and those that do not, so each place can run with one setup.
    docs["http://ex.org/bad"] = parse(std::string(R"({"@context": )") + c.context + "}");
    for (int p = 0; p < kPlaces; ++p) {
      const std::string document = place(static_cast<Place>(p), c.context);
      for (Engine engine : {Engine::First, Engine::Second}) {
        // A new session for each run keeps anything loaded or processed by one engine or place out
        // of the next.
        Session session(docs);
        std::string message;
        // The codes are compared as text so that a mismatch prints their names.
        EXPECT_EQ(error_code_text(outcome(engine, document, session, message)),
                  error_code_text(expected(c, static_cast<Place>(p))))
            << document << " (remote: " << c.context << ") on " << engine_name(engine) << ": "
            << message;
      }
    }
  }
}

// What fails inside a remote scoped context is refused where the term is
// defined; references in it are read against its own document.
TEST(ContextErrors, RemoteScopedContexts) {
  document_loader::DocumentMap docs;
  // "imported" and "listed" are relative to the holder's own URL and so lead to the entries beside
  // it. Read against the document's base, which lies one directory higher, neither would be found.
  docs["http://ex.org/ctx/holder"] = parse(R"({"@context": {
      "s": {"@id": "urn:s", "@context": {"@import": "imported"}},
      "T": {"@id": "urn:T", "@context": ["listed"]}}})");
  docs["http://ex.org/ctx/imported"] = parse(R"({"@context": {"q": "urn:q"}})");
  docs["http://ex.org/ctx/listed"] = parse(R"({"@context": {"q2": "urn:q2"}})");
  docs["http://ex.org/ctx/none"] = parse(R"({"q": "urn:q"})");
  docs["http://ex.org/ctx/array"] = parse(R"([{"@context": {}}])");
  for (const char* name : {"missing", "none", "array"})
    docs[std::string("http://ex.org/ctx/holds-") + name] =
        parse(std::string(R"({"@context": {"x": {"@id": "urn:x", "@context": ")") + name + "\"}}}");
  struct Case {
    const char* document;
    ErrorCode code;
    const char* expanded;  // when it succeeds
  };
  const Case cases[] = {
      {R"({"@context": "http://ex.org/ctx/holder", "s": {"q": "v"}})", C::None,
       R"([{"urn:s":[{"urn:q":[{"@value":"v"}]}]}])"},
      {R"({"@context": "http://ex.org/ctx/holder", "@type": "T", "q2": "v"})", C::None,
       R"([{"@type":["urn:T"],"urn:q2":[{"@value":"v"}]}])"},
      {R"({"@context": "http://ex.org/ctx/holds-missing", "urn:p": "v"})", C::InvalidScopedContext,
       nullptr},
      {R"({"@context": "http://ex.org/ctx/holds-none", "urn:p": "v"})", C::InvalidScopedContext,
       nullptr},
      {R"({"@context": "http://ex.org/ctx/holds-array", "urn:p": "v"})", C::InvalidScopedContext,
       nullptr},
      // The same documents used directly.
      {R"({"@context": "http://ex.org/ctx/none", "urn:p": "v"})", C::InvalidRemoteContext, nullptr},
      {R"({"@context": {"@import": "http://ex.org/ctx/none"}, "urn:p": "v"})",
       C::InvalidRemoteContext, nullptr},
      {R"({"@context": "http://ex.org/ctx/array", "urn:p": "v"})", C::InvalidRemoteContext,
       nullptr},
  };
  for (Engine engine : {Engine::First, Engine::Second}) {
    Session session(docs);
    for (const Case& c : cases) {
      std::string message;
      EXPECT_EQ(error_code_text(outcome(engine, c.document, session, message)),
                error_code_text(c.code))
          << c.document << " on " << engine_name(engine) << ": " << message;
      // Cases that fail carry a null pointer here, and their message is an error text, so just the
      // successful ones are compared with an expansion.
      if (c.expanded) {
        EXPECT_EQ(message, c.expanded) << c.document << " on " << engine_name(engine);
      }
    }
  }
}

}  // namespace
}  // namespace quorv::jsonld::context_errors_test
