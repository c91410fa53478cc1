/*
 * Exercises the IRI helpers on three levels: resolving a reference against a base, classifying a
 * string by its form, and expanding a value through an active context. The first tests pass
 * literal strings and need no setup. The expansion tests first build a context with
 * initial_context and process_context, because expand_iri takes its terms, vocabulary and base
 * from there. The fixture repeats that build for each of its tests, so none sees another's terms.
 */
#include <gtest/gtest.h>

#include "jsonld/v1/context/iri.hpp"
#include "jsonld/v1/context/process_context.hpp"
#include "util/iri.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;

TEST(IriTest, Rfc3986ReferenceResolution) {
  // RFC 3986 section 5.4.1 and 5.4.2.
  const std::string base = "http://a/b/c/d;p?q";
  const std::pair<const char*, const char*> cases[] = {
      {"g:h", "g:h"},
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q#s"},
      {"g#s", "http://a/b/c/g#s"},
      {";x", "http://a/b/c/;x"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"./", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../g", "http://a/g"},
      {"../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g/../h", "http://a/b/c/h"},
      {"g;x=1/../y", "http://a/b/c/y"},
  };
  for (const auto& [ref, expected] : cases)
    EXPECT_EQ(resolve_against_base(std::string_view(base), ref), expected) << ref;
}

TEST(IriTest, ResolveAgainstBaseFallbacks) {
  EXPECT_EQ(resolve_against_base(std::nullopt, "a/b"), "a/b");
  // A base's fragment plays no part in resolution.
  EXPECT_EQ(resolve_against_base(std::string_view("http://x/a/b#frag"), "c"), "http://x/a/c");
  // A base without a scheme resolves nothing; one with a scheme resolves as
  // RFC 3986 does, well-formed IRI or not.
  EXPECT_EQ(resolve_against_base(std::string_view("no-scheme/path"), "c"), "c");
  EXPECT_EQ(resolve_against_base(std::string_view("http://a/<>/"), "x"), "http://a/<>/x");
  EXPECT_EQ(resolve_against_base(std::string_view("http://a/%zz/b"), "../y?q"), "http://a/y?q");
  EXPECT_EQ(resolve_against_base(std::string_view("http://[::1/b/c"), "d"), "http://[::1/b/d");
  EXPECT_EQ(resolve_against_base(std::string_view("http://a/{x}/c"), "#f"), "http://a/{x}/c#f");
  EXPECT_EQ(resolve_against_base(std::string_view("http://x/a"), "http://y/z"), "http://y/z");
  // The space keeps this from being a valid relative reference, so it comes back as given, not
  // joined to the base.
  EXPECT_EQ(resolve_against_base(std::string_view("http://x/a"), "a b"), "a b");
}

TEST(IriTest, AbsoluteIriTests) {
  EXPECT_FALSE(is_absolute_iri(""));
  // The bare blank node prefix is accepted, but whitespace after it is not, be it ASCII or U+3000.
  EXPECT_TRUE(is_absolute_iri("_:"));
  EXPECT_TRUE(is_absolute_iri("_:b0"));
  EXPECT_FALSE(is_absolute_iri("_: x"));
  EXPECT_FALSE(is_absolute_iri("_:\u3000x"));
  EXPECT_TRUE(is_absolute_iri("http://example.com/a#b"));
  EXPECT_TRUE(is_absolute_iri("urn:uuid:1234"));
  EXPECT_TRUE(is_absolute_iri("http://例え.jp/é"));
  EXPECT_FALSE(is_absolute_iri("relative/path"));
  EXPECT_FALSE(is_absolute_iri("http://x/<a>"));
  EXPECT_FALSE(is_absolute_iri("http://x/%zz"));
  // A scheme cannot hold a comma, so the strict check refuses this, while the looser form check
  // lets it pass. The looser check still refuses a leading digit and a space.
  EXPECT_FALSE(is_absolute_iri("a,b:c"));
  EXPECT_TRUE(has_absolute_iri_form("a,b:c"));
  EXPECT_FALSE(has_absolute_iri_form("1a:b"));
  EXPECT_FALSE(has_absolute_iri_form("a:b c"));
  EXPECT_TRUE(has_keyword_form("@foo"));
  EXPECT_FALSE(has_keyword_form("@"));
  EXPECT_FALSE(has_keyword_form("@foo1"));
  EXPECT_TRUE(iri::is_valid_iri("http://[::1]:8080/x"));
  EXPECT_FALSE(iri::is_valid_iri("http://[::1::2]/x"));
}

class ExpandIriTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessingOptions options;
    options.base = "http://base.example/dir/doc";
    active_ = initial_context(options);
    Json ctx = Json::parse(R"({"@context": {
      "ex": "http://example.org/",
      "term": "http://example.org/term",
      "nul": null,
      "noprefix": {"@id": "http://example.org/np/"},
      "type": "@type"
    }})");
    auto r = process_context(active_, ctx, options);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-built context.
    ASSERT_TRUE(r.ok()) << r.error().display();
  }
  Context active_;
};

TEST_F(ExpandIriTest, Cases) {
  struct Case {
    const char* value;
    bool doc_rel;
    bool vocab;
    Json expected;
  };
  const Case cases[] = {
      {"@type", false, true, "@type"},
      {"@ignoreMe", false, true, nullptr},
      {"term", false, true, "http://example.org/term"},
      {"term", true, false, "http://base.example/dir/term"},
      {"nul", false, true, nullptr},
      {"nul", true, false, "http://base.example/dir/nul"},
      {"ex:a", false, true, "http://example.org/a"},
      {"ex://a", false, true, "ex://a"},
      {"_:b", false, true, "_:b"},
      {"noprefix:x", false, true, "noprefix:x"},
      {"type", false, false, "@type"},
      {":x", true, false, ":x"},  // not a valid relative reference
      {"../up", true, false, "http://base.example/up"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(expand_iri(active_, Json(c.value), c.doc_rel, c.vocab), c.expected) << c.value;
  // Values that are not strings pass through unchanged, even with both flags on.
  EXPECT_EQ(expand_iri(active_, Json(5), true, true), Json(5));
}

TEST_F(ExpandIriTest, VocabAndEmptyBase) {
  // The operations' own "no base": an empty one.
  ProcessingOptions options;
  options.base = "";
  Json ctx = Json::parse(R"({"@context": {"@vocab": "http://v.example/"}})");
  Context c = initial_context(options);
  ASSERT_TRUE(process_context(c, ctx, options).ok());
  // The vocabulary is simply put in front of the value, so an empty string yields the vocabulary
  // itself.
  EXPECT_EQ(expand_iri(c, Json(""), false, true), "http://v.example/");
  EXPECT_EQ(expand_iri(c, Json("rel"), true, false), "rel");
}

}  // namespace
}  // namespace quorv::jsonld
