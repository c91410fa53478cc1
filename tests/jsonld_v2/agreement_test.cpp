// Both engines expand the shared documents to the same JSON-LD.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/context/options.hpp"
#include "jsonld/operations/expand.hpp"
#include "jsonld_v2/expand.hpp"

namespace quorv::jsonld_v2 {
namespace {

namespace fs = std::filesystem;
using json::Json;

// A file that cannot be opened and one that does not parse both give nullopt. The caller decides
// what that means: a skip for optional inputs, a failure for files that must exist.
std::optional<Json> read(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  auto parsed = json::parse(s.str());
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

// The same contexts reach the first engine through its session and the second as an argument. A
// failed ASSERT leaves only this helper, so the calling test goes on to its next document.
void expect_same(const Json& document, const CallerContexts& contexts, const std::string& what) {
  jsonld::Session session(contexts);
  auto first = jsonld::expand(document, Json::object(), session);
  ASSERT_TRUE(first.ok()) << what << ": " << first.error().display();
  auto second = expand_v2(document, Json::object(), contexts);
  ASSERT_TRUE(second.ok()) << what << ": " << second.error().message;
  EXPECT_TRUE(json::strict_equal(*first, *second))
      << what << "\nfirst:  " << json::to_string(*first)
      << "\nsecond: " << json::to_string(*second);
}

const fs::path kShared = QUORV_SHARED_DIR;

TEST(EnginesAgree, BenchInputs) {
  for (const char* name : {"credential.jsonld", "presentation-10.jsonld"}) {
    auto doc = read(kShared / "bench-inputs" / name);
    // The skip ends the test at the first missing input, so documents after it are not compared
    // either.
    if (!doc) GTEST_SKIP() << "bench inputs not found under " << kShared;
    expect_same(*doc, {}, name);
  }
}

TEST(EnginesAgree, SignedBbs2020Documents) {
  const fs::path base = kShared / "testsuites/bbs-2020/upstream/jsonld-signatures-bbs";
  const fs::path contexts_dir = base / "tooling/documentLoader/contexts";
  // Only a missing suite is a reason to skip. Once the directory exists, a missing context file or
  // an unreadable fixture counts as a failure.
  if (!fs::is_directory(contexts_dir)) GTEST_SKIP() << "bbs-2020 suite not found";
  CallerContexts contexts;
  auto add = [&](const char* url, const char* file) {
    auto doc = read(contexts_dir / file);
    ASSERT_TRUE(doc) << file;
    contexts[url] = *doc;
  };
  // Both spellings of the address need an entry, since they are separate keys in the map.
  add("https://schema.org", "schemaOrg.json");
  add("http://schema.org/", "schemaOrg.json");
  add("https://w3id.org/security/v3-unstable", "v3_unstable.json");
  add("https://www.w3.org/2018/credentials/v1", "credential_vocab.json");
  add("https://w3id.org/citizenship/v1", "citizen_vocab.json");
  int compared = 0;
  const fs::path fixtures = base / "__fixtures__/BbsBlsSignature2020";
  for (const char* folder : {"proofs", "derivedProofs"}) {
    for (const auto& file : fs::directory_iterator(fixtures / folder)) {
      auto fixture = read(file.path());
      ASSERT_TRUE(fixture) << file.path();
      for (const char* member : {"unsignedDocument", "signedDocument", "derivedProof"}) {
        auto it = fixture->find(member);
        // Fixtures differ in which of these members they hold; absent ones and those that are not
        // objects are passed over.
        if (it == fixture->end() || !it->is_object()) continue;
        expect_same(*it, contexts, file.path().filename().string() + " " + member);
        ++compared;
      }
    }
  }
  // Without this the test would pass having compared nothing, for example if the member names in
  // the fixtures changed.
  EXPECT_GT(compared, 5);
}

}  // namespace
}  // namespace quorv::jsonld_v2
