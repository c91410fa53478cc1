// N-Quads text indexed directly must canonicalize exactly as the text read
// into quads first: same output, same errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rdf/nquads/reader.hpp"
#include "rdf/rdfc/canonicalizer.hpp"
#include "rdf/rdfc/dataset_index.hpp"
#include "test_data.hpp"

namespace quorv::rdf::rdfc {
namespace {

// "error: ..." for a failure, the canonical text otherwise.
std::string through_quads(std::string_view text) {
  auto quads = nquads::parse_nquads(text);
  if (!quads) return "error: " + quads.error().display();
  auto c = Canonicalizer::create(Options{});
  auto out = c->run(*quads);
  return out ? *out : "error: " + out.error().display();
}

// nullopt when the index declines the text.
std::optional<std::string> through_index(std::string_view text) {
  DatasetIndex index;
  auto built = DatasetIndex::build_from_nquads(text, index);
  if (!built) return "error: " + built.error().display();
  if (!*built) return std::nullopt;
  auto c = Canonicalizer::create(Options{});
  auto out = c->run(index);
  return out ? *out : "error: " + out.error().display();
}

TEST(NQuadsIndex, AgreesWithTheReaderOnEveryLineForm) {
  const char* cases[] = {
      "_:b <http://e/p> _:a .\n_:a <http://e/q> \"1\" .\n",
      // Escapes in IRIs and literals, raw tab and DEL in a literal, non-ASCII text.
      "<http://e/\\u0073> <http://e/p> \"a\\tb\\\"c\\\\\" .\n"
      "_:x <http://e/p> \"tab\there\x7f\" .\n"
      "_:x <http://e/\xc3\xa9> \"caf\xc3\xa9\"@fr-CA .\n",
      // Explicit xsd:string equals the plain literal; a repeat is dropped.
      "_:a <http://e/p> \"v\"^^<http://www.w3.org/2001/XMLSchema#string> .\n"
      "_:a <http://e/p> \"v\" .\n_:a <http://e/p> \"v\" .\n",
      // An escaped predicate is hashed by its value.
      "_:a <http://e/\\u0070> _:b .\n_:b <http://e/p> _:a .\n",
      // Graphs, labels ending in dots, blanks around the dot, no blank before it.
      "_:a.b <http://e/p> _:c. <http://e/g> .\n\t_:c <http://e/p> \"x\"^^<http://e/t>.\n"
      "<http://e/s> <http://e/p> _:a.b _:g  .  \n",
      // Errors: the reader's texts, with line and offset.
      "<http://e/s> <http://e/p> <http://e/o> .\n<http://e/s> <http://e/p> .\n",
      "<http://e/s> <http://e/p> \"unterminated .\n",
      "<http://e/s> <http://e/p> <http://e/o> .\r\n",
      "<http://e/s> <http://e/p> \"\xff\" .\n",
      "<http://e/s> <http://e/p> <http://e/o> . trailing\n",
      "<http://e/s><http://e/p> <http://e/o> .\n",
      "_:-a <http://e/p> <http://e/o> .\n",
      // Long IRIs, and bytes that end a run of plain IRI bytes.
      "<http://example.org/a/long/path/x> <http://example.org/ns#p> _:a .\n"
      "_:a <http://example.org/ns#p> <http://example.org/caf\xc3\xa9/more/path> .\n"
      "_:a <http://example.org/ns#p> <http://example.org/\\u0041/more> .\n",
      "_:a <http://example.org/ns#p> <http://example.org/with space/path> .\n",
      "_:a <http://example.org/ns#p> <http://example.org/abc\x01"
      "def/path> .\n",
      "_:a <http://example.org/ns#p> <http://example.org/abc\xc3"
      "def/path> .\n",
      "_:a <http://example.org/ns#p> <http://example.org/abc{def}/path> .\n",
      "_:a <http://example.org/ns#p> <http://example.org/abcdefghijklmnop",
  };
  for (const char* text : cases) {
    auto indexed = through_index(text);
    ASSERT_TRUE(indexed) << text;
    EXPECT_EQ(*indexed, through_quads(text)) << text;
  }
  // Typed rdf:langString without a language writes like a plain literal, so
  // the index leaves such a text to the reader.
  EXPECT_FALSE(through_index(
      "_:a <http://e/p> \"v\"^^<http://www.w3.org/1999/02/22-rdf-syntax-ns#langString> .\n"));
}

// Enough distinct lines to grow the table that drops repeats, each written
// three times.
TEST(NQuadsIndex, DropsRepeatsAmongManyLines) {
  std::string text;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 500; ++i) {
      text += "_:n" + std::to_string(i % 7) + " <http://example.org/ns#p" + std::to_string(i) +
              "> \"" + std::to_string(i * 31 % 97) + "\" .\n";
    }
  }
  auto indexed = through_index(text);
  ASSERT_TRUE(indexed);
  EXPECT_EQ(*indexed, through_quads(text));
  EXPECT_EQ(std::count(indexed->begin(), indexed->end(), '\n'), 500);
}

TEST(NQuadsIndex, AgreesWithTheReaderOnTheSuiteInputs) {
  const std::filesystem::path dir = test_data::suite("rdf-canon/rdfc10");
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << test_data::not_found(dir);
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find("-in.nq") == std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto indexed = through_index(text.str());
    ASSERT_TRUE(indexed) << name;
    EXPECT_EQ(*indexed, through_quads(text.str())) << name;
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace quorv::rdf::rdfc
