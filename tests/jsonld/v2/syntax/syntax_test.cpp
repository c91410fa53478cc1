/*
 * Checks the syntax layer for JSON-LD contexts from the bottom up: single keywords, container
 * sets, compact IRIs and language tags first, then whole contexts. Most context tests send JSON
 * text through tree(), which parses it and converts it to the engine's Value, then hand that Value
 * to context_from_json or extract_context and compare the error text, the error code or the
 * rewritten JSON. Trees that the JSON parser cannot yield, such as objects with a repeated key,
 * are built by hand through members(). The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "json/json.hpp"
#include "jsonld/v2/syntax/context_syntax.hpp"
#include "jsonld/v2/syntax/keyword.hpp"

namespace quorv::jsonld_v2::syntax {
namespace {

// Goes from text to Json to Value. The expectation does not stop the function, so both
// dereferences need text that parses and is not nested too deeply for from_json.
Value tree(std::string_view text) {
  auto json = json::parse(text);
  EXPECT_TRUE(json.ok()) << text;
  return *from_json(*json);
}

TEST(Vocabulary, KeywordsAndKeywordLikeTexts) {
  EXPECT_EQ(keyword_from_str("@context"), Keyword::Context);
  // Each text misses a keyword by one detail: case, an extra letter, the missing "@", nothing at
  // all, a trailing space. The match is on the exact whole text.
  for (const char* not_keyword : {"@CONTEXT", "@contexts", "context", "", "@type "})
    EXPECT_FALSE(keyword_from_str(not_keyword)) << not_keyword;
  EXPECT_TRUE(is_keyword_like("@Unknown"));
  EXPECT_TRUE(is_keyword_like("@a"));
  // Keyword-like means "@" followed by one or more ASCII letters and nothing else. These fail on
  // no letters, a digit, a hyphen and the two UTF-8 bytes of an accented letter.
  for (const char* not_like : {"@", "@type1", "@foo-bar", "@\xc3\xa9"})
    EXPECT_FALSE(is_keyword_like(not_like)) << not_like;
}

TEST(Vocabulary, ContainerCombinations) {
  using K = ContainerKind;
  // An impossible combination yields no container at all, instead of one with the clashing kind
  // left out.
  EXPECT_FALSE(Container::from_kinds({K::List, K::Set}));
  EXPECT_FALSE(Container::from_kinds({K::Id, K::Index}));
  EXPECT_FALSE(Container::from_kinds({K::Language, K::Type}));
  auto type_set = Container::from_kinds({K::Type, K::Set});
  ASSERT_TRUE(type_set);
  EXPECT_EQ(type_set->kinds(), (std::vector<K>{K::Type, K::Set}));
  // Order and repeats do not matter.
  EXPECT_EQ(Container::from_kinds({K::Graph, K::Set, K::Index}),
            Container::from_kinds({K::Index, K::Set, K::Graph, K::Set}));
  // No kinds is a valid, empty container, which differs from the refused combinations above.
  EXPECT_TRUE(Container::from_kinds({})->empty());
  EXPECT_FALSE(Container().contains(K::Set));
}

TEST(Vocabulary, CompactIris) {
  EXPECT_TRUE(is_compact_iri("ex:name"));
  EXPECT_TRUE(is_compact_iri("ex:"));
  EXPECT_TRUE(is_compact_iri("ex:/path"));
  // The split is at the first colon, so later colons stay in the suffix: "a:b:c" gives "a" and
  // "b:c".
  EXPECT_EQ(compact_iri_prefix("a:b:c"), "a");
  EXPECT_EQ(compact_iri_suffix("a:b:c"), "b:c");
  // Refused in turn for an empty prefix, the blank node prefix "_", "//" after the colon, a space,
  // angle brackets and a missing colon.
  for (const char* no : {":name", "_:b0", "ex://path", "ex:a b", "ex:<x>", "name"})
    EXPECT_FALSE(is_compact_iri(no)) << no;
}

TEST(Vocabulary, LanguageTagsKeepTheirTextAndReportMalformedOnes) {
  // A single letter inside a tag opens an extension and needs a subtag after it:
  // "en-a-bbb-x-a-ccc" passes, while "en-a" below does not.
  for (const char* good : {"en", "en-US", "EN", "de-CH-1901", "x-abc", "i-klingon", "english",
                           "zh-Hant-TW", "sr-Latn-RS-u-co-phonebk", "en-a-bbb-x-a-ccc"})
    EXPECT_TRUE(lenient_lang_tag_new(good).well_formed) << good;
  for (const char* bad : {"", "e", "en_US", "fr-", "123", "not a tag", "en-a", "en--US"}) {
    // A malformed tag is flagged, not rejected or repaired, so its text must come back unchanged.
    auto tag = lenient_lang_tag_new(bad);
    EXPECT_FALSE(tag.well_formed) << bad;
    EXPECT_EQ(tag.text, bad);
  }
}

TEST(ContextSyntax, ReaderErrors) {
  // The text says what was read; the code says which entry it was.
  using C = quorv::jsonld::ErrorCode;
  struct Case {
    const char* context;
    const char* error;
    C code;
  };
  // Text and code vary independently. A boolean reads "Unexpected boolean" wherever it stands, but
  // gives InvalidBaseIri under "@base" and InvalidVocabMapping under "@vocab". An error inside a
  // term's own "@context" becomes InvalidScopedContext, although the same "[[]]" at the top gives
  // InvalidLocalContext.
  const Case cases[] = {
      {"[[]]", "Unexpected array", C::InvalidLocalContext},
      {"\"a b\"", "Invalid IRI reference: a b", C::InvalidLocalContext},
      {"true", "Unexpected boolean", C::InvalidLocalContext},
      {"{\"@version\": 1.0}", "Invalid term definition", C::InvalidVersionValue},
      {"{\"@version\": \"1.1\"}", "Unexpected string", C::InvalidVersionValue},
      {"{\"@direction\": \"RTL\"}", "Invalid `@direction`", C::InvalidBaseDirection},
      {"{\"@import\": null}", "Unexpected null", C::InvalidImportValue},
      {"{\"@base\": true}", "Unexpected boolean", C::InvalidBaseIri},
      {"{\"@vocab\": true}", "Unexpected boolean", C::InvalidVocabMapping},
      {"{\"@language\": true}", "Unexpected boolean", C::InvalidDefaultLanguage},
      {"{\"@propagate\": \"no\"}", "Unexpected string", C::InvalidPropagateValue},
      {"{\"@protected\": 1}", "Unexpected number", C::InvalidProtectedValue},
      {"{\"@type\": {}}", "Invalid term definition", C::KeywordRedefinition},
      {"{\"@type\": \"@id\"}", "Unexpected string", C::KeywordRedefinition},
      {"{\"@type\": {\"@container\": \"@list\"}}", "Invalid term definition",
       C::KeywordRedefinition},
      {"{\"@type\": {\"@container\": [\"@set\"]}}", "Unexpected array", C::KeywordRedefinition},
      {"{\"t\": 5}", "Unexpected number", C::InvalidTermDefinition},
      {"{\"t\": {\"@value\": \"x\"}}", "Invalid term definition", C::InvalidTermDefinition},
      {"{\"t\": {\"foo\": 1}}", "Invalid term definition", C::InvalidTermDefinition},
      {"{\"t\": {\"@id\": true}}", "Unexpected boolean", C::InvalidIriMapping},
      {"{\"t\": {\"@type\": [\"urn:a\"]}}", "Unexpected array", C::InvalidTypeMapping},
      {"{\"t\": {\"@index\": true}}", "Unexpected boolean", C::InvalidTermDefinition},
      {"{\"t\": {\"@language\": 1}}", "Unexpected number", C::InvalidLanguageMapping},
      {"{\"t\": {\"@prefix\": 10}}", "Unexpected number", C::InvalidPrefixValue},
      {"{\"t\": {\"@nest\": \"@id\"}}", "Invalid `@nest` value `@id`", C::InvalidNestValue},
      {"{\"t\": {\"@container\": \"@foo\"}}", "Invalid term definition",
       C::InvalidContainerMapping},
      {"{\"t\": {\"@container\": [\"@set\", 1]}}", "Unexpected number", C::InvalidContainerMapping},
      {"{\"t\": {\"@reverse\": null}}", "Unexpected null", C::InvalidIriMapping},
      {"{\"t\": {\"@context\": [[]]}}", "Unexpected array", C::InvalidScopedContext},
      {"{\"@context\": {\"a\": \"b\"}}", "Invalid term definition", C::KeywordRedefinition},
  };
  for (const auto& c : cases) {
    auto r = context_from_json(tree(c.context));
    ASSERT_FALSE(r.ok()) << c.context;
    EXPECT_EQ(r.error().display(), c.error) << c.context;
    // Compared as texts so that a mismatch prints the two code names.
    EXPECT_EQ(quorv::jsonld::error_code_text(r.error().code),
              quorv::jsonld::error_code_text(c.code))
        << c.context;
  }
  // Duplicate keys survive the JSON layer only in the engine's own tree.
  Value dup = Value::object();
  // Both values are valid for a term on their own, so the repeated key is what gets refused.
  dup.members().emplace_back("a", Value::string("x"));
  dup.members().emplace_back("a", Value());
  EXPECT_EQ(context_from_json(dup).error().display(), "Duplicate key");
  EXPECT_EQ(context_from_json(dup).error().code, C::InvalidLocalContext);
}

TEST(ContextSyntax, AcceptedShapes) {
  // Reading checks shape, not meaning: a term may map to text that is no IRI, and "@vocab" may be
  // empty. "@context" as a key is accepted with a string value, though the table above refuses it
  // with an object.
  for (const char* ok :
       {"null", "[]", "[null]", "\"context.jsonld\"", "{\"@vocab\": \"\"}",
        "{\"@type\": {\"@protected\": true, \"@container\": \"@set\"}}", "{\"t\": \"not an iri\"}",
        "{\"t\": {}}", "{\"t\": {\"@nest\": \"meta\"}}", "{\"@context\": \"x\"}"})
    EXPECT_TRUE(context_from_json(tree(ok)).ok()) << ok;
  // A repeated "@base" reaches the tree only when built there: the reader refuses it.
  Value bases = Value::object();
  // Unlike the repeated term "a" in ReaderErrors, a repeated "@base" is no error here.
  bases.members().emplace_back("@base", Value::string("x"));
  bases.members().emplace_back("@base", Value());
  EXPECT_TRUE(context_from_json(bases).ok());
  auto list = context_from_json(tree("[null]"));
  // A list of one entry stays marked as a list and is not reduced to its entry.
  EXPECT_TRUE(list->is_list);
  EXPECT_EQ(list->entries.size(), 1u);
}

TEST(ContextSyntax, ExtractionErrors) {
  EXPECT_EQ(extract_context(tree("[]")).error().display(), "unexpected array");
  EXPECT_EQ(extract_context(tree("{}")).error().display(), "missing `@context` entry");
  // An error within the context itself is wrapped in a prefix, which sets it apart from errors
  // about the document around it.
  EXPECT_EQ(extract_context(tree("{\"@context\": 7}")).error().display(),
            "JSON-LD context syntax error: Unexpected number");
  // Both values are null, a valid context, so the count of entries alone causes the error.
  Value twice = Value::object();
  twice.members().emplace_back("@context", Value());
  twice.members().emplace_back("@context", Value());
  EXPECT_EQ(extract_context(twice).error().display(), "duplicate `@context` entry");
}

TEST(ContextSyntax, WriterNormalisesOrder) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Keywords come before terms, with "@base" ahead of "@vocab" and "@direction" ahead of
  // "@version". Inside a definition the order is "@id", "@container", "@protected". A null term,
  // an empty definition and a null scoped context must stay distinct.
  const Case cases[] = {
      {R"({"b":"x","@vocab":"v","@base":"base/"})", R"({"@base":"base/","@vocab":"v","b":"x"})"},
      {R"({"t":{"@protected":true,"@id":"x","@container":"@set"}})",
       R"({"t":{"@id":"x","@container":"@set","@protected":true}})"},
      {R"({"t":null,"u":{},"v":{"@context":null}})", R"({"t":null,"u":{},"v":{"@context":null}})"},
      {R"({"t":{"@container":[]},"@version":1.1,"@direction":null})",
       R"({"@direction":null,"@version":1.1,"t":{"@container":[]}})"},
  };
  for (const auto& c : cases) {
    auto parsed = context_from_json(tree(c.in));
    ASSERT_TRUE(parsed.ok()) << c.in;
    EXPECT_EQ(json::to_string(to_json(context_to_json(*parsed))), c.out);
  }
}

TEST(SyntaxTree, NumbersKeepTheirText) {
  // The last number is 2^64 - 1, the largest unsigned 64-bit value, and must not turn into a
  // rounded double.
  Value v = tree(R"([5, 5.0, -3, 1e21, 18446744073709551615])");
  EXPECT_EQ(v.items()[0].text(), "5");
  EXPECT_EQ(v.items()[1].text(), "5.0");
  EXPECT_EQ(json::to_string(to_json(v)), "[5,5.0,-3,1e21,18446744073709551615]");
  // A number made from text loses its trailing zero once it goes through Json.
  EXPECT_EQ(json::to_string(to_json(Value::number("10.50"))), "10.5");
  // Too deep a tree is refused instead of recursing without bound.
  json::Json deep = json::Json::array();
  // 300 wraps around an empty array give 301 nested arrays.
  for (int i = 0; i < 300; ++i) deep = json::Json::array({std::move(deep)});
  EXPECT_FALSE(from_json(deep));
}

}  // namespace
}  // namespace quorv::jsonld_v2::syntax
