/*
 * Checks how a JSON-LD document becomes canonical statement lines with HMAC labels for its blank
 * nodes, and how parts of it are revealed. Published canonical forms are the reference:
 * relabel_published() puts the same HMAC labels into them for comparison with CanonicalDocument.
 * The label map that reveal() returns lets canonical_lines_with_label_map() rebuild the revealed
 * lines from the reveal document. Content that would yield no statement must give an error that
 * names its place.
 */
#include "proofs/bbs_2023/canonicalize.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "fixtures.hpp"
#include "proofs/bbs_2023/hmac.hpp"

namespace quorv::bbs_2023 {
namespace {

using json::Json;
using testing::read_json;
using testing::vector_session;
using testing::vectors_dir;

// Must be the key the published HMAC labels were made with, as a test compares against them
// literally.
Bytes vector_hmac_key() {
  return *codec::hex_decode("00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF");
}

// The canonical lines of a published canonical form with every label replaced
// by its HMAC label, as plain text (the published lines hold no label text
// elsewhere).
std::vector<std::string> relabel_published(const Json& lines, ByteView key) {
  // Example with the line "_:c14n0 <p> _:c14n12 .": the first label runs from 0 up to 7, the
  // second from 12 up to 20; the text between them and the ending after 20 are copied unchanged.
  constexpr std::string_view kLabel = "_:c14n";
  std::vector<std::string> out;
  for (const auto& l : lines) {
    const std::string text = l.get<std::string>();
    std::string result;
    size_t last = 0;
    for (size_t at = text.find(kLabel); at != std::string::npos; at = text.find(kLabel, last)) {
      size_t end = at + kLabel.size();
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      if (end == at + kLabel.size()) {
        result += text.substr(last, end - last);
      } else {
        // The leading "_:" is left off the HMAC input, since hmac_label takes the bare name, such
        // as c14n0, and returns a label with its own prefix.
        result += text.substr(last, at - last) + hmac_label(key, text.substr(at + 2, end - at - 2));
      }
      last = end;
    }
    out.push_back(result + text.substr(last));
  }
  return out;
}

TEST(Canonicalize, WindsurfCredentialGivesThePublishedCanonicalFormAndLabels) {
  auto doc = read_json(vectors_dir() / "windDoc.json");
  auto canon = read_json(vectors_dir() / "addBaseDocCanon.json");
  auto hmac_canon =
      read_json(vectors_dir() / "../w3c-vc-di-ecdsa-sd-2023/addBaseDocHMACCanon.json");
  QUORV_REQUIRE_VECTORS(doc && canon && hmac_canon);
  const Bytes key = vector_hmac_key();

  auto canonical = CanonicalDocument::create(*doc, key, vector_session());
  ASSERT_TRUE(canonical) << canonical.error().display();
  // Canonical order kept, labels replaced.
  EXPECT_EQ(canonical->lines(), relabel_published(*canon, key));
  // The same lines as the published HMAC-relabelled set.
  std::vector<std::string> sorted = canonical->lines();
  // Sorting both sides makes the order irrelevant, while a missing, extra or repeated line still
  // fails.
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> expected = hmac_canon->get<std::vector<std::string>>();
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  // relabel_published() calls hmac_label() too, so an error in it would cancel out in the first
  // comparison; these literals check it on its own.
  EXPECT_EQ(hmac_label(key, "c14n0"), "_:u4YIOZn1MHES1Z4Ij2hWZG3R4dEYBqg5fHTyDEvYhC38");
  EXPECT_EQ(hmac_label(key, "c14n7"), "_:u2IE-HtO6PyHQsGnuqhO1mX6V7RkRREhF0d0sWZlxNOY");
}

TEST(Canonicalize, PermanentResidentCardGivesThePublishedCanonicalForm) {
  auto doc = read_json(vectors_dir() / "prCredUnsigned.json");
  auto canon = read_json(vectors_dir() / "prc/addBaseDocCanon.json");
  QUORV_REQUIRE_VECTORS(doc && canon);
  // The published canonical form was made from another description text.
  (*doc)["description"] = "Permanent Resident Card from Government of Utopia.";
  // 32 bytes of value 9. Another key would do as well, because both sides are labelled with it and
  // no published HMAC labels are used.
  const Bytes key(32, 9);
  auto canonical = CanonicalDocument::create(*doc, key, vector_session());
  ASSERT_TRUE(canonical) << canonical.error().display();
  EXPECT_EQ(canonical->lines(), relabel_published(*canon, key));
}

TEST(Canonicalize, SelectionsKeepBlankNodeIdentity) {
  auto doc = read_json(vectors_dir() / "windDoc.json");
  auto mandatory = read_json(vectors_dir() / "windMandatory.json");
  auto selective = read_json(vectors_dir() / "windSelective.json");
  auto expected_reveal = read_json(vectors_dir() / "derivedUnsignedReveal.json");
  QUORV_REQUIRE_VECTORS(doc && mandatory && selective && expected_reveal);
  const Bytes key(32, 1);
  auto canonical = *CanonicalDocument::create(*doc, key, vector_session());

  // Every statement about the anonymous subject and sails is found again.
  auto sails = *canonical.select({"/credentialSubject/sails/1"}, vector_session());
  // The credential's type and subject link, the subject's link to the sail, its three values.
  EXPECT_EQ(sails.size(), 6u);
  std::vector<std::string> pointers = mandatory->get<std::vector<std::string>>();
  for (const auto& p : selective->get<std::vector<std::string>>()) pointers.push_back(p);
  auto reveal = canonical.reveal(pointers, vector_session());
  ASSERT_TRUE(reveal) << reveal.error().display();
  // A negative index means not found. Each revealed line must be a line of the full document, HMAC
  // labels included, or it would not match a statement of the original.
  for (const auto& line : reveal->lines) EXPECT_GE(canonical.find(line), 0) << line;

  // The reveal document means what the published one means.
  auto ours = *CanonicalDocument::create(reveal->document, key, vector_session());
  auto theirs = *CanonicalDocument::create(*expected_reveal, key, vector_session());
  EXPECT_EQ(ours.lines(), theirs.lines());
  // An identifier with this prefix left in the output would turn a blank node into a named one.
  EXPECT_EQ(json::to_string(reveal->document).find("urn:bnid"), std::string::npos);
  ASSERT_FALSE(reveal->label_map.empty());
  for (const auto& [from, to] : reveal->label_map) EXPECT_TRUE(is_hmac_label(to)) << from;
}

TEST(Canonicalize, FailuresAreCanonicalizationErrors) {
  // Members that expansion or the conversion to RDF drops, and where they are.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"@context":{"name":"https://ex.org/name"},"name":"a","nmae":"typo"})", "/nmae"},
      {R"({"@context":{"@vocab":"https://ex.org/","x":null},"x":"dropped"})", "/x"},
      {R"({"@context":{"@vocab":"https://ex.org/"},"friend":{"@id":"relative/iri"}})",
       "/friend/@id"},
      {R"({"@context":{"@vocab":"https://ex.org/","k":{"@type":"@id"}},"a":[1,{"k":"rel"}]})",
       "/a/1/k"},
      {R"({"@context":{"a":"https://ex.org/a"},"a":1,"@type":"T"})", "/@type"},
      {R"({"@context":{"@vocab":"https://ex.org/","m":{"@container":"@index"}},"m":{"i":"v"}})",
       "/m/i"},
      {R"({"@context":{"@vocab":"https://ex.org/","l":{"@container":"@language"}},"l":{"x y":"v"}})",
       "/l/x y"},
      {R"({"@context":{"@vocab":"https://ex.org/"},"@graph":["free"]})", "/@graph/0"},
      // A node's own language or direction; a value's language is its literal's.
      {R"({"@context":{"@vocab":"https://ex.org/"},"a":1,"@language":"en"})", "/@language"},
      {R"({"@context":{"@vocab":"https://ex.org/","lang":"@language"},"a":{"b":1,"lang":"en"}})",
       "/a/lang"},
      {R"({"@context":{"@vocab":"https://ex.org/"},"a":{"b":1,"@direction":"rtl"}})",
       "/a/@direction"},
  };
  // The pointer leads to the dropped member itself: where a holds 1 and then an object with the
  // relative link k, the object is item 1 counted from 0, hence /a/1/k.
  for (const auto& [text, pointer] : cases) {
    auto r = CanonicalDocument::create(Json::parse(text), Bytes(32), vector_session());
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().display(),
              std::string("canonicalization failed: document holds content no statement covers: ") +
                  pointer);
  }
  // A context that cannot be loaded fails in the RDF conversion rather than as dropped content, so
  // the message starts differently and only that start is compared.
  auto bad_context = CanonicalDocument::create(
      Json::parse(R"({"@context":"https://schema.quorv.example/absent.json","a":1})"), Bytes(32),
      vector_session());
  ASSERT_FALSE(bad_context);
  EXPECT_EQ(bad_context.error().display().rfind("canonicalization failed: to_rdf failed: ", 0), 0u);
  // Having no statements is a valid result, not an error.
  auto empty = CanonicalDocument::create(Json::object(), Bytes(32), vector_session());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->lines().empty());
}

TEST(Canonicalize, LabelMapMustBeABijectionOntoHmacLabels) {
  // Three nodes have no id: the top one, the value of a and the value of b, hence three labels in
  // the map.
  const Json doc =
      Json::parse(R"({"@context":{"@vocab":"https://ex.org/"},"a":{"b":{"c":"d"}},"e":"f"})");
  const Bytes key(32, 5);
  auto canonical = *CanonicalDocument::create(doc, key, vector_session());
  auto reveal = *canonical.reveal({""}, vector_session());
  ASSERT_EQ(reveal.label_map.size(), 3u);
  // The outer result reports processing failures; the inner value is empty when the map is
  // refused.
  auto good = *canonical_lines_with_label_map(reveal.document, reveal.label_map, vector_session());
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, reveal.lines);

  // Exchanging two labels keeps the map one to one onto HMAC labels, so it is accepted, though the
  // lines then give those nodes each other's label.
  auto swapped = reveal.label_map;
  std::swap(swapped[0].second, swapped[1].second);
  EXPECT_TRUE(*canonical_lines_with_label_map(reveal.document, swapped, vector_session()));

  using Map = std::vector<std::pair<std::string, std::string>>;
  // The rules broken here: each blank node label of the document is mapped, the names on the left
  // are such labels, no target is used twice, and targets have the HMAC form, which _:b0 has not.
  std::vector<Map> bad = {
      {},                                                                    // labels left out
      {reveal.label_map[0], reveal.label_map[1]},                            // one left out
      {{"\"Bob\"", "\"Alice\""}, reveal.label_map[1], reveal.label_map[2]},  // not labels
      {reveal.label_map[0],
       reveal.label_map[1],
       reveal.label_map[2],
       {"_:c14n9", reveal.label_map[0].second}},
      {reveal.label_map[0],
       {reveal.label_map[1].first, reveal.label_map[0].second},
       reveal.label_map[2]},  // not one to one
      {reveal.label_map[0], reveal.label_map[1], {reveal.label_map[2].first, "_:b0"}},
  };
  for (const auto& map : bad) {
    auto r = canonical_lines_with_label_map(reveal.document, map, vector_session());
    ASSERT_TRUE(r);
    EXPECT_FALSE(*r) << map.size();
  }
}

}  // namespace
}  // namespace quorv::bbs_2023
