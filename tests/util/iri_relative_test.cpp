#include <gtest/gtest.h>

#include "util/iri.hpp"
#include "util/iri_relative.hpp"

namespace quorv::iri {
namespace {

TEST(RelativeReference, ResolvesBackToTheTarget) {
  struct Case {
    const char* base;
    const char* target;
    const char* expected;
  };
  const Case cases[] = {
      {"http://a/b/c/d", "http://a/b/c/g", "g"},
      {"http://a/b/c/d", "http://a/b/g", "../g"},
      {"http://a/b/c/d", "http://a/x/y", "../../x/y"},
      {"http://a/b/c/d", "http://a/b/c/", "./"},
      {"http://a/b/c/d", "http://a/b/c/d", "d"},
      {"http://a/b/c/d", "http://a/b/c/d#f", "#f"},
      {"http://a/b/c/d?q", "http://a/b/c/d?r", "?r"},
      {"http://a/b/c/d?q", "http://a/b/c/d", "d"},
      {"http://a/b/c/d", "http://a/b/c/g:h", "./g:h"},
      {"http://a/b/c/d", "http://a/b/c/_:x", "./_:x"},
      {"http://a/b/c/d", "http://a/b/c/@type", "./@type"},
      {"http://a/b/c/d", "http://a/b/c/@ignoreMe/x", "./@ignoreMe/x"},
      {"http://a/b/c/d", "http://a/b/@", "../@"},
      // The base's dot segments are resolved first.
      {"http://a/b/./c/../d", "http://a/b/e", "e"},
      {"http://a/b/c/..", "http://a/b/x", "../x"},
      {"http://a/b/c/.", "http://a/b/c/x", "x"},
      {"http://a/b/c/d", "http://a/b/c//x", ".//x"},
      {"http://a", "http://a/x", "x"},
      {"http://a/", "http://a/", "./"},
      {"http://a/b/c/d", "http://a/b/c/d#", "#"},
      {"http://a/b/c/d", "http://a/b/c/d?q", "?q"},
      {"http://a/b/c/d", "http://a/", "../../"},
      // A target below the base's last segment keeps that segment.
      {"http://a/b", "http://a/b/c", "b/c"},
      // No relative reference resolves to an empty path under a base path.
      {"http://a/b/c", "http://a", "http://a"},
      {"http://a/b/c", "http://a?q", "http://a?q"},
      // Another authority or scheme, or no hierarchical base: unchanged.
      {"http://a/b", "http://z/b", "http://z/b"},
      {"http://a/b", "https://a/b", "https://a/b"},
      {"urn:vantrel:input", "urn:uuid:1234", "urn:uuid:1234"},
      {"urn:a:b", "urn:a:c", "urn:a:c"},
  };
  for (const Case& c : cases) {
    std::string r = relative_reference(c.base, c.target);
    EXPECT_EQ(r, c.expected) << c.base << " " << c.target;
    EXPECT_EQ(resolve(c.base, r), c.target) << c.base << " " << c.target;
  }
}

}  // namespace
}  // namespace quorv::iri
