/*
 * Checks the DID URL parser from three sides: a table of accepted inputs with the parts they split
 * into, a list of inputs that must give no result, and a seeded random run that checks properties
 * of whatever is accepted. The parser returns something that is empty on rejection, so each test
 * looks at that before it reads a part. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <random>

#include "did_resolver/did_url.hpp"

using quorv::did_resolver::DidUrl;
using quorv::did_resolver::parse_did_url;

namespace {

// A null path, query or fragment expects nullopt, which is not the same as an empty string:
// "did:example:123#" must give the fragment "", while "did:example:123" must give none.
struct Case {
  const char* input;
  const char* id;
  const char* path = nullptr;
  const char* query = nullptr;
  const char* fragment = nullptr;
  std::map<std::string, std::string> params = {};
};

}  // namespace

TEST(DidUrl, AcceptsAndSplits) {
  const Case cases[] = {
      {"did:example:123", "123"},
      {"did:ex:a:b:c", "a:b:c"},
      {"did:ex::a", ":a"},
      {"did:example:a%2Fb", "a%2Fb"},
      {"did:example:123;no-cache=true", "123", nullptr, nullptr, nullptr, {{"no-cache", "true"}}},
      {"did:example:123;a=", "123", nullptr, nullptr, nullptr, {{"a", ""}}},
      {"did:example:123;a=1;a=2", "123", nullptr, nullptr, nullptr, {{"a", "2"}}},
      {"did:example:123/a/", "123", "/a/"},
      {"did:example:123/p?q#f", "123", "/p", "q", "f"},
      {"did:example:123?x=1&y", "123", nullptr, "x=1&y"},
      {"did:example:123#", "123", nullptr, nullptr, ""},
      {"did:example:123#key-1?x", "123", nullptr, nullptr, "key-1?x"},
      {"did:example:ab;c=d/e?f#g", "ab", "/e", "f", "g", {{"c", "d"}}},
      {"did:example:1/with space;and\xc3\xa9", "1", "/with space;and\xc3\xa9"},
  };
  for (const Case& c : cases) {
    auto r = parse_did_url(c.input);
    ASSERT_TRUE(r) << c.input;
    EXPECT_EQ(r->url, c.input);
    EXPECT_EQ(r->id, c.id) << c.input;
    // The DID is rebuilt from method and id alone, so parameters must not leak into it:
    // "did:example:123;a=1;a=2" still gives "did:example:123".
    EXPECT_EQ(r->did, std::string("did:") + r->method + ":" + c.id);
    auto opt = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
    EXPECT_EQ(r->path, opt(c.path)) << c.input;
    EXPECT_EQ(r->query, opt(c.query)) << c.input;
    EXPECT_EQ(r->fragment, opt(c.fragment)) << c.input;
    // An empty map in the row stands for no map at all; a result that holds an empty map fails
    // here.
    if (c.params.empty()) {
      EXPECT_FALSE(r->params) << c.input;
    } else {
      EXPECT_EQ(r->params, c.params) << c.input;
    }
  }
  auto r = parse_did_url("did:example:123/p?q#f");
  EXPECT_EQ(r->method, "example");
  EXPECT_EQ(r->did, "did:example:123");
}

// Many entries are near misses of accepted forms. "did:example:123/" fails while
// "did:example:123/a/" passes, and a bare "?" fails although a bare "#" is accepted as an empty
// fragment.
TEST(DidUrl, Rejects) {
  for (const char* input : {"did:Example:123",
                            "DID:example:123",
                            "did:",
                            "did:example",
                            "did:example:",
                            "did:example:123/",
                            "did:example:123?",
                            "did:example:123;a",
                            "did:example:123 ",
                            "did:ex:a::",
                            "did:example:a%2",
                            "did:example:a%zz",
                            "did:example:123/?q",
                            "did:example:123?#f",
                            "did:ex-ample:1",
                            "did::1",
                            "",
                            "did",
                            "did:example:1;=v",
                            "did:\xc3\xa9:1"}) {
    EXPECT_FALSE(parse_did_url(input)) << input;
  }
}

// Random byte strings, and mutations of valid DID URLs, never crash the parser.
TEST(DidUrl, RandomInputNeverCrashes) {
  // The fixed seed and the plain use of rng() with % repeat the same inputs on each run, so a
  // failing round can be reproduced.
  std::mt19937 rng(20261216);
  const std::string seeds[] = {"did:example:123;no-cache=true/p?q#f", "did:ex::a%2F:b",
                               "did:a:b;c=d"};
  const std::string alphabet = "did:exampl%2Ff;=/?#:-_. \x00\xff";
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string s;
    // Odd rounds mutate a seed, even rounds build noise. Odd values of i still reach all three
    // seeds: 1, 3 and 5 pick seeds 1, 0 and 2.
    if (i % 2) {
      s = seeds[i % 3];
      int edits = 1 + static_cast<int>(rng() % 4);
      // Erasing can empty the string, and the next round would then take a remainder by zero, so
      // the loop also stops on an empty string.
      for (int e = 0; e < edits && !s.empty(); ++e) {
        std::size_t at = rng() % s.size();
        switch (rng() % 3) {
          case 0:
            s[at] = alphabet[rng() % alphabet.size()];
            break;
          case 1:
            s.erase(at, 1);
            break;
          default:
            s.insert(at, 1, static_cast<char>(rng() % 256));
            break;
        }
      }
    } else {
      std::size_t n = rng() % 40;
      for (std::size_t k = 0; k < n; ++k) s.push_back(static_cast<char>(rng() % 256));
      // Half of the noise strings get the scheme in front, so that some of them get past the first
      // check of the parser.
      if (rng() % 2) s = "did:" + s;
    }
    auto r = parse_did_url(s);
    if (r) {
      ++accepted;
      EXPECT_EQ(r->url, s);
      EXPECT_EQ(r->did.rfind("did:", 0), 0u);
    }
  }
  // Without this check the run would also pass if nothing were accepted and the two property
  // checks never ran.
  EXPECT_GT(accepted, 0);
}
