// Native framing: its matching, embedding and output rules, its errors, and
// hostile input.

#include "jsonld/v2/framing/frame_native.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/json.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v2/expand.hpp"
#include "stack_probe.hpp"

namespace {

using quorv::json::Json;

Json json_of(const std::string& text) { return quorv::json::parse(text).value(); }

class FrameNative : public ::testing::Test {
 protected:
  std::string run(const Json& input, const Json& frame, const Json& options = Json::object()) {
    auto r = quorv::jsonld_v2::frame_native(input, frame, options, session_);
    return r ? quorv::json::to_string(*r) : "error: " + r.error().message;
  }
  // Equal as JSON-LD objects (member order free, array order kept).
  void expect_framed(const std::string& input, const std::string& frame,
                     const std::string& expected, const std::string& options = "{}") {
    auto r =
        quorv::jsonld_v2::frame_native(json_of(input), json_of(frame), json_of(options), session_);
    ASSERT_TRUE(r.ok()) << frame << ": " << r.error().message;
    EXPECT_TRUE(quorv::json::strict_equal(*r, json_of(expected)))
        << frame << " " << options << "\n  got " << quorv::json::to_string(*r);
  }
  quorv::jsonld::Session session_;
};

constexpr const char* kV = R"("@context":{"@vocab":"urn:v:","@base":"urn:x:"})";

// The frame's context compacts each embedded node's types as its property's
// scoped context has them.
TEST_F(FrameNative, TypesCompactUnderTheirPropertysScopedContext) {
  expect_framed(
      R"({"@id": "http://ex.org/s", "@type": "http://ex.org/S",
          "http://ex.org/vc": {"@id": "http://ex.org/c", "@type": "http://ex.org/VC"}})",
      R"({"@context": {"S": "http://ex.org/S", "VC": "http://ex.org/VC",
                       "vc": {"@id": "http://ex.org/vc", "@context": null}}, "@type": "S"})",
      R"({"@context": {"S": "http://ex.org/S", "VC": "http://ex.org/VC",
                       "vc": {"@id": "http://ex.org/vc", "@context": null}},
          "@id": "http://ex.org/s", "@type": "S",
          "vc": {"@id": "http://ex.org/c", "@type": "http://ex.org/VC"}})");
}

TEST_F(FrameNative, MatchingAndEmbedding) {
  const std::string cycle = std::string("{") + kV +
                            R"(,"@graph":[{"@id":"a","@type":"T","k":{"@id":"b"}},)" +
                            R"({"@id":"b","k":{"@id":"a"}}]})";
  const std::string twice =
      std::string("{") + kV + R"(,"@id":"a","@type":"T","p":{"@id":"c","n":1},"q":{"@id":"c"}})";
  const std::string ctx = R"("@context":{"@vocab":"urn:v:"})";
  struct Case {
    std::string input, frame, expected, options = "{}";
  } cases[] = {
      // Both nodes are results; each embeds the other once, then refers back.
      {cycle, "{" + ctx + "}",
       "{" + ctx +
           R"(,"@graph":[{"@id":"urn:a","@type":"T","k":{"@id":"urn:b","k":{"@id":"urn:a"}}},)"
           R"({"@id":"urn:b","k":{"@id":"urn:a","@type":"T","k":{"@id":"urn:b"}}}]})"},
      // Embedded at the first occurrence, a reference at the second.
      {twice, "{" + ctx + R"(,"@type":"T"})",
       "{" + ctx + R"(,"@id":"urn:a","@type":"T","p":{"@id":"urn:c","n":1},"q":{"@id":"urn:c"}})"},
      // "@type": [] selects untyped nodes, [{}] typed ones.
      {cycle, "{" + ctx + R"(,"@type":[]})",
       "{" + ctx + R"(,"@id":"urn:b","k":{"@id":"urn:a","@type":"T","k":{"@id":"urn:b"}}})"},
      {cycle, "{" + ctx + R"(,"@type":{},"k":{"@embed":"@never"}})",
       "{" + ctx + R"(,"@id":"urn:a","@type":"T","k":{"@id":"urn:b"}})"},
      // A property valued [] excludes nodes having it; other values do not constrain.
      {twice, "{" + ctx + R"(,"p":[]})", "{" + ctx + R"(,"@id":"urn:c","n":1,"p":null})"},
      {twice, "{" + ctx + R"(,"n":{"@type":"Nope"}})",
       "{" + ctx +
           R"(,"@graph":[{"@id":"urn:a","@type":"T","p":{"@id":"urn:c","n":1},)"
           R"("q":{"@id":"urn:c"},"n":null},{"@id":"urn:c","n":1}]})"},
      // A subframe type the referenced node lacks drops the value.
      {twice, "{" + ctx + R"(,"@type":"T","p":{"@type":"Nope"},"q":{}})",
       "{" + ctx + R"(,"@id":"urn:a","@type":"T","q":{"@id":"urn:c","n":1},"p":null})"},
      // "@explicit" keeps only what the frame names; options change nothing.
      {twice, "{" + ctx + R"(,"@type":"T","@explicit":true,"q":{}})",
       "{" + ctx + R"(,"@id":"urn:a","@type":"T","q":{"@id":"urn:c","n":1}})",
       R"({"explicit":false,"embed":"@never","requireAll":true})"},
      // Blank nodes keep their node-map labels.
      {std::string("{") + kV + R"(,"@type":"T","p":{"n":1}})", "{" + ctx + R"(,"@type":"T"})",
       "{" + ctx + R"(,"@id":"_:b0","@type":"T","p":{"@id":"_:b1","n":1}})"},
      // Reverse properties: the subjects referring to the node, embedded.
      {twice, "{" + ctx + R"(,"@type":[],"@reverse":{"urn:v:p":{}}})",
       "{" + ctx +
           R"(,"@id":"urn:c","n":1,"@reverse":{"p":{"@id":"urn:a","@type":"T",)"
           R"("p":{"@id":"urn:c"},"q":{"@id":"urn:c"}}}})"},
  };
  for (const auto& c : cases) expect_framed(c.input, c.frame, c.expected, c.options);
}

TEST_F(FrameNative, NamedGraphs) {
  const std::string input =
      std::string("{") + kV +
      R"(,"@graph":[{"@id":"g","p":1,"@graph":[{"@id":"m","@type":"T"},)"
      R"({"@id":"n","q":2}]},{"@id":"_:pure","@graph":[{"@id":"w","@type":"T"},)"
      R"({"@id":"z","q":3}]}]})";
  const std::string ctx = R"("@context":{"@vocab":"urn:v:"})";
  // A pure graph node frames its members with the frame itself (and a blank
  // one loses its identifier); another node frames them with an empty frame.
  // Defaults reach into "@graph" arrays.
  expect_framed(input, "{" + ctx + R"(,"@type":[],"q":[]})",
                "{" + ctx +
                    R"(,"@graph":[{"@graph":[{"@id":"urn:z","q":3}]},)"
                    R"({"@id":"urn:g","p":1,"@graph":[{"@id":"urn:m","@type":"T","q":null},)"
                    R"({"@id":"urn:n","q":2}]}]})");
  // A member that states nothing (embedded in another, or only referred to)
  // is left out of its graph.
  expect_framed(std::string("{") + kV +
                    R"(,"@id":"g","@graph":[{"@id":"a","k":{"@id":"b"},"r":{"@id":"c"}},)"
                    R"({"@id":"b","n":1}]})",
                "{" + ctx + "}",
                "{" + ctx +
                    R"(,"@id":"urn:g","@graph":[{"@id":"urn:a","k":{"@id":"urn:b","n":1},)"
                    R"("r":{"@id":"urn:c"}}]})");
  // Where the node naming a graph frames fewer members than the top-level
  // frame asks for, the rest stand at the top, once, under the graph's name.
  expect_framed(std::string("{") + kV +
                    R"(,"@id":"s","r":{"@id":"_:G","@graph":[{"@id":"m","@type":"T"},)"
                    R"({"@id":"n","q":2}]}})",
                "{" + ctx + R"(,"r":{"@type":"T"}})",
                "{" + ctx +
                    R"(,"@graph":[{"@id":"_:b0","@graph":[{"@id":"urn:n","q":2,"r":null}]},)"
                    R"({"@id":"urn:s","r":{"@id":"_:b0","@graph":{"@id":"urn:m","@type":"T"}}}]})");
}

TEST_F(FrameNative, DefaultsAndShapes) {
  const std::string input = std::string("{") + kV + R"(,"@id":"a","@type":"T","k":{"@id":"b"}})";
  const std::string ctx = R"("@context":{"@vocab":"urn:v:","s":{"@container":"@set"}})";
  struct Case {
    std::string frame, expected, options = "{}";
  } cases[] = {
      {"{" + ctx +
           R"(,"@type":"T","name":{},"s":{},"d":{"@default":"n/a"},"o":{"@omitDefault":true}})",
       "{" + ctx +
           R"(,"@id":"urn:a","@type":"T","k":{"@id":"urn:b"},"name":null,"s":[],"d":"n/a"})"},
      // "@null" is framing's marker for null, alone or as an item.
      {"{" + ctx +
           R"(,"@type":"T","n":{"@default":"@null"},"s":{"@default":"@null"},)"
           R"("m":{"@default":["@null","x"]},"e":{"@default":"@nul"}})",
       "{" + ctx +
           R"(,"@id":"urn:a","@type":"T","k":{"@id":"urn:b"},"n":null,"s":[],"m":["x"],"e":"@nul"})"},
      {"{" + ctx + R"(,"@type":"T","k":{"n":{}}})",
       "{" + ctx + R"(,"@id":"urn:a","@type":"T","k":{"@id":"urn:b","n":null}})"},
      {"{" + ctx + R"(,"@type":"T"})",
       "{" + ctx + R"(,"@graph":[{"@id":"urn:a","@type":"T","k":{"@id":"urn:b"}}]})",
       R"({"omitGraph":false})"},
      {"{" + ctx + R"(,"@type":"T"})",
       "{" + ctx + R"(,"@graph":[{"@id":"urn:a","@type":"T","k":{"@id":"urn:b"}}]})",
       R"({"processingMode":"json-ld-1.0"})"},
      {R"({"@type":"urn:v:None"})", R"({"@graph":[]})", R"({"specVersion":"json-ld-1.0"})"},
  };
  for (const auto& c : cases) expect_framed(input, c.frame, c.expected, c.options);

  // A JSON literal is data: no frame entry reaches into it. A default given
  // as a value is written as given; the null marker under a JSON literal term
  // whose IRI is a JSON literal term too has no form that reads as nothing.
  const std::string json_ctx =
      R"("@context":{"@vocab":"urn:v:","q":{"@id":"urn:v:q","@type":"@json"}})";
  const std::string literal = "{" + json_ctx + R"(,"@id":"urn:x:a","@type":"T","q":{"a":1}})";
  const Case literal_cases[] = {
      {"{" + json_ctx + R"(,"q":{"a2":{}}})", literal},
      {"{" + json_ctx + R"(,"@type":"T","z":{"@default":"n/a"},"w":{}})",
       "{" + json_ctx + R"(,"@id":"urn:x:a","@type":"T","q":{"a":1},"z":"n/a","w":null})"},
      {R"({"@context":{"@vocab":"urn:v:","z":{"@id":"urn:v:z","@type":"@json"},)"
       R"("urn:v:z":{"@type":"@json"}},"@type":"T","z":{}})",
       R"({"@context":{"@vocab":"urn:v:","z":{"@id":"urn:v:z","@type":"@json"},)"
       R"("urn:v:z":{"@type":"@json"}},"@id":"urn:x:a","@type":"T",)"
       R"("q":{"@value":{"a":1},"@type":"@json"}})"},
  };
  for (const auto& c : literal_cases) expect_framed(literal, c.frame, c.expected, c.options);
}

TEST_F(FrameNative, FailureTexts) {
  const Json input = json_of(std::string("{") + kV + R"(,"@id":"a","k":{"@id":"b"}})");
  struct Case {
    Json input, frame, options;
    std::string expected;
  } cases[] = {
      {input, json_of(R"({"urn:v:k":{"@embed":"@sometimes"}})"), Json::object(),
       "error: frame_native: invalid @embed value"},
      {input, json_of(R"({"@embed":{"@value":3}})"), Json::object(),
       "error: frame_native: invalid @embed value"},
      {json_of(R"({"@context":"urn:vantrel:input","@id":"urn:a"})"), Json::object(), Json::object(),
       "error: recursive context inclusion"},
      {input, Json::object(), json_of(R"({"processingMode":"JSON-LD-1.0"})"),
       "error: unknown processingMode: JSON-LD-1.0"},
      {json_of(R"({"@context":{"@vocab":5}})"), Json::object(), Json::object(),
       "error: frame_native: expand failed: "},
      {input, json_of(R"({"@context":"urn:not:loaded"})"), Json::object(),
       "error: frame_native: frame expand failed: "},
  };
  for (const auto& c : cases) {
    std::string got = run(c.input, c.frame, c.options);
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << got;
  }
}

TEST_F(FrameNative, FramesWhoseIdOrTypeNamesNoIriAreRefused) {
  const Json input = json_of(R"({"@id":"urn:a","@type":"urn:v:T","urn:v:k":{"@id":"urn:b"}})");
  const char* refused[] = {
      R"({"@type":"T"})", R"({"@type":["urn:v:T","T"]})", R"({"@type":"_:t"})",
      R"({"@id":"_:a"})", R"({"urn:v:k":{"@type":"T"}})",
  };
  for (const char* frame : refused)
    EXPECT_EQ(run(input, json_of(frame)).substr(0, 35), "error: frame_native: invalid frame:")
        << frame;
  EXPECT_EQ(run(input, json_of(R"({"@type":"T"})")),
            R"(error: frame_native: invalid frame: @type must be an IRI, not "T")");
  // A context that makes the word an IRI, wildcards and defaults are fine.
  const char* accepted[] = {
      R"({"@context":{"@vocab":"urn:v:"},"@type":"T"})",
      R"({"@type":{}})",
      R"({"@type":[]})",
      R"({"urn:v:k":{"@default":{"@type":"T"}}})",
  };
  for (const char* frame : accepted)
    EXPECT_EQ(run(input, json_of(frame)).rfind("error", 0), std::string::npos) << frame;
}

// A bipartite layer of `width` nodes, `layers` deep, each node referring
// to every node of the next layer.
Json layered_dag(int layers, int width) {
  Json graph = Json::array();
  for (int l = 0; l < layers; ++l)
    for (int w = 0; w < width; ++w) {
      Json node = Json::object();
      node["@id"] = "urn:n:" + std::to_string(l) + "-" + std::to_string(w);
      if (l + 1 < layers) {
        Json next = Json::array();
        for (int v = 0; v < width; ++v)
          next.push_back(Json{{"@id", "urn:n:" + std::to_string(l + 1) + "-" + std::to_string(v)}});
        node["urn:p"] = std::move(next);
      }
      graph.push_back(std::move(node));
    }
  Json doc = Json::object();
  doc["@graph"] = std::move(graph);
  return doc;
}

TEST_F(FrameNative, HostileInputEndsCleanly) {
  // 30 levels of two nodes each, 2^30 paths: each node is copied once per subject.
  auto dag = quorv::jsonld_v2::frame_native(layered_dag(30, 2), json_of(R"({"@embed":"@always"})"),
                                            Json::object(), session_);
  ASSERT_TRUE(dag.ok()) << dag.error().message;
  EXPECT_EQ((*dag)["@graph"].size(), 60u);

  // Quadratic copies (each subject embeds all below it) reach the cap.
  EXPECT_EQ(run(layered_dag(250, 2), json_of("{}")),
            "error: frame_native: embedding limit exceeded");

  // A 100,000-node chain nests deeper than the limit.
  Json chain = Json::array();
  for (int i = 0; i < 100000; ++i) {
    Json node = Json::object();
    node["@id"] = "urn:c:" + std::to_string(i);
    node["urn:next"] = Json{{"@id", "urn:c:" + std::to_string(i + 1)}};
    chain.push_back(std::move(node));
  }
  EXPECT_EQ(run(chain, json_of("{}")), "error: frame_native: recursion limit exceeded");

  // A graph holding its own node, and two graphs naming each other.
  auto self = quorv::jsonld_v2::frame_native(
      json_of(R"({"@id":"urn:g","urn:p":1,"@graph":{"@id":"urn:g","@graph":{"@id":"urn:g"}}})"),
      Json::object(), Json::object(), session_);
  EXPECT_TRUE(self.ok()) << self.error().message;
  auto pair = quorv::jsonld_v2::frame_native(
      json_of(R"([{"@id":"urn:a","@graph":{"@id":"urn:b","urn:p":1}},)"
              R"({"@id":"urn:b","@graph":{"@id":"urn:a","urn:p":2}}])"),
      Json::object(), Json::object(), session_);
  EXPECT_TRUE(pair.ok()) << pair.error().message;

  // 100,000-level frames fail in frame expansion.
  Json deep = Json::object();
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::object();
    outer["urn:p"] = std::move(deep);
    deep = std::move(outer);
  }
  EXPECT_EQ(run(json_of(R"({"@id":"urn:a","urn:p":1})"), deep)
                .rfind("error: frame_native: frame expand failed: ", 0),
            0u);
  Json deep_array = Json::array();
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::array();
    outer.push_back(std::move(deep_array));
    deep_array = std::move(outer);
  }
  Json frame = Json::object();
  frame["urn:p"] = std::move(deep_array);
  EXPECT_EQ(run(json_of(R"({"@id":"urn:a","urn:p":1})"), frame).rfind("error: ", 0), 0u);
}

// A chain as deep as the bounds allow, each node embedded in the one before
// ("@always"), framed and its output expanded again (as a derivation does),
// each on an 8 MB stack in every build.
TEST_F(FrameNative, DeepEmbeddingHoldsWithinTheHostStack) {
  for (int length : {240, 2000}) {
    Json chain = Json::array();
    for (int i = 0; i < length; ++i) {
      Json node = Json::object();
      node["@id"] = "urn:c:" + std::to_string(i);
      node["urn:next"] = Json{{"@id", "urn:c:" + std::to_string(i + 1)}};
      chain.push_back(std::move(node));
    }
    std::optional<quorv::Result<Json, quorv::jsonld_v2::DriverError>> framed;
    quorv::test::stack_used(quorv::test::kHostStack, [&] {
      framed = quorv::jsonld_v2::frame_native(
          chain, json_of(R"({"@id":"urn:c:0","@embed":"@always"})"), Json::object(), session_);
    });
    if (length > 1000) {
      ASSERT_FALSE(framed->ok());
      EXPECT_EQ(framed->error().message, "frame_native: recursion limit exceeded");
      continue;
    }
    ASSERT_TRUE(framed->ok()) << framed->error().message;
    bool expanded = false;
    quorv::test::stack_used(quorv::test::kHostStack, [&] {
      expanded =
          quorv::jsonld_v2::expand_v2(**framed, Json::object(), quorv::jsonld_v2::CallerContexts{})
              .ok();
    });
    EXPECT_TRUE(expanded);
  }
}

}  // namespace
