// The front's routing: the switch read for Engine::Auto, an explicit engine
// obeyed, the operations only one engine serves kept there, and each
// engine's standard code carried through.

#include "jsonld/operations.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine_setting.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;

Json parse(const char* text) { return json::parse(text).value(); }

using test_env::EngineSetting;

// Fails on both engines with the same standard code: which engine ran shows
// in the error.
const char* kBadId = R"({"@id": 5, "urn:p": "v"})";

struct Failing {
  Engine engine;
  ErrorCode code;
};

using Run = std::function<std::optional<Failing>(Engine, Session&)>;

template <class T>
std::optional<Failing> failing(const OperationResult<T>& outcome) {
  if (outcome) return std::nullopt;
  return Failing{outcome.error().engine, outcome.error().error_code()};
}

struct Operation {
  const char* name;
  Run run;
};

const Operation kOperations[] = {
    {"expand",
     [](Engine e, Session& s) { return failing(operations::expand(parse(kBadId), {}, s, e)); }},
    {"compact",
     [](Engine e, Session& s) {
       return failing(operations::compact(parse(kBadId), Json::object(), {}, s, e));
     }},
    {"flatten",
     [](Engine e, Session& s) {
       return failing(operations::flatten(parse(kBadId), std::nullopt, {}, s, e));
     }},
    {"frame",
     [](Engine e, Session& s) {
       return failing(operations::frame(parse(kBadId), Json::object(), {}, s, e));
     }},
    {"toRdf",
     [](Engine e, Session& s) {
       JsonLdOptions o;
       o.format = "application/n-quads";
       return failing(operations::to_rdf(parse(kBadId), o, s, e));
     }},
    {"canonize",
     [](Engine e, Session& s) { return failing(operations::canonize(parse(kBadId), {}, s, e)); }},
};

TEST(Front, AutoFollowsTheSwitchAndAnExplicitEngineIsObeyed) {
  struct Case {
    const char* setting;
    Engine requested;
    Engine expected;
  };
  const Case cases[] = {
      {nullptr, Engine::Auto, Engine::Second}, {"0", Engine::Auto, Engine::First},
      {"off", Engine::Second, Engine::Second}, {nullptr, Engine::First, Engine::First},
      {"1", Engine::First, Engine::First},
  };
  for (const Case& c : cases) {
    EngineSetting setting(c.setting);
    EXPECT_EQ(resolve_engine(c.requested), c.expected);
    for (const Operation& op : kOperations) {
      Session session;
      std::optional<Failing> failed = op.run(c.requested, session);
      ASSERT_TRUE(failed) << op.name;
      EXPECT_EQ(failed->engine, c.expected)
          << op.name << " with the switch " << (c.setting ? c.setting : "unset");
      EXPECT_EQ(failed->code, ErrorCode::InvalidIdValue) << op.name;
    }
  }
}

TEST(Front, WhatOnlyTheFirstEngineServesStaysThere) {
  EngineSetting setting(nullptr);
  Session session;
  // toRdf without N-Quads output: the JSON quads of the first engine.
  auto quads = operations::to_rdf(parse(kBadId), {}, session, Engine::Second);
  ASSERT_FALSE(quads);
  EXPECT_EQ(quads.error().engine, Engine::First);
  // N-Quads input to canonize.
  JsonLdOptions nquads_input =
      read_jsonld_options(parse(R"({"algorithm": "RDFC-1.0", "format": "application/n-quads",
                "inputFormat": "application/n-quads"})"));
  auto canonical = operations::canonize(Json("<urn:s> <urn:p> \"x\" .\n"), nquads_input, session,
                                        Engine::Second);
  ASSERT_TRUE(canonical) << canonical.error().display();
  EXPECT_EQ(*canonical, "<urn:s> <urn:p> \"x\" .\n");
}

TEST(Front, EachEngineSpeaksInItsOwnWords) {
  Session session;
  auto first = operations::expand(parse(kBadId), {}, session, Engine::First);
  auto second = operations::expand(parse(kBadId), {}, session, Engine::Second);
  ASSERT_FALSE(first);
  ASSERT_FALSE(second);
  EXPECT_EQ(first.error().message(), first.error().display());
  EXPECT_TRUE(first.error().text.empty());
  // The second engine's text as it gave it, and tagged in the first's form.
  EXPECT_FALSE(second.error().text.empty());
  EXPECT_EQ(second.error().message(), second.error().text);
  EXPECT_EQ(second.error().display(), second.error().text + ": expand_v2");
}

// A second-engine loader that cannot be built fails the call on that engine
// only, with the code-less text of the loader.
TEST(Front, ASessionWhoseDocumentsTheSecondEngineRefusesFailsOnlyThere) {
  document_loader::DocumentMap documents;
  documents["not an iri"] = Json::object();
  Session session(documents);
  const Json input = parse(R"({"urn:p": "v"})");
  EXPECT_TRUE(operations::expand(input, {}, session, Engine::First));
  auto second = operations::expand(input, {}, session, Engine::Second);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().engine, Engine::Second);
  EXPECT_EQ(second.error().text.rfind("invalid context URL not an iri", 0), 0u)
      << second.error().text;
}

// Without an algorithm or format, canonize writes RDFC-1.0 N-Quads on both
// engines, as every door does; what the caller names is kept and checked.
TEST(Front, CanonizeDefaultsTheAlgorithmAndFormat) {
  const Json doc = parse(R"({"@id": "urn:s", "urn:p": [{"@id": "_:b"}, "x"]})");
  const std::string expected = "<urn:s> <urn:p> \"x\" .\n<urn:s> <urn:p> _:c14n0 .\n";
  struct Case {
    const char* name;
    JsonLdOptions options;
    const char* failure;  // nullptr: the canonical text above
  };
  const Case cases[] = {
      {"no options", JsonLdOptions{}, nullptr},
      {"{}", read_jsonld_options(Json::object()), nullptr},
      {"null", read_jsonld_options(Json()), nullptr},
      {"algorithm only", read_jsonld_options(parse(R"({"algorithm": "RDFC-1.0"})")), nullptr},
      {"format only", read_jsonld_options(parse(R"({"format": "application/n-quads"})")), nullptr},
      {"a base and nothing else", read_jsonld_options(parse(R"({"base": "urn:x"})")), nullptr},
      {"another algorithm", read_jsonld_options(parse(R"({"algorithm": "x"})")),
       "Invalid RDF Dataset Canonicalization algorithm: x"},
      {"algorithm null", read_jsonld_options(parse(R"({"algorithm": null})")),
       "invalid type: null, expected a string"},
  };
  for (Engine engine : {Engine::First, Engine::Second}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (engine == Engine::First ? ", first" : ", second"));
      Session session;
      auto out = operations::canonize(doc, c.options, session, engine);
      if (!c.failure) {
        ASSERT_TRUE(out) << out.error().message();
        EXPECT_EQ(*out, expected);
      } else {
        ASSERT_FALSE(out);
        EXPECT_NE(out.error().message().find(c.failure), std::string::npos)
            << out.error().message();
      }
    }
  }
}

}  // namespace
}  // namespace quorv::jsonld
