// Case folding: ASCII only where a rule says letters compare without case,
// the full Unicode mapping where it asks for it.

#include <gtest/gtest.h>

#include "util/ascii_case.hpp"
#include "util/bcp47.hpp"
#include "util/iri_equality.hpp"
#include "util/unicode_case.hpp"

using namespace quorv;

TEST(Case, AsciiFoldsOnlyLetters) {
  EXPECT_EQ(ascii::to_lower("AZaz@[`{09"), "azaz@[`{09");
  // UTF-8 bytes pass through: "\xc3\x89" (capital E acute) stays as it is.
  EXPECT_EQ(ascii::to_lower("\xc3\x89T\xc3\xa9"), "\xc3\x89t\xc3\xa9");
  EXPECT_TRUE(ascii::equal_nocase("En-GB", "en-gb"));
  EXPECT_FALSE(ascii::equal_nocase("en", "en-"));
  EXPECT_FALSE(ascii::equal_nocase("@", "`"));
}

TEST(Case, UnicodeLowersBeyondAscii) {
  EXPECT_EQ(unicode::to_lower("EN-Latn"), "en-latn");
  EXPECT_EQ(unicode::to_lower("\xc3\x89T\xc3\xa9"), "\xc3\xa9t\xc3\xa9");
}

TEST(Case, LanguageTagsAndIriSchemesIgnoreCase) {
  for (const char* tag : {"X-private", "I-AMI", "en-GB-OED", "de-X-abc"})
    EXPECT_TRUE(bcp47::is_well_formed(tag)) << tag;
  EXPECT_EQ(iri::normal_form("HTTP://Example.com/%7e"), iri::normal_form("http://example.com/~"));
}
