/*
 * Runs the reader and writer against each other on the .nq files of two test suites and on
 * randomly damaged statements. Text that parses is written, read again and compared; text that
 * does not parse must give the one expected error name. The suite files are optional, and their
 * test is skipped when none is found, while the random test needs no data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "rdf/nquads/reader.hpp"
#include "rdf/nquads/writer.hpp"
#include "test_data.hpp"

namespace quorv::rdf::nquads {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file's distinct lines in byte order, as the writer arranges a document.
std::string sorted_distinct_lines(const std::string& text) {
  // The set both sorts and removes repeats. Empty lines are left out, and a last line without a
  // newline is given one, so it can match written output.
  std::set<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    if (nl > start) lines.insert(text.substr(start, nl - start) + "\n");
    start = nl + 1;
  }
  std::string out;
  for (const auto& l : lines) out += l;
  return out;
}

const fs::path kFolders[] = {test_data::suite("rdf-canon/rdfc10"),
                             test_data::suite("json-ld-api/toRdf")};

std::vector<fs::path> suite_files() {
  std::vector<fs::path> files;
  for (const fs::path& dir : kFolders) {
    // A missing folder is passed over, so one suite alone is enough to run the test.
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() == ".nq") files.push_back(e.path());
    }
  }
  // Directory order is unspecified; sorting gives the same order on each run.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(NQuadsSuite, ReaderWriterRoundTrip) {
  auto files = suite_files();
  if (files.empty())
    GTEST_SKIP() << test_data::not_found(kFolders[0]) << ", " << test_data::not_found(kFolders[1]);
  int exact = 0;
  for (const auto& f : files) {
    std::string text = slurp(f);
    auto parsed = parse_nquads(text);
    if (!parsed.ok()) {
      // The reader is deliberately strict (no comments, ASCII labels); such files must fail
      // cleanly, never half-way.
      EXPECT_EQ(parsed.error().name(), "jsonld.InvalidNQuad");
      continue;
    }
    std::string written = serialize_nquads(*parsed);
    // Writing is a fixed point of reading.
    auto again = parse_nquads(written);
    ASSERT_TRUE(again.ok()) << f;
    EXPECT_EQ(serialize_nquads(*again), written) << f;
    // Files that use the writer's own escapes come back byte for byte.
    if (written == sorted_distinct_lines(text)) ++exact;
    // For these files equality is demanded, not just counted, including line order and repeats.
    if (f.filename().string().find("-rdfc10.nq") != std::string::npos) {
      EXPECT_EQ(written, text) << f;
    }
  }
  // Guards against an empty success: if no file parsed, or none ever matched, the loop above could
  // still pass.
  EXPECT_GT(exact, 0);
}

TEST(NQuadsSuite, RandomInputNeverCrashes) {
  // Mutations of valid statements reach every branch of the sub-parsers.
  const std::string seeds[] = {
      "<urn:ex:s> <urn:ex:p> \"a\\u00e9\\U0001F600\\n\"@en-US <urn:ex:g> .\n",
      "_:b0 <urn:ex:p> \"1\"^^<urn:ex:int> _:g.\n",
      "<urn:ex:a\\u0020b> <urn:ex:p> _:a.b .\n",
  };
  const std::string alphabet = "<>_:\"\\@^.-uU0aF \t\r\n#\xc3\xa9\xff\x80";
  // The fixed seed and plain remainders repeat the same inputs on each run, so a failure can be
  // reproduced.
  std::mt19937 rng(12345);
  for (int round = 0; round < 20000; ++round) {
    std::string s = seeds[round % 3];
    int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
      // An emptied string gets position 0, which avoids a remainder by zero and still allows an
      // insert.
      std::size_t pos = s.empty() ? 0 : rng() % s.size();
      char c =
          (rng() % 4 == 0) ? static_cast<char>(rng() & 0xFF) : alphabet[rng() % alphabet.size()];
      switch (rng() % 3) {
        case 0:
          if (!s.empty()) s[pos] = c;
          break;
        case 1:
          s.insert(s.begin() + static_cast<long>(pos), c);
          break;
        default:
          // Removes one to four bytes; erase stops at the end of the string.
          if (!s.empty()) s.erase(pos, 1 + rng() % 4);
          break;
      }
    }
    auto r = parse_nquads(s);
    if (r.ok()) {
      auto again = parse_nquads(serialize_nquads(*r));
      ASSERT_TRUE(again.ok()) << s;
      // The reader drops repeats, so an equal count shows that no two different quads were written
      // as the same line.
      ASSERT_EQ(again->size(), r->size()) << s;
    } else {
      ASSERT_EQ(r.error().name(), "jsonld.InvalidNQuad");
    }
  }
}

}  // namespace
}  // namespace quorv::rdf::nquads
