// The process-wide cache of contexts processed from embedded documents: a
// fresh session reuses what an earlier one processed, and a caller's own
// document under an embedded URL is never served from it nor put into it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/context/processed_cache.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v2/loader.hpp"
#include "test_data.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;

constexpr const char* kCredentialsV1 = "https://www.w3.org/2018/credentials/v1";

Json bench_credential() { return test_data::own_json("credential.jsonld"); }

TEST(SharedContexts, AFreshSessionProcessesNoEmbeddedContextAgain) {
  const Json doc = bench_credential();
  // A caller document under another URL leaves the embedded ones shareable.
  const document_loader::DocumentMap mine = {{"urn:unused", Json{{"@context", Json::object()}}}};
  std::string first;
  {
    Session warm(mine);
    first = json::to_string(expand(doc, Json::object(), warm).value());
  }
  Session fresh(mine);
  EXPECT_EQ(json::to_string(expand(doc, Json::object(), fresh).value()), first);
  EXPECT_EQ(fresh.processed_contexts().processed_count(), 0u);

  // The second engine: the fresh session's own cache stays empty.
  auto v2 = [&](Session& s) {
    return json::to_string(operations::expand(doc, read_jsonld_options(Json::object()), s).value());
  };
  {
    Session warm(mine);
    first = v2(warm);
  }
  Session again(mine);
  EXPECT_EQ(v2(again), first);
  auto loader = jsonld_v2::session_loader(again);
  ASSERT_TRUE(*loader);
  ASSERT_NE((*loader)->cache->shared(), nullptr);
  EXPECT_EQ((*loader)->cache->size(), 0u);
}

// Second engine: a plain session shares what it made from embedded documents,
// while the results of an input's inline scoped context, and the context
// itself, stay with that session and go with it.
TEST(SharedContexts, InlineScopedContextsOfAnInputStayWithTheirSession) {
  const Json doc = bench_credential();
  auto v2 = [](const Json& input, Session& s) {
    return operations::expand(input, read_jsonld_options(Json::object()), s, Engine::Second).ok();
  };
  auto own_entries = [](Session& s) {
    auto loader = jsonld_v2::session_loader(s);
    return (*loader)->cache->size();
  };
  {
    Session warm;
    ASSERT_TRUE(v2(doc, warm));
  }
  const std::size_t process_warm = jsonld_v2::preloaded_documents().cache->size();
  EXPECT_GT(process_warm, 0u);
  Session fresh;
  ASSERT_TRUE(v2(doc, fresh));
  EXPECT_EQ(own_entries(fresh), 0u);

  const Json inline_scoped = json::parse(R"({"@context": {"p": {"@id": "http://ex.org/p",
      "@context": {"q": "http://ex.org/q"}}}, "p": {"q": "v"}})")
                                 .value();
  Session plain;
  ASSERT_TRUE(v2(inline_scoped, plain));
  EXPECT_GT(own_entries(plain), 0u);
  EXPECT_EQ(jsonld_v2::preloaded_documents().cache->size(), process_warm);
}

// Each engine, warmed by a plain session, then a session whose own document
// for the credentials URL maps the credential type elsewhere, then a plain
// one again.
TEST(SharedContexts, ACallerDocumentForAnEmbeddedUrlWins) {
  const Json doc = {{"@context", kCredentialsV1}, {"@type", "VerifiableCredential"}};
  const Json mine = {{"@context", {{"VerifiableCredential", "urn:mine:type"}}}};
  auto v1 = [&](Session& s) { return json::to_string(expand(doc, Json::object(), s).value()); };
  auto v2 = [&](Session& s) {
    return json::to_string(operations::expand(doc, read_jsonld_options(Json::object()), s).value());
  };
  struct Engine {
    const char* name;
    std::function<std::string(Session&)> run;
  };
  for (const Engine& engine : {Engine{"v1", v1}, Engine{"v2", v2}}) {
    Session plain;
    const std::string embedded = engine.run(plain);
    EXPECT_NE(embedded.find("https://www.w3.org/2018/credentials#VerifiableCredential"),
              std::string::npos)
        << engine.name;
    Session caller({{kCredentialsV1, mine}});
    const std::string own = engine.run(caller);
    EXPECT_NE(own.find("urn:mine:type"), std::string::npos) << engine.name << own;
    Session after;
    EXPECT_EQ(engine.run(after), embedded) << engine.name;
  }
}

}  // namespace
}  // namespace quorv::jsonld
