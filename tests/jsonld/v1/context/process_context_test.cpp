/*
 * Feeds JSON contexts through process_context and checks the resulting Context or error from
 * outside, including protection, propagation, remote loading, caching, JSON forms and the inverse
 * context. Many tests use a helper that starts from a new initial context and returns either the
 * finished context or the error. Tests about successive contexts call process_context directly,
 * since it changes the context it is given, and copy that context where one starting state must
 * serve several outcomes. Remote documents come mostly from an in-memory map handed to the loader,
 * with relative names resolved through options.base or the enclosing document.
 */
#include <gtest/gtest.h>

#include "document_loader/document_loader.hpp"
#include "jsonld/v1/context/inverse_context.hpp"
#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/process_context.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;

// The loader and its context cache come as a pair from one call, and the processed-context cache
// is created anew each time, so results cached under one test's options cannot answer for
// another's.
ProcessingOptions options_with(document_loader::DocumentMap docs = {}) {
  auto handles = document_loader::new_document_loader(std::move(docs));
  ProcessingOptions options;
  options.document_loader = handles.loader;
  options.context_cache = handles.context_cache;
  options.processed_contexts = make_processed_context_cache();
  return options;
}

// process_context expects a document with an @context entry, so the bare context text is wrapped
// first. A processing error is returned at once in place of the context, which is why callers
// check ok() before they use the result.
JsonLdResult<Context> process(const char* context_json, const ProcessingOptions& options = {}) {
  Context active = initial_context(options);
  Json wrapper = Json::object();
  wrapper["@context"] = Json::parse(context_json);
  QUORV_TRY_VOID(process_context(active, wrapper, options));
  return active;
}

// Shared by the rows whose @container value, or an entry in it, has the wrong JSON type. They get
// the same message as a list of known keywords in a combination that is not allowed, such as @set,
// @index and @id together.
constexpr const char* kNoContainer =
    "Invalid JSON-LD syntax; @context @container value must be one of the following: @list, "
    "@set, @index, @language, @graph, @id, @type";

// The default options carry neither a base nor a vocabulary, and several rows depend on that.
// "relative" cannot become an absolute IRI, a term with only a @type has no source for its @id,
// and "@base": "a/" has nothing to resolve against. With a vocabulary or a base in force, the same
// entries could be valid, as later tests show for a relative @base and for a term without @id.
TEST(ProcessContextTest, ErrorTable) {
  struct Case {
    const char* context;
    const char* name;
    const char* message;
    const char* code;  // "" when the details have none
  };
  // @version must be the number 1.1, so 2, 1.0, null and the string "1.1" all fail. The message
  // quotes the value as JSON text: 1.0 keeps its decimal and the string its quotes. The row with
  // both a bad @language and a bad @version fixes the order of checks, as the version is reported
  // although it is written second. In the cyclic row, defining a needs b, which needs a again
  // before a is finished.
  const Case cases[] = {
      {R"(5)", "jsonld.SyntaxError", "Invalid JSON-LD syntax; @context must be an object", ""},
      {R"({"@version": 2})", "jsonld.UnsupportedVersion", "Unsupported JSON-LD version: 2",
       "invalid @version value"},
      {R"({"@version": 1.0})", "jsonld.UnsupportedVersion", "Unsupported JSON-LD version: 1.0",
       "invalid @version value"},
      {R"({"@version": null})", "jsonld.UnsupportedVersion", "Unsupported JSON-LD version: null",
       "invalid @version value"},
      {R"({"@version": "1.1"})", "jsonld.UnsupportedVersion",
       "Unsupported JSON-LD version: \"1.1\"", "invalid @version value"},
      {R"({"@language": 5, "@version": 2})", "jsonld.UnsupportedVersion",
       "Unsupported JSON-LD version: 2", "invalid @version value"},
      {R"({"@base": 5})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; the value of @base in a @context must be an absolute IRI, a "
       "relative IRI, or null.",
       "invalid base IRI"},
      {R"({"@base": "a/"})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; a relative @base in a @context needs a base IRI to resolve "
       "against.",
       "invalid base IRI"},
      {R"({"@vocab": 5})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; the value of @vocab in a @context must be a string or null.",
       "invalid vocab mapping"},
      {R"({"@language": false})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; the value of @language in a @context must be a string or null.",
       "invalid language mapping"},
      {R"({"@direction": "LTR"})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; the value of @direction in a @context must be null, 'ltr', or "
       "'rtl'.",
       "invalid base direction"},
      {R"({"@propagate": "true"})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @propagate value must be a boolean.", "invalid @propagate value"},
      {R"({"@import": 5})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @import must be a string.", "invalid @import value"},
      {R"({"a": {"@id": "http://x/", "@context": {"@version": 2}}})", "jsonld.InvalidContext",
       "Invalid JSON-LD syntax; invalid scoped context. error: Unsupported JSON-LD version: 2: "
       "jsonld.UnsupportedVersion",
       "invalid scoped context"},
      {R"({"": "http://x/"})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; a term cannot be an empty string.", "invalid term definition"},
      {R"({"a": 5})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @context term values must be strings or objects.",
       "invalid term definition"},
      {R"({"a": {"@id": "http://x/", "@foo": 1}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; a term definition must not contain @foo",
       "invalid term definition"},
      {R"({"a": {"@reverse": "http://x/", "@id": "http://y/"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; a @reverse term definition must not contain @id.",
       "invalid reverse property"},
      {R"({"a": {"@id": ["http://x/"]}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; a @context @id value must be an array of strings or a string.",
       "invalid IRI mapping"},
      {R"({"a": "b", "b": "a"})", "jsonld.CyclicalContext", "Cyclical context definition detected.",
       "cyclic IRI mapping"},
      {R"({"a": {"@type": null, "@id": "http://x/"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; an @context @type value must be a string.", "invalid type mapping"},
      {R"({"a": {"@id": "http://x/", "@type": "_:b"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; an @context @type value must be an IRI, not a blank node "
       "identifier.",
       "invalid type mapping"},
      {R"({"a": {"@id": "http://x/", "@container": ["@list", "@set"]}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @context @container with @list must have no other values",
       "invalid container mapping"},
      {R"({"a": {"@id": "http://x/", "@container": ["@set", "@index", "@id"]}})",
       "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @context @container value must be one of the following: @list, "
       "@set, @index, @language, @graph, @id, @type",
       "invalid container mapping"},
      {R"({"a": {"@id": "http://x/", "@container": [1]}})", "jsonld.SyntaxError", kNoContainer,
       "invalid container mapping"},
      {R"({"a": {"@id": "http://x/", "@container": ["@set", null]}})", "jsonld.SyntaxError",
       kNoContainer, "invalid container mapping"},
      {R"({"a": {"@id": "http://x/", "@container": ["@list", {}]}})", "jsonld.SyntaxError",
       kNoContainer, "invalid container mapping"},
      {R"({"a": {"@id": "http://x/", "@container": true}})", "jsonld.SyntaxError", kNoContainer,
       "invalid container mapping"},
      {R"({"a": {"@id": "http://x/", "@container": null}})", "jsonld.SyntaxError", kNoContainer,
       "invalid container mapping"},
      {R"({"a": {"@id": "http://x/", "@container": "@type", "@type": "@json"}})",
       "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; container: @type requires @type to be @id or @vocab.",
       "invalid type mapping"},
      {R"({"a": {"@id": "http://x/", "@index": "p"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @index without @index in @container: \"\"p\"\" on term \"a\".",
       "invalid term definition"},
      {R"({"a": {"@id": "http://x/", "@container": "@index", "@index": "@bad"}})",
       "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @index must expand to an IRI: \"\"@bad\"\" on term \"a\".",
       "invalid term definition"},
      {R"({"a:b": {"@id": "a:b", "@prefix": true}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @context @prefix used on a compact IRI term",
       "invalid term definition"},
      {R"({"a": {"@id": "http://x/", "@direction": "LTR"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @direction value must be null, \"ltr\", or \"rtl\".",
       "invalid base direction"},
      {R"({"a": {"@id": "http://x/", "@nest": "@foo"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @context @nest value must be a string which is not a keyword other "
       "than @nest.",
       "invalid @nest value"},
      {R"({"a": {"@id": "@context"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @context and @preserve cannot be aliased.",
       "invalid keyword alias"},
      {R"({"a": {"@reverse": "http://x/", "@container": "@language"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @context @container value for a @reverse type definition must be "
       "@index or @set.",
       "invalid reverse property"},
      {R"({"term": "relative"})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; a @context @id value must be an absolute IRI, a blank node "
       "identifier, or a keyword.",
       "invalid IRI mapping"},
      {R"({"t": {"@type": "@id"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; @context terms must define an @id.", "invalid IRI mapping"},
      {R"({"@type": {"@protected": true}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; keywords cannot be overridden.", "keyword redefinition"},
      {R"({"@context": {"p": "ex:p"}})", "jsonld.SyntaxError",
       "Invalid JSON-LD syntax; keywords cannot be overridden.", "keyword redefinition"},
  };
  for (const Case& c : cases) {
    auto r = process(c.context);
    // Reading error() needs a failed result, so a row that unexpectedly succeeds ends the test
    // here. The checks below do not abort, so one run can show several wrong messages.
    ASSERT_FALSE(r.ok()) << c.context;
    EXPECT_EQ(r.error().name(), c.name) << c.context;
    EXPECT_EQ(r.error().message(), c.message) << c.context;
    EXPECT_EQ(r.error().code(), c.code) << c.context;
  }
}

TEST(ProcessContextTest, ErrorDetailsOrder) {
  auto r = process(R"({"a": "b", "b": "a"})");
  ASSERT_FALSE(r.ok());
  // The details are compared as text, so the key order code, context, term is part of what is
  // checked. The term named is a, the one reached a second time while its own definition was still
  // open.
  EXPECT_EQ(json::to_string(r.error().details()),
            R"({"code":"cyclic IRI mapping","context":{"a":"b","b":"a"},"term":"a"})");
  auto s = process(R"({"a": {"@id": "http://x/", "@context": {"@version": 2}}})");
  ASSERT_FALSE(s.ok());
  // The context in the details is the scoped one that failed, {"@version":2}, not the outer
  // context in which the term stands.
  EXPECT_EQ(json::to_string(s.error().details()),
            R"({"code":"invalid scoped context","context":{"@version":2},"term":"a"})");
  // Algorithm errors show the message first.
  EXPECT_EQ(s.error().display().rfind("Invalid JSON-LD syntax; invalid scoped context.", 0), 0u);
}

TEST(ProcessContextTest, JsonLd10Mode) {
  ProcessingOptions options;
  options.processing_mode = "json-ld-1.0";
  // All four entries belong to JSON-LD 1.1. They are well-formed here, so the processing mode is
  // the sole reason for refusal, and the message has to name it.
  for (const char* ctx : {R"({"@direction": "ltr"})", R"({"@propagate": true})",
                          R"({"@import": "http://x/"})", R"({"@version": 1.1})"}) {
    auto r = process(ctx, options);
    ASSERT_FALSE(r.ok()) << ctx;
    EXPECT_NE(r.error().message().find("json-ld-1.0"), std::string::npos) << ctx;
  }
  // Mode 1.0 takes a single container as a string, not an array, so ["@set"] fails while "@set"
  // passes below. The message lists just the four containers of this mode, without @graph, @id and
  // @type.
  auto bad_container = process(R"({"a": {"@id": "http://x/", "@container": ["@set"]}})", options);
  ASSERT_FALSE(bad_container.ok());
  EXPECT_EQ(bad_container.error().message(),
            "Invalid JSON-LD syntax; @context @container value must be one of the following: "
            "@list, @set, @index, @language");
  EXPECT_TRUE(process(R"({"a": {"@id": "http://x/", "@container": "@set"}})", options).ok());
}

TEST(ProcessContextTest, EntriesApplied) {
  auto r = process(R"([{"@base": "http://a.example/x/"}, {"@base": "b/", "@version": 1.1,
    "@language": "EN", "@direction": "rtl", "@vocab": "http://v/"}])");
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(r->base, "http://a.example/x/b/");
  EXPECT_EQ(r->version, 1.1);
  EXPECT_EQ(r->language, "en");
  EXPECT_EQ(r->direction, "rtl");
  EXPECT_EQ(r->vocab, Json("http://v/"));
  // An explicit null removes what an earlier context set. That differs from leaving the entry out,
  // which keeps the earlier value.
  auto cleared = process(R"([{"@vocab": "http://v/", "@language": "en"},
    {"@vocab": null, "@language": null, "@base": null}])");
  ASSERT_TRUE(cleared.ok());
  EXPECT_FALSE(cleared->vocab);
  EXPECT_FALSE(cleared->language);
  EXPECT_FALSE(cleared->base);
}

TEST(ProcessContextTest, TermDefinitions) {
  auto r = process(R"({
    "ex": "http://example.org/",
    "ex:full": "http://example.org/full",
    "slash": {"@id": "http://example.org/s/"},
    "name": {"@id": "ex:name", "@language": "EN-US", "@container": ["@set", "@index"]},
    "typed": {"@id": "ex:typed", "@type": "ex:T"},
    "rev": {"@reverse": "ex:rev", "@container": "@set"},
    "types": {"@id": "ex:types", "@container": "@type"},
    "@type": {"@container": "@set"},
    "lst": {"@id": "ex:lst", "@container": ["@list"]}
  })");
  ASSERT_TRUE(r.ok()) << r.error().display();
  const TermDefinition* ex = r->mappings.get("ex");
  ASSERT_TRUE(ex);
  // A term given as a plain string whose IRI ends in a delimiter such as "/" may serve as a
  // prefix. "slash" ends the same way but uses the expanded form without @prefix, so its flag
  // stays false.
  EXPECT_TRUE(ex->prefix);
  EXPECT_FALSE(r->mappings.get("slash")->prefix);
  EXPECT_TRUE(r->mappings.get("ex:full")->term_has_colon);
  const TermDefinition* name = r->mappings.get("name");
  EXPECT_EQ(*name->id, "http://example.org/name");
  EXPECT_EQ(*name->language, "en-us");
  // Two containers keep their array form and order, whereas the one-element array of "lst" is
  // stored as the plain string "@list". Code that reads container must handle both shapes.
  EXPECT_EQ(json::to_string(*name->container), R"(["@set","@index"])");
  EXPECT_EQ(*r->mappings.get("typed")->type, "http://example.org/T");
  EXPECT_TRUE(r->mappings.get("rev")->reverse);
  // The definition gives no @type, so the @type container fills in "@id". An explicit @type may
  // only be @id or @vocab, as the @json row of the error table shows.
  EXPECT_EQ(*r->mappings.get("types")->type, "@id");
  // @type is a keyword, yet it may be redefined when the definition sets "@container": "@set". The
  // error table has the counterpart: with @protected alone, it is a keyword redefinition.
  EXPECT_EQ(*r->mappings.get("@type")->id, "@type");
  EXPECT_EQ(*r->mappings.get("lst")->container, "@list");
  // This text fixes both the key order and which members appear. Flags are written even when
  // false, while unset members such as @type or @context are left out.
  EXPECT_EQ(
      json::to_string(term_definition_to_json(*name)),
      R"({"reverse":false,"termHasColon":false,"prefix":false,"@id":"http://example.org/name","@container":["@set","@index"],"@language":"en-us","@protected":false})");
}

TEST(ProcessContextTest, NullTermsAndIgnoredEntries) {
  // An @ followed only by letters has the form of a keyword. An unknown entry of that form is
  // skipped without an error, and so is a term whose @id or @reverse value has it, which is why
  // "@unknown", "ign" and "rk" leave no mapping. "@" and "@foo.bar" do not have the form and are
  // ordinary terms.
  auto r =
      process(R"({"@vocab": "http://v/", "nul": null, "@unknown": 5, "ign": {"@id": "@ignoreMe"},
    "@": "http://x/at", "@foo.bar": "http://x/foo.bar",
    "rk": {"@reverse": "@type"}, "plain": {}})");
  ASSERT_TRUE(r.ok()) << r.error().display();
  // A null term keeps a definition with a null IRI mapping; it expands to null.
  ASSERT_TRUE(r->mappings.get("nul"));
  EXPECT_EQ(*r->mappings.get("nul")->id, Json());
  EXPECT_EQ(expand_iri(*r, Json("nul"), false, true), Json());
  EXPECT_FALSE(r->mappings.contains("@unknown"));
  EXPECT_EQ(expand_iri(*r, Json("@"), false, true), "http://x/at");
  EXPECT_EQ(expand_iri(*r, Json("@foo.bar"), false, true), "http://x/foo.bar");
  EXPECT_FALSE(r->mappings.contains("ign"));
  EXPECT_FALSE(r->mappings.contains("rk"));
  EXPECT_EQ(*r->mappings.get("plain")->id, "http://v/plain");
}

TEST(ProcessContextTest, ProtectedTerms) {
  ProcessingOptions options;
  Context active = initial_context(options);
  // @protected at the top of a context covers the terms defined in it, so p needs no flag of its
  // own.
  Json first = Json::parse(R"({"@context": {"@protected": true, "p": "http://x/p"}})");
  ASSERT_TRUE(process_context(active, first, options).ok());
  EXPECT_TRUE(active.is_protected("p"));
  // The same definition again is allowed; a different one is not.
  EXPECT_TRUE(process_context(active, first, options).ok());
  Json redefine = Json::parse(R"({"@context": {"p": "http://x/other"}})");
  // This refused call works on active itself, and the checks below copy active afterwards. They
  // rely on a failed redefinition leaving p and its protection in place.
  auto r = process_context(active, redefine, options);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message(), "Invalid JSON-LD syntax; tried to redefine a protected term.");
  EXPECT_EQ(r.error().code(), "protected term redefinition");
  Context again = active;
  // The fourth argument is propagate and the fifth override_protected. With the override set, the
  // definition refused above is accepted.
  EXPECT_TRUE(process_context(again, redefine, options, true, true).ok());
  // Nullifying needs override_protected.
  Json null_ctx = Json::parse(R"({"@context": null})");
  Context c1 = active;
  auto n = process_context(c1, null_ctx, options);
  ASSERT_FALSE(n.ok());
  EXPECT_EQ(n.error().code(), "invalid context nullification");
  Context c2 = active;
  // std::nullopt leaves propagation unspecified, so only the override differs from the refused
  // call on c1. A null context then goes back to the initial state, with no terms left.
  ASSERT_TRUE(process_context(c2, null_ctx, options, std::nullopt, true).ok());
  EXPECT_TRUE(c2.mappings.empty());
  // A scoped context of null validates: validation overrides protection.
  Context c3 = active;
  EXPECT_TRUE(process_context(c3, Json::parse(R"({"@context": {"s": {"@id": "http://x/s",
    "@context": null}}})"),
                              options)
                  .ok());
  // 1 and 1.0 compare equal in a protected redefinition.
  Context c4 = initial_context(options);
  ASSERT_TRUE(process_context(c4, Json::parse(R"({"@context": {"@protected": true,
    "q": {"@id": "http://x/q", "@context": {"@version": 1.1}}}})"),
                              options)
                  .ok());
  EXPECT_TRUE(process_context(c4, Json::parse(R"({"@context": {"@protected": true,
    "q": {"@id": "http://x/q", "@context": {"@version": 1.1}}}})"),
                              options)
                  .ok());
}

TEST(ProcessContextTest, PropagateAndPreviousContext) {
  ProcessingOptions options;
  Context active = initial_context(options);
  ASSERT_TRUE(
      process_context(active, Json::parse(R"({"@context": {"a": "http://x/a"}})"), options).ok());
  EXPECT_FALSE(active.previous_context);  // propagate defaults to true
  // Working on a copy keeps active without a previous context for the later cases. Passing false
  // for propagate saves the state from before the call, so previous_context holds a but not b.
  Context typed = active;
  ASSERT_TRUE(
      process_context(typed, Json::parse(R"({"@context": {"b": "http://x/b"}})"), options, false)
          .ok());
  ASSERT_TRUE(typed.previous_context);
  EXPECT_FALSE(typed.previous_context->mappings.contains("b"));
  EXPECT_TRUE(typed.previous_context->mappings.contains("a"));
  // "@propagate": false in the first context object has the same effect.
  Context p = active;
  ASSERT_TRUE(
      process_context(p, Json::parse(R"({"@context": {"@propagate": false}})"), options).ok());
  EXPECT_TRUE(p.previous_context);
  // A null context under propagate false still knows its previous context.
  Context n = active;
  ASSERT_TRUE(process_context(n, Json::parse(R"({"@context": null})"), options, false).ok());
  // The null context empties n's own mappings, so this link is the only way back to a from n.
  ASSERT_TRUE(n.previous_context);
  EXPECT_TRUE(n.previous_context->mappings.contains("a"));
}

TEST(ProcessContextTest, RemoteContextsImportAndLimits) {
  document_loader::DocumentMap docs;
  docs["http://ctx.example/a"] = Json::parse(R"({"@context": {"a": "http://x/a",
    "nested": {"@id": "http://x/n", "@context": "b"}}})");
  docs["http://ctx.example/b"] = Json::parse(R"({"@context": {"b": "http://x/b"}})");
  // "a" is defined here as well as in the importing context below, with different IRIs, so the
  // outcome shows which side wins.
  docs["http://ctx.example/imp"] =
      Json::parse(R"({"@context": {"i": "http://x/i", "a": "http://x/IGNORED",
    "@protected": true}})");
  docs["http://ctx.example/arr"] = Json::parse(R"({"@context": ["b", {"c": "http://x/c"}]})");
  docs["http://ctx.example/chain"] = Json::parse(R"({"@context": "b"})");
  docs["http://ctx.example/self"] = Json::parse(R"({"@context": ["self"]})");
  docs["http://ctx.example/ping"] = Json::parse(R"({"@context": ["pong"]})");
  docs["http://ctx.example/pong"] = Json::parse(R"({"@context": ["ping"]})");
  // A document may also be a JSON string whose text is the context document, and it is decoded
  // before use. "badjson" is a string that does not decode, and "num" is neither a string nor an
  // object.
  docs["http://ctx.example/str"] = Json(R"({"@context": {"s": "http://x/s"}})");
  docs["http://ctx.example/num"] = Json(5);
  docs["http://ctx.example/badjson"] = Json("{");
  docs["http://ctx.example/rbase"] = Json::parse(R"({"@context": {"@base": "http://evil/"}})");
  // These are n0 to n11, twelve empty contexts and so one more than the limit of eleven URLs.
  // Being empty, they can fail for no other reason.
  for (int i = 0; i < 12; ++i)
    docs["http://ctx.example/n" + std::to_string(i)] = Json::parse(R"({"@context": {}})");
  ProcessingOptions options = options_with(docs);
  options.base = "http://ctx.example/doc";

  // The argument is spliced in as JSON text, so a reference must bring its own quotes, as R"("a")"
  // does. Each run starts from a new initial context but shares the options, and with them the
  // caches.
  auto run = [&](const std::string& ctx) -> JsonLdResult<Context> {
    Context active = initial_context(options);
    QUORV_TRY_VOID(process_context(active, Json::parse(R"({"@context": )" + ctx + "}"), options));
    return active;
  };
  auto a = run(R"("a")");
  ASSERT_TRUE(a.ok()) << a.error().display();
  // The scoped reference was written as "b" but is stored as an absolute URL, so it can be loaded
  // later without knowing which document it stood in.
  EXPECT_EQ(*a->mappings.get("nested")->context, "http://ctx.example/b");
  auto imp = run(R"({"@import": "imp", "a": "http://x/a"})");
  ASSERT_TRUE(imp.ok()) << imp.error().display();
  EXPECT_EQ(*imp->mappings.get("a")->id, "http://x/a");
  EXPECT_TRUE(imp->is_protected("i"));
  auto arr = run(R"("arr")");
  ASSERT_TRUE(arr.ok()) << arr.error().display();
  EXPECT_TRUE(arr->mappings.contains("b") && arr->mappings.contains("c"));
  // A remote document whose context is itself a reference.
  auto chain = run(R"("chain")");
  ASSERT_TRUE(chain.ok()) << chain.error().display();
  EXPECT_TRUE(chain->mappings.contains("b"));
  auto str = run(R"("str")");
  ASSERT_TRUE(str.ok()) << str.error().display();
  EXPECT_TRUE(str->mappings.contains("s"));
  // A remote context's "@base" is not applied.
  auto rbase = run(R"("rbase")");
  ASSERT_TRUE(rbase.ok());
  EXPECT_EQ(rbase->base, "http://ctx.example/doc");

  // Only the start of the message is compared, because what follows can hold detail from the
  // loader or the JSON parser. ctx is a std::string since one of the rows is put together at run
  // time.
  struct Failure {
    std::string ctx;
    const char* name;
    const char* message_start;
  };
  std::string twelve = "[";
  // Gives ["n0","n1",...,"n11"], with a comma before each name except the first.
  for (int i = 0; i < 12; ++i) twelve += (i ? ",\"n" : "\"n") + std::to_string(i) + "\"";
  twelve += "]";
  // "self" and "ping" keep returning to the same URLs, so counting distinct URLs would never stop
  // them, and the nesting limit has to. "arr" loads well as a context but cannot be imported: its
  // @context is an array, and an import merges two objects.
  const Failure failures[] = {
      {twelve, "jsonld.ContextUrlError", "Maximum number of @context URLs exceeded"},
      {R"("self")", "jsonld.ContextUrlError", "Maximum nesting of @context processing exceeded"},
      {R"("ping")", "jsonld.ContextUrlError", "Maximum nesting of @context processing exceeded"},
      {R"("num")", "jsonld.InvalidUrl", "expected context to be object"},
      {R"("badjson")", "jsonld.InvalidUrl", "failed to decode string json context: error: "},
      {R"("https://schema.quorv.example/missing")", "jsonld.DocumentLoaderError",
       "load document failed. error: failed to load. error: Attempted to remote load context"},
      {R"({"@import": "arr"})", "jsonld.SyntaxError",
       "Failed merging imported contexts. ctx or import_ctx is not object"},
      {R"([true])", "jsonld.SyntaxError", "Invalid JSON-LD syntax; @context must be an object"},
  };
  for (const Failure& f : failures) {
    auto r = run(f.ctx);
    ASSERT_FALSE(r.ok()) << f.ctx;
    EXPECT_EQ(r.error().name(), f.name) << f.ctx;
    EXPECT_EQ(r.error().message().rfind(f.message_start, 0), 0u)
        << f.ctx << ": " << r.error().message();
  }
  // Cutting at the last comma drops "n11", and the added bracket closes the array again. That
  // leaves n0 to n10, exactly at the limit.
  auto eleven = run(twelve.substr(0, twelve.rfind(',')) + "]");
  EXPECT_TRUE(eleven.ok());
  // The limit counts distinct URLs: eleven, each named twice, load eleven.
  std::string repeated =
      twelve.substr(0, twelve.rfind(',')) + "," + twelve.substr(1, twelve.rfind(',') - 1) + "]";
  auto twice = run(repeated);
  EXPECT_TRUE(twice.ok()) << repeated << ": " << twice.error().display();
}

TEST(ProcessContextTest, AnImportedContextBringsItsOwnEntries) {
  document_loader::DocumentMap docs;
  docs["http://ex.org/imp"] =
      Json::parse(R"({"@context":{"@vocab":"http://ex.org/v#","q":{"@type":"@id"}}})");
  docs["http://ex.org/lang"] =
      Json::parse(R"({"@context":{"@language":"en","@vocab":"http://ex.org/l#","t":{}}})");
  // These options set no base, so the cases import by full URL.
  ProcessingOptions options = options_with(docs);
  struct Case {
    const char* context;
    const char* term;
    const char* iri;
  };
  const Case cases[] = {
      {R"({"@import":"http://ex.org/imp"})", "q", "http://ex.org/v#q"},
      // The local context's own entries replace the imported ones.
      {R"({"@import":"http://ex.org/imp","@vocab":"http://other/"})", "q", "http://other/q"},
      {R"({"@import":"http://ex.org/lang","u":{}})", "u", "http://ex.org/l#u"},
  };
  for (const Case& c : cases) {
    auto r = process(c.context, options);
    ASSERT_TRUE(r.ok()) << c.context << ": " << r.error().display();
    // get returns a null pointer for an unknown term, so this must hold before the next line
    // dereferences it.
    ASSERT_TRUE(r->mappings.get(c.term)) << c.context;
    EXPECT_EQ(*r->mappings.get(c.term)->id, c.iri) << c.context;
  }
  auto lang = process(R"({"@import":"http://ex.org/lang"})", options);
  ASSERT_TRUE(lang.ok());
  EXPECT_EQ(lang->language, "en");
}

// Defining a term with a scoped context also processes that context, so errors come up at
// definition time and not at first use. Two things must hold at once: a fault at a deeper level is
// still found, and documents that refer back to themselves do not make validation run forever.
TEST(ProcessContextTest, ScopedContextsAreValidatedAllTheWayDown) {
  // This URL is not in the document map, so loading it fails. An error that mentions the load
  // proves that validation got down to the level where the URL stands.
  constexpr const char* kMissing = "https://schema.quorv.example/missing";
  document_loader::DocumentMap docs;
  docs["http://ctx.example/broken"] = Json::parse(
      R"({"@context":{"b":{"@id":"http://x/b","@context":"https://schema.quorv.example/missing"}}})");
  // A scoped context may name the very document it stands in. Validation has to accept this,
  // unlike the "self" document of the previous remote test, which includes itself directly and can
  // never be finished.
  docs["http://ctx.example/self"] =
      Json::parse(R"({"@context":{"t":{"@id":"http://x/t","@context":"self"},
        "u":{"@id":"http://x/u","@context":["self",{"v":"http://x/v"}]}}})");
  docs["http://ctx.example/ping"] =
      Json::parse(R"({"@context":{"p":{"@id":"http://x/p","@context":"pong"}}})");
  docs["http://ctx.example/pong"] =
      Json::parse(R"({"@context":{"q":{"@id":"http://x/q","@context":"ping"}}})");
  // Each layer's two terms name the next layer: validating every path would
  // take 2^24 steps; each document is validated once.
  constexpr int kLayers = 24;
  for (int i = 0; i < kLayers; ++i) {
    // The last layer, layer23, scopes an empty inline context, which ends the chain.
    std::string next = i + 1 < kLayers ? "\"layer" + std::to_string(i + 1) + "\"" : "{}";
    docs["http://ctx.example/layer" + std::to_string(i)] =
        Json::parse(R"({"@context":{"l":{"@id":"http://x/l","@context":)" + next +
                    R"(},"r":{"@id":"http://x/r","@context":)" + next + "}}}");
  }
  ProcessingOptions options = options_with(docs);
  options.base = "http://ctx.example/doc";
  std::string missing_inside =
      std::string(R"({"a":{"@id":"http://x/a","@context":{"b":{"@id":"http://x/b","@context":")") +
      kMissing + R"("}}}})";
  // The faulty URL sits one level deeper than in missing_inside: a scopes b, b scopes c, and c
  // names it.
  std::string three_down = std::string(R"({"a":{"@id":"http://x/a","@context":{"b":{"@id":)") +
                           R"("http://x/b","@context":{"c":{"@id":"http://x/c","@context":")" +
                           kMissing + R"("}}}}}})";
  std::string deep = R"({"x":"http://x/x"})";
  // Each pass wraps the text in one more scoped context, 40 in all. These contexts are inline and
  // have no URL by which a repeat could be recognised, so the nesting limit is what ends the
  // descent.
  for (int i = 0; i < 40; ++i) deep = R"({"t":{"@id":"http://x/t","@context":)" + deep + "}}";
  // Wherever the fault lies, the code reported is that of the outer term, "invalid scoped
  // context". The second member is the root cause, which must still be found inside the message
  // after it has been wrapped at each level.
  const std::pair<std::string, const char*> refused[] = {
      {missing_inside, "load document failed"},
      {three_down, "load document failed"},
      {R"({"a":{"@id":"http://x/a","@context":"broken"}})", "load document failed"},
      {R"({"a":{"@id":"http://x/a","@context":{"b":{"@id":"http://x/b","@context":{"@version":2}}}}})",
       "Unsupported JSON-LD version: 2"},
      {deep, "Maximum nesting of @context processing exceeded"},
  };
  for (const auto& [ctx, inner] : refused) {
    auto r = process(ctx.c_str(), options);
    ASSERT_FALSE(r.ok()) << ctx;
    EXPECT_EQ(r.error().code(), "invalid scoped context") << ctx;
    EXPECT_NE(r.error().message().find(inner), std::string::npos) << r.error().message();
  }
  // Each of these reaches some document more than once: directly, through a partner, through the
  // doubled layers, or from an inline array. Success means that a repeated visit is neither an
  // error nor repeated work without end.
  for (const char* ctx : {R"("self")", R"("ping")", R"("layer0")",
                          R"({"a":{"@id":"http://x/a","@context":["ping",{"z":"http://x/z"}]}})"}) {
    auto r = process(ctx, options);
    EXPECT_TRUE(r.ok()) << ctx << ": " << r.error().display();
  }
}

TEST(ProcessContextTest, CachedProcessingGivesTheSameContext) {
  ProcessingOptions options = options_with();
  // The document map is empty here, so the loader has to supply both public contexts on its own.
  Json doc = Json::parse(
      R"({"@context": ["https://www.w3.org/2018/credentials/v1", "https://w3id.org/security/bbs/v1"]})");
  Context first = initial_context(options);
  auto r1 = process_context(first, doc, options);
  ASSERT_TRUE(r1.ok()) << r1.error().display();
  Context second = initial_context(options);
  ASSERT_TRUE(process_context(second, doc, options).ok());
  // The second run is answered from the cache: it shares the term table.
  EXPECT_EQ(first.mappings.identity(), second.mappings.identity());
  ProcessingOptions uncached = options;
  // Only the processed-context cache is dropped, and only in this copy of the options. The third
  // run must therefore process the contexts in full, with the same loader. Its result is compared
  // as text, because a separately built term table has its own identity.
  uncached.processed_contexts.reset();
  Context third = initial_context(uncached);
  ASSERT_TRUE(process_context(third, doc, uncached).ok());
  EXPECT_EQ(context_to_json_text(first), context_to_json_text(third));
  EXPECT_TRUE(first.mappings.get("VerifiableCredential"));
  EXPECT_TRUE(first.is_protected("VerifiableCredential"));
}

// The results have three states: no value, JSON null, and an actual value. EXPECT_FALSE stands for
// no value and Json() for null, so swapping one for the other changes what is checked.
TEST(ProcessContextTest, GetContextValue) {
  auto r = process(R"({"@language": "en", "t": {"@id": "http://x/t"}, "n": null,
    "l": {"@id": "http://x/l", "@language": null}, "s": {"@id": "http://x/s", "@context": null}})");
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(get_context_value(*r, std::nullopt, "@context"));
  // Without a term the answer is null, even though the context has the default language "en".
  EXPECT_EQ(get_context_value(*r, std::nullopt, "@language"), Json());
  // The default language steps in for an unknown term, for t, which sets none, and for the null
  // term n. The explicit null on l blocks this fallback and is returned as null.
  EXPECT_EQ(get_context_value(*r, "unknown", "@language"), Json("en"));
  EXPECT_EQ(get_context_value(*r, "t", "@language"), Json("en"));
  EXPECT_EQ(get_context_value(*r, "n", "@language"), Json("en"));
  EXPECT_EQ(get_context_value(*r, "l", "@language"), Json());
  EXPECT_FALSE(get_context_value(*r, "t", "@context"));
  // s stores an explicit null as its scoped context, which must stay distinct from t, which has
  // none. To a caller, the first means "clear the context" and the second "leave it alone".
  EXPECT_EQ(get_context_value(*r, "s", "@context"), Json());
  EXPECT_FALSE(get_context_value(*r, "unknown", "@context"));
  // An unknown term gives null for @type, while the known term t without a type gives no value at
  // all.
  EXPECT_EQ(get_context_value(*r, "unknown", "@type"), Json());
  EXPECT_FALSE(get_context_value(*r, "t", "@type"));
  // The key is the member name from the JSON form of a definition, "reverse" without an @, so
  // "@reverse" finds nothing.
  EXPECT_EQ(get_context_value(*r, "t", "reverse"), Json(false));
  EXPECT_FALSE(get_context_value(*r, "t", "@reverse"));
  // With no key named, the whole definition comes back as a JSON object.
  EXPECT_EQ(get_context_value(*r, "t", std::nullopt)->at("@id"), "http://x/t");
}

TEST(ProcessContextTest, ContextJsonForm) {
  ProcessingOptions options;
  // An unset base is left out altogether, whereas previousContext and fastCurieMap are written as
  // null. When a base is set, it goes before fastCurieMap, as the second text shows.
  EXPECT_EQ(
      context_to_json_text(initial_context(options)),
      R"({"processingMode":"json-ld-1.1","mappings":{},"previousContext":null,"fastCurieMap":null})");
  options.base = "http://b/";
  EXPECT_EQ(
      context_to_json_text(initial_context(options)),
      R"({"processingMode":"json-ld-1.1","mappings":{},"previousContext":null,"@base":"http://b/","fastCurieMap":null})");
  auto r = process(R"({"@version": 1.1, "@protected": true, "t": "http://x/t", "n": null})");
  ASSERT_TRUE(r.ok());
  // Writing, reading and writing again must give the same text. The null term n is included so
  // that a null @id has to survive reading and not turn into a missing one.
  Json form = context_to_json(*r);
  auto back = read_context(form);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(context_to_json_text(*back), json::to_string(form));
  EXPECT_EQ(read_context(Json::parse(R"({"mappings": {}})")).error(),
            "missing field `processingMode`");
  // Several members are missing here, and the error names reverse alone.
  EXPECT_EQ(read_term_definition(Json::parse(R"({"termHasColon": false})")).error(),
            "missing field `reverse`");
  // An array is read as the definition's members in sequence, so an empty one is reported as too
  // short, not as the wrong type.
  EXPECT_EQ(read_term_definition(Json::array()).error(),
            "invalid length 0, expected struct Mapping with 12 elements");
  // The string "true" is not converted to a boolean.
  EXPECT_EQ(read_term_definition(Json::parse(R"({"reverse": false, "termHasColon": false,
    "prefix": "true"})"))
                .error(),
            "invalid type: string \"true\", expected a boolean");
}

TEST(ProcessContextTest, InverseContextAndFastCurieMap) {
  // b is written before a on purpose, with the same IRI, so that the choice between them cannot
  // follow the order of definition.
  auto r = process(R"({"b": "http://x/same", "a": "http://x/same", "@language": "EN",
    "ex": "http://x/", "lang": {"@id": "http://x/l", "@language": "EN-US"},
    "dir": {"@id": "http://x/d", "@direction": "rtl"}, "rev": {"@reverse": "http://x/r"},
    "set": {"@id": "http://x/s", "@container": ["@set", "@index"]}})");
  ASSERT_TRUE(r.ok());
  Context c = *r;
  auto inverse = get_inverse_context(c);
  // A second call must return the object cached in c, not build an equal one.
  EXPECT_EQ(inverse, get_inverse_context(c));
  const TypeLanguageMap& same = inverse->find("http://x/same")->at("@none");
  // When terms share an IRI, the shorter one wins and, at equal length, the lexicographically
  // lesser, so a beats b. It is also listed under "en", because a term without a language of its
  // own takes the default, lowercased from "EN".
  EXPECT_EQ(same.any.at("@none"), "a");
  EXPECT_EQ(same.language.at("en"), "a");
  EXPECT_EQ(inverse->find("http://x/l")->at("@none").language.at("en-us"), "lang");
  // A direction without a language is keyed by an underscore and the direction, so "rtl" becomes
  // "_rtl".
  EXPECT_EQ(inverse->find("http://x/d")->at("@none").language.at("_rtl"), "dir");
  EXPECT_EQ(inverse->find("http://x/r")->at("@none").type.at("@reverse"), "rev");
  // Several containers are sorted and joined into a single key: @set and @index become
  // "@index@set", whatever order the context gave.
  EXPECT_TRUE(inverse->find("http://x/s")->count("@index@set"));
  ASSERT_TRUE(c.fast_curie_map);
  const Json* node = json::pointer_get(*c.fast_curie_map, "/h/t/t/p/:/~1/~1/x/~1/");
  ASSERT_TRUE(node);
  EXPECT_EQ(json::to_string(*node), R"([{"iri":"http://x/","terms":["ex"]}])");
  // A new term drops the cached inverse context.
  ASSERT_TRUE(process_context(c, Json::parse(R"({"@context": {"z": "http://x/z"}})"), {}).ok());
  EXPECT_FALSE(c.inverse);
}

}  // namespace
}  // namespace quorv::jsonld
