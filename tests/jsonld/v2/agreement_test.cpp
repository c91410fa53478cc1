// Both engines expand the same documents to the same JSON-LD and give
// them the same canonical N-Quads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "document_loader/document_loader.hpp"
#include "json/json.hpp"
#include "jsonld/v1/context/options.hpp"
#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/canonize.hpp"
#include "jsonld/v2/expand.hpp"
#include "proofs/bbs_2020/issuer.hpp"
#include "proofs/framework/drivers.hpp"
#include "test_data.hpp"

namespace quorv::jsonld_v2 {
namespace {

namespace fs = std::filesystem;
using json::Json;

// Callers test the result before using it, and choose for themselves whether an absent file fails,
// skips or is passed over.
std::optional<Json> read(const fs::path& path) { return test_files::read_json(path); }

// Canonical N-Quads on both engines, in one session; equal texts or both refusing.
void expect_same_canonical(const Json& document, const Json& options,
                           const jsonld::Session& session, const std::string& what) {
  // The first engine takes the session itself, while the second gets a loader made from that same
  // session, so both resolve contexts from one source.
  auto first = jsonld::canonize_v1(document, options, session);
  auto loader = session_loader(session);
  ASSERT_TRUE(loader->ok()) << what;
  auto second = canonize_v2(document, options, **loader);
  // A failed ASSERT leaves only this helper, so the calling test goes on to its next document.
  // When the outcomes differ, the message shows the error of the engine that refused; two refusals
  // pass without their errors being compared.
  ASSERT_EQ(first.ok(), second.ok())
      << what << ": " << (first.ok() ? second.error().message : first.error().display());
  if (first.ok()) {
    EXPECT_EQ(*first, *second) << what;
  }
}

void expect_same_canonical(const Json& document, const Json& options,
                           const CallerContexts& contexts, const std::string& what) {
  // This overload gives the document a session of its own, so nothing processed for one document
  // can influence the next. Tests that want reuse call the overload above.
  jsonld::Session session(contexts);
  expect_same_canonical(document, options, session, what);
}

// Returned by value, so a caller can add a base or other options for one document without
// affecting the rest.
Json canonize_options() {
  Json o = Json::object();
  o["algorithm"] = "RDFC-1.0";
  o["format"] = "application/n-quads";
  return o;
}

// Expansion and canonical N-Quads agree; the session's processed contexts
// serve every document of a test.
void expect_same(const Json& document, const jsonld::Session& session, const std::string& what) {
  // Two refusals would satisfy this call, but the expansions below must both succeed, so a
  // document passed to expect_same has to be one that both engines accept.
  expect_same_canonical(document, canonize_options(), session, what);
  auto first = jsonld::expand(document, Json::object(), session);
  ASSERT_TRUE(first.ok()) << what << ": " << first.error().display();
  auto second = expand_v2(document, Json::object(), session);
  ASSERT_TRUE(second.ok()) << what << ": " << second.error().message;
  EXPECT_TRUE(json::strict_equal(*first, *second))
      << what << "\nfirst:  " << json::to_string(*first)
      << "\nsecond: " << json::to_string(*second);
}

TEST(EnginesAgree, OwnDocuments) {
  for (const char* name : {"credential.jsonld", "presentation-10.jsonld"}) {
    // A new session for each file keeps the contexts processed for the credential out of the
    // presentation's run.
    jsonld::Session session;
    expect_same(test_data::own_json(name), session, name);
  }
}

// The typical credential signed with a BBS+ 2020 proof, and each of its
// derivations under the reveal frames.
TEST(EnginesAgree, SignedBbs2020Documents) {
  using namespace jsonld::signatures;
  const fixtures::Issuer issuer(5);
  // The session is built from the issuer's documents and then serves signing, derivation and both
  // engines, so all of them see the same ones.
  jsonld::Session session(issuer.documents());
  const Json unsigned_doc = test_data::own_json("credential.jsonld");
  expect_same(unsigned_doc, session, "unsigned");
  BbsBlsSignature2020 suite(issuer.key_pair(), std::nullopt, std::nullopt);
  auto signed_doc = sign(unsigned_doc, suite, ProofPurpose::assertion_method(), session);
  ASSERT_TRUE(signed_doc) << signed_doc.error().display();
  expect_same(*signed_doc, session, "signed");
  for (const Json& c : test_data::json_at(test_data::test_file("reveal-frames.json"))) {
    const std::string name = c["name"];
    // Each derivation starts from the signed document rather than from the previous derivation, so
    // the order of the frames does not matter. The byte argument is fixed to the same three values
    // for all frames.
    auto derived = derive_signature_proof(*signed_doc, c["frame"], Bytes{1, 2, 3}, session);
    ASSERT_TRUE(derived) << name << ": " << derived.error().display();
    expect_same(*derived, session, "derived, " + name);
  }
}

// The second engine's canonical statements of each signed document without
// its proof are the document messages that its signature covers.
TEST(EnginesAgree, SignedBbs2020DocumentsGiveTheirMessages) {
  const fs::path root = test_data::suite("bbs-2020");
  const char* const derived = "bbs-2020/derived/byte-level-vectors.json";
  // The helper returns an empty string when the vectors are present, and otherwise the text that
  // explains the skip.
  if (std::string absent = test_data::absent(derived); !absent.empty()) GTEST_SKIP() << absent;
  auto vectors = read(test_data::suite(derived));
  ASSERT_TRUE(vectors) << derived;
  CallerContexts contexts;
  for (const auto& [url, file] : (*vectors)["contexts"].items()) {
    std::string key = url.substr(0, url.find(' '));
    // The upstream 2020 fixtures' own credentials context; the did:key
    // fixtures' one is the shared published copy.
    if (file.get<std::string>().rfind("shared/", 0) == 0) continue;
    auto doc = read(root / file.get<std::string>());
    ASSERT_TRUE(doc) << file;
    contexts[key] = *doc;
  }
  int compared = 0;
  for (const auto& entry : (*vectors)["signatures"]) {
    std::string id = entry["id"].get<std::string>();
    // Only vectors made from the fixture proofs and expected to verify are used; the others are
    // passed over without being counted.
    if (id.rfind("fixture-proofs-", 0) != 0 || entry["expected"] != "valid") continue;
    auto fixture = read(root / entry["source"].get<std::string>());
    ASSERT_TRUE(fixture) << id;
    Json document = (*fixture)["signedDocument"];
    // The signature covers the proof's own statements separately from the document's, so the proof
    // must go before canonizing or its statements would mix with the document's lines. The erase
    // acts on a copy.
    document.erase("proof");
    auto text = canonize_v2(document, canonize_options(), contexts);
    ASSERT_TRUE(text.ok()) << id << ": " << text.error().message;
    std::vector<std::string> lines;
    std::istringstream in(*text);
    // getline strips the newline and yields no empty entry after the last one, so each element is
    // one statement in the form of a message.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto& messages = entry["messages"];
    // The messages end with the document's statements, and at least one message must come before
    // them. The strict comparison demands that, and also keeps the unsigned subtraction below from
    // wrapping. With 10 messages and 6 lines the offset is 4, so lines[0] is held against
    // messages[4].
    ASSERT_LT(lines.size(), messages.size()) << id;
    const std::size_t offset = messages.size() - lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], messages[offset + i].get<std::string>()) << id << " line " << i;
    ++compared;
  }
  // Guards against the filter matching too little, in which case the loop would pass having
  // compared nothing.
  EXPECT_GE(compared, 2);
}

// Contexts named more than once: the credential naming the credentials
// context twice, and repetitions beside, between and inside other contexts.
TEST(EnginesAgree, RepeatedContexts) {
  CallerContexts contexts;
  contexts["http://ex.org/c"] = Json::parse(R"({"@context": {"t": "http://ex.org/c#t"}})");
  contexts["http://ex.org/d"] = Json::parse(R"({"@context": {"t": "http://ex.org/d#t"}})");
  contexts["http://ex.org/pair"] =
      Json::parse(R"({"@context": ["http://ex.org/c", "http://ex.org/c"]})");
  jsonld::Session session(contexts);
  const char* documents[] = {
      R"({"@context": ["http://ex.org/c", "http://ex.org/c"], "t": 1})",
      R"({"@context": ["http://ex.org/c", "http://ex.org/d", "http://ex.org/c"], "t": 1})",
      R"({"@context": ["http://ex.org/pair", {"@vocab": "http://ex.org/v/"}, "http://ex.org/pair"],
          "t": 1, "u": {"@context": ["http://ex.org/d", "http://ex.org/d"], "t": 2}})",
      R"({"@context": [{"@vocab": "http://ex.org/v/"}, {"@vocab": "x/"}, {"@vocab": "x/"}],
          "p": 1})",
      R"({"@context": [{"@import": "http://ex.org/c"}, {"@import": "http://ex.org/d"},
          {"@import": "http://ex.org/c"}], "t": 1})",
      R"({"@context": {"s": {"@id": "http://ex.org/s", "@context": ["http://ex.org/d",
          "http://ex.org/d", {"@import": "http://ex.org/c"}, {"@import": "http://ex.org/c"}]},
          "r": {"@id": "http://ex.org/r", "@context": ["http://ex.org/d", "http://ex.org/d"]}},
          "s": {"t": 1}, "r": {"t": 2}})",
  };
  // One session serves all these documents, so later ones also meet contexts that earlier ones
  // have already had processed.
  for (const char* text : documents) expect_same(Json::parse(text), session, text);
  Json twice = test_data::own_json("credential.jsonld");
  // insert needs an array, so the credential's @context must be a list. The copy put in front
  // leaves the original entries in their order.
  twice["@context"].insert(twice["@context"].begin(), "https://www.w3.org/2018/credentials/v1");
  expect_same(twice, session, "credential naming its first context twice");
}

// Documents the engines once answered differently, with neighbours: arrays
// in an explicit list, a list's index, included node references, an "@id"
// that expands to null beside a graph, a node object's language and
// direction, a number's direction, values under a graph container, an empty
// "@type", types that are keywords and a language tag that is not well formed.
TEST(EnginesAgree, ConstructsOnceAnsweredDifferently) {
  // "@ignoreMe" has the form of a keyword without being one, which JSON-LD expands to null; it
  // appears as an @id and as a key of id and index maps. Near-identical entries differ in where
  // the construct sits, such as at the top, under a property or inside a list. A document added
  // here must expand without error on both engines.
  const char* documents[] = {
      R"({"http://ex.org/p": {"@list": [["a"], "b"]}})",
      R"({"http://ex.org/p": {"@list": [[]]}})",
      R"({"@context": {"l": {"@id": "http://ex.org/l", "@container": "@list"}},
          "l": {"@list": [["a"], "b"]}})",
      R"({"http://ex.org/p": {"@list": ["x"], "@index": "i"}})",
      R"({"@included": [{"@id": "http://ex.org/n"}]})",
      R"({"http://ex.org/p": {"@included": [{"@id": "http://ex.org/n"}], "http://ex.org/q": "v"}})",
      R"({"@id": "@ignoreMe", "@graph": {"http://ex.org/p": "v"}})",
      R"({"http://ex.org/p": {"@id": "@ignoreMe", "@graph": {"http://ex.org/q": "v"}}})",
      R"({"http://ex.org/p": {"@list": [{"@id": "@ignoreMe", "http://ex.org/q": "v"}]}})",
      R"({"@id": "@ignoreMe", "http://ex.org/p": {"@id": "http://ex.org/x", "http://ex.org/q": "v"}})",
      R"({"http://ex.org/p": {"@direction": "rtl"}})",
      R"({"http://ex.org/p": {"@language": "en", "@direction": "rtl"}})",
      R"({"http://ex.org/p": {"@language": "en", "http://ex.org/q": "x"}})",
      R"({"http://ex.org/p": {"@list": [{"@direction": "rtl"}, {"@language": "en"}]}})",
      R"({"@graph": [{"@direction": "rtl"}, {"@id": "http://ex.org/a", "http://ex.org/q": "w"}]})",
      R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": "@id"}},
          "g": {"@ignoreMe": {"http://ex.org/q": "v"}, "http://ex.org/x": {"http://ex.org/q": "w"}}})",
      R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": ["@graph", "@id"]}},
          "g": {"@ignoreMe": {"@id": "http://ex.org/x", "http://ex.org/q": "v"}}})",
      R"({"@context": {"g": {"@id": "http://ex.org/p", "@container": "@index",
          "@index": "http://ex.org/i"}}, "g": {"@ignoreMe": {"@id": "http://ex.org/x"}}})",
      R"({"http://ex.org/p": [{"@value": 3, "@direction": "rtl"}, {"@value": 3}]})",
      R"({"http://ex.org/p": {"@list": [{"@value": true, "@direction": "ltr", "@index": "i"}]}})",
      R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": "@graph"}},
          "g": ["v", {"@value": 1}, {"@list": ["x"]}, {"@id": "http://ex.org/x", "http://ex.org/q": "w"}]})",
      R"({"@context": {"g": {"@id": "http://ex.org/g", "@container": ["@graph", "@index"]},
          "h": {"@id": "http://ex.org/h", "@container": ["@graph", "@id"]}},
          "g": {"i": "v"}, "h": {"http://ex.org/n": {"@value": "w", "@language": "en"}}})",
      R"({"@id": "http://ex.org/s", "@type": [], "http://ex.org/p": {"@type": []}})",
      R"({"@type": []})",
      R"({"@context": {"t": {"@id": "http://ex.org/t", "@container": "@type"}, "ty": "@type"},
          "t": {"@list": {"@id": "http://ex.org/x"}, "http://ex.org/T": "z",
          "ty": {"@id": "http://ex.org/y", "@type": "http://ex.org/U"}}})",
      R"({"@id": "http://ex.org/s", "@type": ["@list", "@json", "http://ex.org/T"]})",
      R"({"@id": "http://ex.org/s", "http://ex.org/p": [{"@value": "R", "@language": "r"},
          {"@value": "E", "@language": "en"}]})",
  };
  // No caller contexts are supplied, so the documents carry their contexts inline.
  jsonld::Session session;
  for (const char* text : documents) {
    // Parsing is checked here so that a mistyped entry is reported with its own text instead of as
    // a disagreement between engines.
    auto doc = json::parse(text);
    ASSERT_TRUE(doc.ok()) << text;
    expect_same(*doc, session, text);
  }
}

// Contexts both engines refuse, with the same standard code: members of the
// wrong kind, at the top and inside a remote scoped context.
TEST(EnginesAgree, RefusedContextsGiveOneCode) {
  CallerContexts contexts;
  // These two fail at different points: the first is a context with an invalid member, the second
  // a document with no "@context" at all. They are reached through a term's scoped context, and
  // the second through @import too.
  contexts["http://ex.org/bad"] = Json::parse(R"({"@context": {"@version": null}})");
  contexts["http://ex.org/none"] = Json::parse(R"({"t": "http://ex.org/t"})");
  jsonld::Session session(contexts);
  const char* documents[] = {
      R"({"@context": {"@version": null}, "http://ex.org/p": 1})",
      R"({"@context": {"p": {"@id": "http://ex.org/p", "@container": [1]}}, "p": 1})",
      R"({"@context": {"p": {"@id": "http://ex.org/p", "@container": null}}, "p": 1})",
      R"({"@context": {"@protected": "yes"}, "http://ex.org/p": 1})",
      R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": "http://ex.org/bad"}}, "p": {}})",
      R"({"@context": {"p": {"@id": "http://ex.org/p", "@context": "http://ex.org/none"}}, "p": {}})",
      R"({"@context": {"@import": "http://ex.org/none"}, "http://ex.org/p": 1})",
  };
  // Each document must be refused by both engines; the first one accepted by either ends the test.
  for (const char* text : documents) {
    auto first = jsonld::expand(Json::parse(text), Json::object(), session);
    auto second = expand_v2(Json::parse(text), Json::object(), session);
    ASSERT_FALSE(first.ok()) << text;
    ASSERT_FALSE(second.ok()) << text;
    // Without this check, two errors that carry no code would compare equal below and pass for
    // agreement.
    EXPECT_NE(first.error().error_code(), jsonld::ErrorCode::None) << text;
    EXPECT_EQ(jsonld::error_code_text(first.error().error_code()),
              jsonld::error_code_text(second.error().code))
        << text << "\nfirst:  " << first.error().display()
        << "\nsecond: " << second.error().message;
  }
}

// Collects the ids that start each line, up to the first space: "#t0001 some reason" gives
// "#t0001". A file that cannot be opened gives an empty set, and then no entry is left out on its
// account.
std::set<std::string> listed_entries(const char* file) {
  std::set<std::string> ids;
  std::ifstream in(fs::path(QUORV_SOURCE_DIR) / "tests/conformance/deviations" / file);
  std::string line;
  while (std::getline(in, line)) {
    // Ids themselves begin with '#', so only '#' followed by a space marks a remark.
    if (line.empty() || (line[0] == '#' && line.size() > 1 && line[1] == ' ')) continue;
    ids.insert(line.substr(0, line.find(' ')));
  }
  return ids;
}

// Every positive toRdf entry, under the suite's documents.
TEST(EnginesAgree, CanonicalNQuadsOfToRdfInputs) {
  const fs::path suite = test_data::suite("json-ld-api");
  auto manifest = read(suite / "toRdf-manifest.jsonld");
  // Without the suite's manifest the test is skipped, not failed.
  if (!manifest) GTEST_SKIP() << test_data::not_found(suite);
  std::string base = (*manifest)["baseIri"].get<std::string>();
  CallerContexts contexts;
  // Registers the readable JSON files under toRdf by the URL they are published at, the base plus
  // the path relative to the suite, so that contexts named by URL resolve from the local copies.
  // generic_string keeps forward slashes on platforms with another separator.
  for (const auto& file : fs::recursive_directory_iterator(suite / "toRdf")) {
    auto ext = file.path().extension().string();
    if (ext != ".jsonld" && ext != ".json") continue;
    if (auto doc = read(file.path()))
      contexts[base + fs::relative(file.path(), suite).generic_string()] = *doc;
  }
  std::set<std::string> listed = listed_entries("toRdf.txt");
  // An entry listed for either engine is left out, because agreement can only be asked where
  // neither is expected to deviate.
  for (const auto& id : listed_entries("toRdf-v2.txt")) listed.insert(id);
  int compared = 0;
  for (const auto& entry : (*manifest)["sequence"]) {
    std::string id = entry.value("@id", "");
    if (entry.contains("expectErrorCode") || listed.count(id)) continue;
    std::string input = entry.value("input", "");
    auto doc = read(suite / input);
    // An input that cannot be read is passed over and not counted, which the minimum at the end
    // keeps in check.
    if (!doc) continue;
    Json options = canonize_options();
    // Relative IRIs resolve against the input's published URL, not its local path.
    options["base"] = base + input;
    if (auto opt = entry.find("option"); opt != entry.end() && opt->is_object()) {
      // Only options present in the entry are copied, so the engines apply their own defaults for
      // the others.
      for (const char* key : {"processingMode", "produceGeneralizedRdf", "rdfDirection"})
        if (opt->contains(key)) options[key] = (*opt)[key];
      // This runs after the copying loop on purpose: an entry for version 1.0 gets that processing
      // mode even if it names another.
      if (opt->value("specVersion", "") == "json-ld-1.0") options["processingMode"] = "json-ld-1.0";
      if (auto e = opt->find("expandContext"); e != opt->end())
        options["expandContext"] = base + e->get<std::string>();
    }
    expect_same_canonical(*doc, options, contexts, id);
    // Counts the entries compared, whether or not they agreed, since a failure inside the helper
    // returns here.
    ++compared;
  }
  // Fails if missing inputs or a long deviation list leave 300 entries or fewer compared.
  EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace quorv::jsonld_v2
