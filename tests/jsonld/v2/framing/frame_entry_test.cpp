// The front's frame: routing by the switch, its error texts on
// both engines, and credential workloads framed alike on both.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "engine_setting.hpp"
#include "json/json.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v1/operations/from_rdf.hpp"
#include "proofs/bbs_2020/statements.hpp"
#include "test_data.hpp"

namespace {

namespace test_data = quorv::test_data;
using quorv::json::Json;
using quorv::jsonld::JsonLdResult;
using quorv::jsonld::Session;
using quorv::test_env::EngineSetting;

Json J(const std::string& text) { return quorv::json::parse(text).value(); }

// Frames once under the given engine setting. Both engines go through the same front call, so
// whatever differs between two results comes from the switch.
JsonLdResult<Json> frame_on(const char* engine, const Json& input, const Json& frame,
                            const Json& options, Session& session) {
  // Has to stay in scope until the frame call has returned, since that call is what the setting
  // routes.
  EngineSetting setting(engine);
  auto framed = quorv::jsonld::operations::frame(
      input, frame, quorv::jsonld::read_jsonld_options(options), session);
  // The front's error wraps the one the tests look at, so the inner error is moved out and
  // returned by itself.
  if (!framed) return quorv::make_err(std::move(framed).error().error);
  return std::move(framed).value();
}

constexpr const char* kFirst = "0";
// A null setting leads to native framing, as the first check of the next test shows by its
// blank-node label.
constexpr const char* kSecond = nullptr;

TEST(FrameEntry, RoutesBySwitchWithEachEnginesTexts) {
  Session session;
  const Json input = J(R"({"@context":{"@vocab":"urn:v:"},"@type":"T","p":{"n":1}})");
  const Json frame = J(R"({"@context":{"@vocab":"urn:v:"},"@type":"T"})");
  // Only native framing keeps the node map's blank-node labels.
  auto native = frame_on(kSecond, input, frame, Json::object(), session);
  ASSERT_TRUE(native.ok()) << native.error().display();
  EXPECT_EQ((*native)["@id"], "_:b0");
  // The value is read without regard to case or surrounding white space, so " FALSE\t" turns
  // native framing off just as "0" does.
  for (const char* off : {"0", "off", " FALSE\t"}) {
    auto first = frame_on(off, input, frame, Json::object(), session);
    ASSERT_TRUE(first.ok()) << first.error().display();
    EXPECT_FALSE(first->contains("@id")) << off << ": " << quorv::json::to_string(*first);
  }

  const Json bad_embed = J(R"({"@context":{"@vocab":"urn:v:"},"p":{"@embed":"@sometimes"}})");
  auto native_error = frame_on(kSecond, input, bad_embed, Json::object(), session);
  ASSERT_FALSE(native_error.ok());
  // In native errors the name carries the reason and the message only the operation; `display()`
  // joins them as name, colon, message, which is why "frame_native" appears twice in it.
  EXPECT_EQ(native_error.error().name(), "frame_native: invalid @embed value");
  EXPECT_EQ(native_error.error().message(), "frame_native");
  EXPECT_EQ(native_error.error().display(), "frame_native: invalid @embed value: frame_native");
  EXPECT_TRUE(native_error.error().details().is_null());
  auto first_error = frame_on(kFirst, input, bad_embed, Json::object(), session);
  ASSERT_FALSE(first_error.ok());
  EXPECT_EQ(first_error.error().display(),
            "jsonld.SyntaxError: Invalid JSON-LD syntax; invalid value of @embed.");

  // The frame is valid here and the input's context is not, so the failure comes from expanding
  // the input. Only the start of the text is checked, as the expansion's own reason follows it.
  auto expand_error =
      frame_on(kSecond, J(R"({"@context":{"@vocab":5}})"), frame, Json::object(), session);
  ASSERT_FALSE(expand_error.ok());
  EXPECT_EQ(expand_error.error().display().rfind("frame_native: expand failed: ", 0), 0u);
  EXPECT_EQ(expand_error.error().message(), "frame_native");
}

// Equal framing on both engines, compared as JSON values (member order free).
void expect_alike(const Json& input, const Json& frame, const Json& options, Session& session,
                  const std::string& what) {
  // A failed ASSERT leaves only this helper, not the test that called it, so a caller's loop goes
  // on to its next case. The check also has to precede the dereference below.
  auto first = frame_on(kFirst, input, frame, options, session);
  ASSERT_TRUE(first.ok()) << what << ": " << first.error().display();
  auto second = frame_on(kSecond, input, frame, options, session);
  ASSERT_TRUE(second.ok()) << what << ": " << second.error().display();
  EXPECT_TRUE(quorv::json::strict_equal(*first, *second))
      << what << "\nfirst:  " << quorv::json::to_string(*first)
      << "\nsecond: " << quorv::json::to_string(*second);
}

TEST(FrameEntry, KeyLookupAlikeOnBothEngines) {
  const Json key = test_data::json_at(test_data::test_file("issuer-key.json"));
  const Json controller = test_data::json_at(test_data::test_file("issuer.json"));
  Session session;
  // Keeps compaction from shortening IRIs relative to a base, so ids are compared in full.
  const Json options = J(R"({"compactToRelative":false})");
  for (const char* id : {"did:example:issuer7f3a21#key-1", "did:example:issuer7f3a21#key-2"}) {
    Json frame = J(R"({"@context":"https://w3id.org/security/v2","@embed":"@always"})");
    frame["id"] = id;
    expect_alike(key, frame, options, session, std::string("key document by ") + id);
  }
  Json by_id = J(R"({"@context":"https://w3id.org/security/v2","@embed":"@always"})");
  by_id["id"] = "did:example:issuer7f3a21";
  expect_alike(controller, by_id, options, session, "controller document");
}

// The signed document as the 2020 derivation frames it: its statements
// with blank nodes as urn:bnid: IRIs, read back as JSON-LD.
std::optional<Json> with_placeholders(Json document, Session& session) {
  // The proof is not part of the statements to be framed. The document was taken by value, so the
  // caller's copy keeps it.
  document.erase("proof");
  auto nquads = quorv::jsonld::operations::canonize(
      std::move(document),
      quorv::jsonld::read_jsonld_options(
          J(R"({"algorithm":"RDFC-1.0","format":"application/n-quads"})")),
      session);
  if (!nquads) return std::nullopt;
  std::string text, line;
  std::istringstream lines(*nquads);
  // Blank nodes are rewritten line by line, one statement each; `getline` strips the newline, so
  // it is put back for the parser.
  while (std::getline(lines, line))
    if (!line.empty()) text += quorv::jsonld::signatures::blank_nodes_to_urn_bnid(line) + "\n";
  // The N-Quads text is handed over as a JSON string. A failure here or in canonize gives an empty
  // optional, which the caller must test before use.
  auto expanded = quorv::jsonld::from_rdf(Json(text), Json::object(), session);
  if (!expanded) return std::nullopt;
  return std::move(*expanded);
}

TEST(FrameEntry, RevealFramesAlikeOnBothEngines) {
  Session session;
  auto input = with_placeholders(test_data::own_json("credential.jsonld"), session);
  ASSERT_TRUE(input);
  // Each entry of the file supplies a frame and a name, and the name labels the failure messages.
  // The same expanded input serves them all.
  for (const Json& c : test_data::json_at(test_data::test_file("reveal-frames.json")))
    expect_alike(*input, c["frame"], Json::object(), session, c["name"].get<std::string>());
}

TEST(FrameEntry, PresentationCredentials) {
  Session session;
  // Two credentials with identifiers, selected by them.
  Json input = test_data::own_json("presentation-10.jsonld");
  // Only the first and fourth credentials get known ids, so the document needs at least four; the
  // others must not be selected by the frame.
  input["verifiableCredential"][0]["id"] = "urn:uuid:0c1f3b52-0000-4000-8000-000000000001";
  input["verifiableCredential"][3]["id"] = "urn:uuid:0c1f3b52-0000-4000-8000-000000000004";
  Json frame = Json::object();
  // Sharing the input's context makes "id" and the terms mean the same in frame and input.
  frame["@context"] = input["@context"];
  // A list of ids matches a node having either one, so two results are expected where the
  // credentials can be found.
  frame["id"] =
      Json::array({input["verifiableCredential"][0]["id"], input["verifiableCredential"][3]["id"]});
  auto first = frame_on(kFirst, input, frame, Json::object(), session);
  ASSERT_TRUE(first.ok()) << first.error().display();
  ASSERT_TRUE(first->contains("@graph")) << quorv::json::to_string(*first);
  // Two matches cannot share the top level, so they stand under "@graph", one entry for each
  // requested id.
  EXPECT_EQ((*first)["@graph"].size(), 2u);
  // Native framing has no merged graph: credentials live in the graphs of
  // "verifiableCredential", so none is a top-level subject.
  auto second = frame_on(kSecond, input, frame, Json::object(), session);
  ASSERT_TRUE(second.ok()) << second.error().display();
  // Finding nothing is not an error: the call succeeds, and the result has neither a "@graph" nor
  // an "id".
  EXPECT_FALSE(second->contains("@graph")) << quorv::json::to_string(*second);
  EXPECT_FALSE(second->contains("id")) << quorv::json::to_string(*second);
}

}  // namespace
