/*
 * Checks the table of embedded documents: which URLs it holds, that each call gives a map of its
 * own, and that the contents agree with reference copies on disk. The comparison goes through a
 * recursive helper that also notices member order and number kinds and names the first place that
 * differs. Reference files are optional test data, so the tests that use them compare only where
 * they are present, while the checks on the table itself always run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document_loader/document_loader.hpp"
#include "test_data.hpp"

namespace dl = quorv::document_loader;
using quorv::json::Json;

namespace {

const std::string kSchemaPrefix(dl::kMakerSchemaPrefix);

// The pointer of the first place where the two differ, member order and
// number kinds included; "" when they are the same.
std::string first_difference(const Json& a, const Json& b, const std::string& at = "") {
  // Kinds are compared before values, so the integer 1 and the floating-point 1.0 differ here
  // whatever == says of them. A difference at the root is reported as "/", because an empty result
  // means that there is none.
  if (a.type() != b.type()) return at.empty() ? "/" : at;
  if (a.is_object()) {
    // Equal sizes are also what lets the loop below advance both iterators while testing only one
    // against its end.
    if (a.size() != b.size()) return at + " (member count)";
    auto ia = a.begin();
    auto ib = b.begin();
    for (; ia != a.end(); ++ia, ++ib) {
      // The members are walked in step, so the same names in another order count as a difference,
      // as {"a":1,"b":2} against {"b":2,"a":1} gives "/a (member order)".
      if (ia.key() != ib.key()) return at + "/" + ia.key() + " (member order)";
      auto d = first_difference(ia.value(), ib.value(), at + "/" + ia.key());
      if (!d.empty()) return d;
    }
    return "";
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return at + " (length)";
    for (std::size_t i = 0; i < a.size(); ++i) {
      auto d = first_difference(a[i], b[i], at + "/" + std::to_string(i));
      if (!d.empty()) return d;
    }
    return "";
  }
  return a == b ? "" : (at.empty() ? "/" : at);
}

// Gives nullopt both for a file that cannot be opened and for one that is not valid JSON, so a
// caller cannot tell the two apart.
std::optional<Json> read_reference(const std::string& name) {
  std::filesystem::path path = quorv::test_data::shared() / "contexts" / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  auto value = quorv::json::parse(text.str());
  if (!value) return std::nullopt;
  return std::move(value).value();
}

}  // namespace

TEST(EmbeddedDocuments, TableHoldsTheThirtySixUrls) {
  auto map = dl::load_embedded_documents();
  EXPECT_EQ(map.size(), 36u);
  for (const auto& [url, doc] : map) {
    EXPECT_TRUE(doc.is_object()) << url << " did not read";
    EXPECT_TRUE(doc.contains("@context")) << url;
  }
  // Keys are compared as exact strings. The did/v1 URL is stored with its final slash and
  // schema.org without one, so the opposite spelling of each must be missing.
  for (const char* absent : {"https://www.w3.org/ns/did/v1", "https://schema.org/",
                             "http://schema.org", "https://Schema.org"})
    EXPECT_EQ(map.count(absent), 0u) << absent;
  // These nine and the 27 counted below add up to the 36 entries. Adding a document means changing
  // the total and one of the two groups.
  for (const char* present :
       {"https://www.w3.org/ns/did/v1/", "https://schema.org", "https://w3id.org/security/bbs/v1",
        "https://w3id.org/citizenship/v1", "https://www.w3.org/2018/credentials/v1",
        "https://w3id.org/security/v1", "https://w3id.org/security/v2",
        "https://w3id.org/security/suites/secp256k1-2019/v1",
        "https://w3id.org/security/suites/jws-2020/v1"})
    EXPECT_EQ(map.count(present), 1u) << present;
  std::size_t maker = 0;
  for (const auto& [url, doc] : map) maker += url.rfind(kSchemaPrefix, 0) == 0 ? 1 : 0;
  EXPECT_EQ(maker, 27u);
  EXPECT_EQ(kSchemaPrefix.size(), 29u);
}

// Changes and erases entries in one map, then looks at a second map taken earlier and at a third
// taken afterwards, so a table shared behind the calls would show up either way.
TEST(EmbeddedDocuments, CallsReturnIndependentMaps) {
  auto a = dl::load_embedded_documents();
  auto b = dl::load_embedded_documents();
  a["https://w3id.org/security/v1"] = 5;
  a.erase("https://schema.org");
  EXPECT_TRUE(b.at("https://w3id.org/security/v1").is_object());
  EXPECT_EQ(b.count("https://schema.org"), 1u);
  EXPECT_TRUE(dl::load_embedded_documents().at("https://w3id.org/security/v1").is_object());
}

TEST(EmbeddedDocuments, SchemaOrgKeepsOnlyItsContext) {
  auto map = dl::load_embedded_documents();
  const Json& doc = map.at("https://schema.org");
  Json expected = Json::parse(R"({"rdf":"http://www.w3.org/1999/02/22-rdf-syntax-ns#",
    "rdfs":"http://www.w3.org/2000/01/rdf-schema#","schema":"https://schema.org/",
    "xsd":"http://www.w3.org/2001/XMLSchema#"})");
  EXPECT_EQ(first_difference(doc.at("@context"), expected), "");
  EXPECT_EQ(doc.at("@graph"), Json::array());
  // A missing or unreadable reference skips only this extra comparison; the literal above has
  // already been checked.
  if (auto ref = read_reference("schema-org.jsonld")) {
    EXPECT_EQ(first_difference(doc.at("@context"), ref->at("@context")), "");
  }
}

TEST(EmbeddedDocuments, SecurityV2ImportsV1) {
  auto map = dl::load_embedded_documents();
  const Json& ctx = map.at("https://w3id.org/security/v2").at("@context");
  ASSERT_TRUE(ctx.is_array());
  ASSERT_EQ(ctx.size(), 3u);
  // The second element is a URL string and not an object: the import is stored as a reference and
  // is not expanded in place.
  EXPECT_EQ(ctx[1], "https://w3id.org/security/v1");
  EXPECT_EQ(ctx[2].size(), 52u);
}

TEST(EmbeddedDocuments, PublishedContextsEqualTheReferenceCopies) {
  const std::pair<const char*, const char*> rows[] = {
      {"https://w3id.org/security/bbs/v1", "security-bbs-v1.jsonld"},
      {"https://w3id.org/citizenship/v1", "citizenship-v1.jsonld"},
      {"https://www.w3.org/2018/credentials/v1", "credentials-v1.jsonld"},
      {"https://www.w3.org/ns/did/v1/", "did-v1.jsonld"},
      {"https://w3id.org/security/v1", "security-v1.jsonld"},
      {"https://w3id.org/security/v2", "security-v2.jsonld"},
      {"https://w3id.org/security/suites/secp256k1-2019/v1", "secp256k1-2019-v1.jsonld"},
      {"https://w3id.org/security/suites/jws-2020/v1", "jws-2020-v1.jsonld"},
  };
  const std::filesystem::path contexts = quorv::test_data::shared() / "contexts";
  // Without the directory the whole test is skipped. Once it exists, each listed file must be
  // there and parse, or the test fails.
  if (!std::filesystem::exists(contexts)) GTEST_SKIP() << quorv::test_data::not_found(contexts);
  auto map = dl::load_embedded_documents();
  for (const auto& [url, file] : rows) {
    auto ref = read_reference(file);
    ASSERT_TRUE(ref) << file;
    EXPECT_EQ(first_difference(map.at(url), *ref), "") << url;
  }
}

// Different URLs may carry the same value. The last line guards against the opposite slip, where
// identity.json would be given the text of its second version.
TEST(EmbeddedDocuments, SharedMakerTextsGiveEqualValues) {
  auto map = dl::load_embedded_documents();
  EXPECT_EQ(map.at(kSchemaPrefix + "identityV2.json"), map.at(kSchemaPrefix + "identityV3.json"));
  EXPECT_EQ(map.at(kSchemaPrefix + "corvennaAccount.json"), map.at(kSchemaPrefix + "invoice.json"));
  EXPECT_NE(map.at(kSchemaPrefix + "identity.json"), map.at(kSchemaPrefix + "identityV2.json"));
}
