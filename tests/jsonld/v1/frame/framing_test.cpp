// Framing at the expanded level: frame flags, matching, embedding, clean-ups
// and the limits that keep hostile input bounded.

#include "jsonld/v1/frame/framing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "jsonld/v1/frame/frame_options.hpp"
#include "jsonld/v1/frame/matching.hpp"
#include "jsonld/v1/node_map/node_map.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;

Json J(const char* text) { return *json::parse(text); }

// The text "<marker>" in `text` read as framing's null marker, which no
// JSON text can spell.
Json with_markers(const Json& value) {
  if (value.is_string() && value == "<marker>") return Json(std::string(kNullMarker));
  if (!value.is_structured()) return value;
  Json out = value;
  for (auto it = out.begin(); it != out.end(); ++it) *it = with_markers(*it);
  return out;
}

Json M(const char* text) { return with_markers(J(text)); }

Json refs(std::initializer_list<std::string> ids) {
  Json list = Json::array();
  for (const auto& id : ids) {
    Json ref = Json::object();
    ref["@id"] = id;
    list.push_back(std::move(ref));
  }
  return list;
}

TEST(FrameFlags, FirstBooleanElseTheOptionsDefault) {
  FrameOptions options;
  options.explicit_inclusion = false;
  options.require_all = true;
  struct Case {
    const char* frame;
    const char* flag;
    bool expected;
  } cases[] = {
      {R"({"@explicit":[true]})", "explicit", true},
      {R"({"@explicit":[{"@value":true}]})", "explicit", false},
      {R"({"@explicit":["true"]})", "explicit", false},
      {R"({"@explicit":[1]})", "explicit", false},
      {R"({"@explicit":true})", "explicit", false},
      {R"({"@explicit":[]})", "explicit", false},
      {R"({"@requireAll":[false,true]})", "requireAll", false},
      {R"({})", "requireAll", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(get_frame_flag(J(c.frame), options, c.flag), c.expected) << c.frame;

  FrameFlags flags{"@last", true, false};
  EXPECT_EQ(json::to_string(create_implicit_frame(flags)),
            R"([{"@embed":["@last"],"@explicit":[true],"@requireAll":[false]}])");
}

TEST(FrameNodeMap, DeparturesFromTheRdfWalk) {
  // Lists keep value objects as written and nested lists whole; a missing
  // graph is created; the index conflict reports its code only.
  Json doc = J(R"([{"@id":"urn:a","urn:l":[{"@list":[{"@value":"v","@type":"_:t"},
                   {"@list":[{"@id":"urn:n","urn:p":[1]}]},{"urn:q":[2]}]}]}])");
  NodeMap map;
  rdf::IdentifierIssuer issuer("_:b");
  ASSERT_TRUE(create_frame_node_map(doc, map, "urn:g", issuer).ok());
  const NodeGraph& g = map.at("urn:g");
  EXPECT_EQ(json::to_string(g.at("urn:a")),
            R"({"@id":"urn:a","urn:l":[{"@list":[{"@value":"v","@type":"_:t"},)"
            R"({"@list":[{"@id":"urn:n","urn:p":[1]}]},{"@id":"_:b0"}]}]})");
  EXPECT_EQ(json::to_string(g.at("urn:n")), R"({"@id":"urn:n","urn:p":[1]})");
  EXPECT_EQ(json::to_string(g.at("_:b0")), R"({"@id":"_:b0","urn:q":[2]})");

  Json twice = J(R"([{"@id":"urn:a","@index":"x"},{"@id":"urn:a","@index":"y"}])");
  auto r = create_frame_node_map(twice, map, "@default", issuer);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().details(), J(R"({"code":"conflicting indexes"})"));
}

TEST(FrameMatching, FilterSubjectTable) {
  NodeGraph graph;
  graph["urn:a"] = J(R"({"@id":"urn:a","@type":["urn:T"],"urn:p":[{"@id":"urn:b"}],
                          "urn:l":[{"@list":[{"@id":"urn:b"}]}],"urn:v":[{"@value":1}]})");
  graph["urn:b"] = J(R"({"@id":"urn:b","urn:q":[{"@value":"x","@language":"en"}]})");
  const Json& a = graph["urn:a"];
  const Json& b = graph["urn:b"];
  struct Case {
    const char* frame;
    bool require_all;
    bool a;
    bool b;
  } cases[] = {
      {R"({})", false, true, true},
      {R"({"@embed":["@never"],"@explicit":[true]})", true, true, true},
      {R"({"@id":[]})", false, true, true},
      {R"({"@id":[{}]})", false, true, true},
      {R"({"@id":["urn:b"],"@type":["urn:T"]})", false, false, true},
      {R"({"@type":[]})", false, false, true},
      {R"({"@type":[],"urn:q":[{}]})", true, false, true},
      {R"({"@type":[{}]})", false, true, false},
      {R"({"@type":[{},"urn:T"]})", false, true, false},
      {R"({"@type":[{}, "urn:X"]})", false, false, false},
      {R"({"@type":[{"@default":"urn:X"}]})", false, true, true},
      {R"({"urn:p":[]})", false, false, true},
      {R"({"urn:p":[{"@default":"x"}]})", false, true, false},
      {R"({"urn:p":["text"]})", true, false, false},
      {R"({"urn:v":[{"@value":[{}]}]})", false, true, false},
      {R"({"urn:v":[{"@value":[1.0]}]})", false, false, false},
      {R"({"urn:p":[{"@id":[{}]}]})", false, true, false},
      {R"({"urn:v":[{"@id":[{}]}]})", false, false, false},
      {R"({"urn:p":[{"urn:q":[{}]}]})", false, true, false},
      {R"({"urn:l":[{"@list":[{"urn:q":[{}]}]}]})", false, true, false},
      {R"({"urn:l":[{"@list":[{"urn:zz":[{}]}]}]})", false, false, false},
      {R"({"urn:p":[{}],"urn:q":[{}]})", true, false, false},
      {R"({"urn:p":[{}],"urn:q":[{}]})", false, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(filter_subject(&graph, a, J(c.frame), c.require_all), c.a) << c.frame;
    EXPECT_EQ(filter_subject(&graph, b, J(c.frame), c.require_all), c.b) << c.frame;
  }
}

TEST(FrameMatching, ValueMatchTable) {
  struct Case {
    const char* pattern;
    const char* value;
    bool expected;
  } cases[] = {
      {R"({"@value":[]})", R"({"@id":"urn:a"})", true},
      {R"({"@value":[{}]})", R"({"@id":"urn:a"})", true},
      {R"({"@value":[{}]})", R"({"@value":"x","@language":"en"})", true},
      {R"({"@value":[],"@language":["en"]})", R"({"@value":"x","@language":"en"})", false},
      {R"({"@value":["x"],"@language":["en"]})", R"({"@value":"x","@language":"en"})", true},
      {R"({"@value":["x"],"@language":["EN"]})", R"({"@value":"x","@language":"en"})", false},
      {R"({"@value":["x"],"@language":["en"]})", R"({"@value":"x"})", false},
      {R"({"@value":[1]})", R"({"@value":1.0})", false},
      {R"({"@value":["a",{}]})", R"({"@value":"b"})", false},
      {R"({"@value":[{}],"@type":["urn:T"]})", R"({"@value":"b","@type":"urn:T"})", true},
      {R"({"@value":[{}],"@type":[{}]})", R"({"@value":"b"})", false},
  };
  for (const auto& c : cases) {
    const Json pattern = J(c.pattern);
    EXPECT_EQ(value_match(&pattern, J(c.value)), c.expected) << c.pattern << " " << c.value;
  }
  EXPECT_TRUE(value_match(nullptr, J(R"({"@value":1})")));
}

TEST(FrameCleanup, PreserveAndNullMarkers) {
  FrameOptions options;
  options.bnodes_to_clear = {"_:b0"};
  struct Case {
    const char* in;
    const char* out;
  } preserve[] = {
      {R"({"@preserve":["<marker>"]})", R"("<marker>")"},
      {R"({"@preserve":[]})", R"("<marker>")"},
      {R"({"@preserve":[{"@preserve":[1]}]})", R"({"@preserve":[1]})"},
      {R"({"@preserve":"x","@id":"_:b0"})", R"({"@preserve":"x"})"},
      {R"({"@value":5,"@index":{"@preserve":[1]}})", R"({"@value":5,"@index":{"@preserve":[1]}})"},
      {R"({"@list":[{"@preserve":[1]}],"@index":"i"})", R"({"@list":[1],"@index":"i"})"},
      {R"([{"@id":"_:b0","p":[{"@preserve":[2]}]},{"@id":"_:b1"}])",
       R"([{"p":[2]},{"@id":"_:b1"}])"},
      {R"([{"@id":"x","p":[{"@preserve":[1]}]},{"@id":"x","p":[{"@preserve":[1]}]}])",
       R"([{"@id":"x","p":[1]},{"@id":"x","p":[1]}])"},
  };
  for (const auto& c : preserve) EXPECT_EQ(*cleanup_preserve(M(c.in), options), M(c.out)) << c.in;
  // Only markers change: the data's "@null" strings and nulls, in "@json"
  // literals and in "@context" too, stay.
  struct Case nulls[] = {
      {R"("<marker>")", "null"},
      {R"(["<marker>","a","<marker>"])", R"(["a"])"},
      {R"({"p":["<marker>"],"q":"<marker>","r":{"@value":"<marker>","@type":"T"}})",
       R"({"p":[],"q":null,"r":{"@value":null,"@type":"T"}})"},
      {R"([{"@id":"x","p":"<marker>"},{"@id":"x","p":"<marker>"}])",
       R"([{"@id":"x","p":null},{"@id":"x","p":null}])"},
      {R"({"@context":[null,{"t":null}],"p":"@null","j":{"z":[1,null,"@null"],"s":"@null"},)"
       R"("k":[null,{"@value":[null],"@type":"@json"}]})",
       R"({"@context":[null,{"t":null}],"p":"@null","j":{"z":[1,null,"@null"],"s":"@null"},)"
       R"("k":[null,{"@value":[null],"@type":"@json"}]})"},
  };
  for (const auto& c : nulls) EXPECT_EQ(*cleanup_null(M(c.in)), M(c.out)) << c.in;
}

JsonLdResult<Json> run(const char* input, const char* frame, FrameOptions options = {}) {
  return frame_merged_or_default(J(input), J(frame), options);
}

std::string framed(const char* input, const char* frame, FrameOptions options = {}) {
  auto r = run(input, frame, options);
  if (!r.ok()) return "error: " + r.error().display();
  return json::to_string(*r);
}

// `text` with each "<marker>" written as the null marker.
std::string marked(std::string text) {
  const std::string token = R"("<marker>")";
  const std::string marker = json::to_string(Json(std::string(kNullMarker)));
  for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at))
    text.replace(at, token.size(), marker);
  return text;
}

// a -> b twice (under two properties), b -> a: the embed modes in one table.
constexpr const char* kShared = R"([
  {"@id":"urn:a","@type":["urn:Top"],"urn:p":[{"@id":"urn:b"}],"urn:q":[{"@id":"urn:b"}]},
  {"@id":"urn:b","urn:r":[{"@id":"urn:a"}]}])";

TEST(FrameEmbedding, ModesTable) {
  struct Case {
    const char* embed;
    const char* expected;
  } cases[] = {
      {"@once",
       R"([{"@id":"urn:a","@type":["urn:Top"],"urn:p":[{"@id":"urn:b","urn:r":[{"@id":"urn:a"}]}],)"
       R"("urn:q":[{"@id":"urn:b"}]}])"},
      {"@always",
       R"([{"@id":"urn:a","@type":["urn:Top"],"urn:p":[{"@id":"urn:b","urn:r":[{"@id":"urn:a"}]}],)"
       R"("urn:q":[{"@id":"urn:b","urn:r":[{"@id":"urn:a"}]}]}])"},
      {"@never",
       R"([{"@id":"urn:a","@type":["urn:Top"],"urn:p":[{"@id":"urn:b"}],"urn:q":[{"@id":"urn:b"}]}])"},
      {"@link",
       R"([{"@id":"urn:a","@type":["urn:Top"],"urn:p":[{"@id":"urn:b","urn:r":[{"@id":"urn:a"}]}],)"
       R"("urn:q":[{"@id":"urn:b","urn:r":[{"@id":"urn:a"}]}]}])"},
  };
  for (const auto& c : cases) {
    FrameOptions options;
    options.embed = c.embed;
    EXPECT_EQ(framed(kShared, R"([{"@type":["urn:Top"]}])", options), c.expected) << c.embed;
  }
  // "@once" decides per top-level subject: b is embedded again under the next one.
  EXPECT_EQ(
      framed(kShared, R"([{}])"),
      R"([{"@id":"urn:a","@type":["urn:Top"],"urn:p":[{"@id":"urn:b","urn:r":[{"@id":"urn:a"}]}],)"
      R"("urn:q":[{"@id":"urn:b"}]},{"@id":"urn:b","urn:r":[{"@id":"urn:a","@type":["urn:Top"],)"
      R"("urn:p":[{"@id":"urn:b"}],"urn:q":[{"@id":"urn:b"}]}]}])");
}

TEST(FrameEmbedding, EmbedValuesAndFrameShape) {
  FrameOptions options;
  options.embed = "@sometimes";
  EXPECT_EQ(framed(kShared, R"([{}])", options),
            "error: jsonld.SyntaxError: Invalid JSON-LD syntax; invalid value of @embed.");
  options.embed = "@once";
  EXPECT_EQ(framed(kShared, R"([{"@embed":["@last"]}])"),
            "error: jsonld.SyntaxError: Invalid JSON-LD syntax; invalid value of @embed.");
  EXPECT_EQ(framed(kShared, R"([{"@embed":[7]}])"),
            "error: jsonld.SyntaxError: Invalid JSON-LD syntax; invalid value of @embed.");
  // Checked only once a subject matches.
  EXPECT_EQ(framed("[]", R"([{"@embed":["@first"]}])"), "[]");
  options.is11 = false;
  EXPECT_EQ(framed(kShared, R"([{"@type":["urn:Top"],"@embed":["@last"]}])", options),
            framed(kShared, R"([{"@type":["urn:Top"]}])"));
  // [false] is "@never".
  EXPECT_EQ(
      framed(kShared, R"([{"@type":["urn:Top"],"urn:p":[{"@embed":[false]}],"@explicit":[true]}])"),
      R"([{"@id":"urn:a","@type":["urn:Top"],"urn:p":[{"@id":"urn:b"}]}])");
  for (const char* frame : {"{}", "[]", "[{},{}]", R"(["a"])"}) {
    auto r = run(kShared, frame);
    ASSERT_FALSE(r.ok()) << frame;
    EXPECT_EQ(r.error().details(), J((std::string(R"({"frame":)") + frame + "}").c_str()));
  }
}

TEST(FrameEmbedding, SelfReferenceDefaultsReverseAndPruning) {
  FrameOptions options;
  options.embed = "@always";
  EXPECT_EQ(framed(R"([{"@id":"urn:s","urn:p":[{"@id":"urn:s"}]}])", "[{}]", options),
            R"([{"@id":"urn:s","urn:p":[{"@id":"urn:s"}]}])");
  EXPECT_EQ(
      framed(R"([{"@id":"urn:s","urn:p":[],"urn:q":[{"@value":"@null"}]}])",
             R"([{"urn:p":{},"urn:d":[{"@default":"x"}],"urn:e":[{"@omitDefault":true}],)"
             R"("urn:f":[{"@default":[]}],"@type":[{"@default":"urn:T"}],)"
             R"("urn:g":[{"@default":{"@value":"@null","@language":"en"}}]}])"),
      marked(R"([{"@id":"urn:s","urn:q":[{"@value":"@null"}],"@type":["urn:T"],"urn:d":["x"],)"
             R"("urn:f":["<marker>"],"urn:g":[{"@value":"<marker>","@language":"en"}],)"
             R"("urn:p":["<marker>"]}])"));
  EXPECT_EQ(
      framed(
          R"([{"@id":"urn:c","urn:parent":[{"@id":"urn:p"}]},{"@id":"urn:p","@type":["urn:P"]}])",
          R"([{"@type":["urn:P"],"@reverse":{"urn:parent":[{}]}}])"),
      R"([{"@id":"urn:p","@type":["urn:P"],"@reverse":{"urn:parent":[{"@id":"urn:c",)"
      R"("urn:parent":[{"@id":"urn:p"}]}]}}])");
  // A blank node met once loses its id; one met twice keeps it.
  EXPECT_EQ(
      framed(
          R"([{"@id":"urn:t","@type":["urn:T"],"urn:p":[{"@id":"_:x"},{"@id":"_:y"}],"urn:q":[{"@id":"_:y"}]}])",
          R"([{"@type":["urn:T"]}])"),
      R"([{"@id":"urn:t","@type":["urn:T"],"urn:p":[{},{"@id":"_:b1"}],"urn:q":[{"@id":"_:b1"}]}])");
}

TEST(FrameGraphs, MergedDefaultAndCycles) {
  const char* input = R"([{"@id":"urn:g","@graph":[{"@id":"urn:n","urn:p":[{"@value":1}]}]},
                           {"@id":"urn:n","urn:p":[{"@value":2}]}])";
  EXPECT_EQ(framed(input, R"([{"@id":["urn:n"]}])"),
            R"([{"@id":"urn:n","urn:p":[{"@value":2},{"@value":1}]}])");
  FrameOptions unmerged;
  unmerged.merged = false;
  EXPECT_EQ(framed(input, R"([{"@id":["urn:g"],"@graph":[{}]}])", unmerged),
            R"([{"@id":"urn:g","@graph":[{"@id":"urn:n","urn:p":[{"@value":1}]}]}])");
  // A graph holding a node with its own id, and two graphs naming each other.
  unmerged.embed = "@always";
  EXPECT_EQ(framed(R"([{"@id":"urn:g","@graph":[{"@id":"urn:g","urn:p":[{"@value":1}]}]}])",
                   R"([{"@graph":[{}]}])", unmerged),
            R"([{"@id":"urn:g","@graph":[{"@id":"urn:g","urn:p":[{"@value":1}]}]}])");
  auto r = run(R"([{"@id":"urn:g","@graph":[{"@id":"urn:h","@graph":[{"@id":"urn:g"}]}]}])",
               R"([{"@graph":[{}]}])", unmerged);
  ASSERT_TRUE(r.ok()) << r.error().display();
}

TEST(FrameGraphs, OnceScopeOfANamedGraph) {
  FrameOptions unmerged;
  unmerged.merged = false;
  // y, embedded under x inside the graph, is not listed again at the graph's top.
  EXPECT_EQ(framed(R"([{"@id":"urn:g","@graph":[{"@id":"urn:x","urn:p":[{"@id":"urn:y"}]},
                                                 {"@id":"urn:y","urn:v":[{"@value":1}]}]}])",
                   R"([{"@graph":[{}]}])", unmerged),
            R"([{"@id":"urn:g","@graph":[{"@id":"urn:x","urn:p":[{"@id":"urn:y","urn:v":)"
            R"([{"@value":1}]}]}]}])");
  // Each entry into the graph starts afresh: both top-level subjects get its nodes.
  EXPECT_EQ(
      framed(
          R"([{"@id":"urn:a","urn:r":[{"@id":"urn:g"}]},{"@id":"urn:b","urn:r":[{"@id":"urn:g"}]},
                      {"@id":"urn:g","@graph":[{"@id":"urn:x","urn:v":[{"@value":1}]}]}])",
          R"([{"urn:r":[{"@graph":[{}]}]}])", unmerged),
      R"([{"@id":"urn:a","urn:r":[{"@id":"urn:g","@graph":[{"@id":"urn:x","urn:v":[{"@value":1}]}]}]},)"
      R"({"@id":"urn:b","urn:r":[{"@id":"urn:g","@graph":[{"@id":"urn:x","urn:v":[{"@value":1}]}]}]}])");
}

TEST(FrameLimits, SharedDagChainsAndDeepFrames) {
  // 30 levels of a binary DAG: every level references both nodes of the next.
  Json dag = Json::array();
  for (int level = 0; level < 30; ++level) {
    for (const char* side : {"a", "b"}) {
      Json node = Json::object();
      node["@id"] = "urn:" + std::string(side) + std::to_string(level);
      if (level == 0 && side[0] == 'a') node["@type"] = Json::array({"urn:Top"});
      node["urn:next"] =
          refs({"urn:a" + std::to_string(level + 1), "urn:b" + std::to_string(level + 1)});
      dag.push_back(std::move(node));
    }
  }
  FrameOptions always;
  always.embed = "@always";
  auto r = frame_merged_or_default(dag, J(R"([{"@type":["urn:Top"]}])"), always);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code(), "embed limit exceeded");
  always.embed = "@link";
  r = frame_merged_or_default(dag, J(R"([{"@type":["urn:Top"]}])"), always);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code(), "embed limit exceeded");

  // A chain far longer than the depth bound, framed {}: embedding stops at it.
  constexpr int kChain = 8 * kMaxFramingDepth;
  Json chain = Json::array();
  for (int i = 0; i < kChain; ++i) {
    Json node = Json::object();
    node["@id"] = "urn:n" + std::to_string(i);
    node["urn:next"] = refs({"urn:n" + std::to_string(i + 1)});
    chain.push_back(std::move(node));
  }
  FrameOptions once;
  r = frame_merged_or_default(chain, J("[{}]"), once);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code(), "recursion limit exceeded");
  // With "@never" it is a flat listing of every node.
  once.embed = "@never";
  r = frame_merged_or_default(chain, J("[{}]"), once);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r->size(), static_cast<std::size_t>(kChain) + 1);

  // A frame nested far deeper than any document is refused by depth, not the stack.
  Json frame = Json::object();
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::object();
    outer["urn:next"] = Json::array();
    outer["urn:next"].push_back(std::move(frame));
    frame = std::move(outer);
  }
  Json frames = Json::array();
  frames.push_back(std::move(frame));
  FrameOptions deep;
  deep.embed = "@always";
  r = frame_merged_or_default(chain, frames, deep);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code(), "recursion limit exceeded");
}

}  // namespace
}  // namespace quorv::jsonld
