// What context processing keeps is bounded, on both engines: what a session
// keeps stays within its budget.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "jsonld/context_limits.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/context/processed_cache.hpp"
#include "jsonld/v2/loader.hpp"

namespace quorv::jsonld::context_size_bound_test {
namespace {

using json::Json;

const char* engine_name(Engine engine) { return engine == Engine::First ? "first" : "second"; }

// `terms` terms t0, t1, ... whose values are `value(i)`, and the extra members.
Json terms(int count, const std::function<std::string(int)>& value, Json members = Json::object()) {
  for (int i = 0; i < count; ++i) members["t" + std::to_string(i)] = value(i);
  return members;
}

// Many large contexts, one per operation of one session: each state is made,
// but the session keeps states up to its budget only, and a state it let go
// is made again when needed.
TEST(ContextSizeBound, SessionCachesHoldAtMostTheirBudget) {
  constexpr int kContexts = 60;
  document_loader::DocumentMap docs;
  auto url = [](int n) { return "http://ex.org/c" + std::to_string(n); };
  for (int n = 0; n < kContexts; ++n) {
    // About 1 MB of definitions: 2,000 terms of 200-character IRIs.
    const std::string prefix = "http://ex.org/" + std::to_string(n) + "/" + std::string(180, 'a');
    docs[url(n)] =
        Json{{"@context", terms(2000, [&](int i) { return prefix + std::to_string(i); })}};
  }
  for (Engine engine : {Engine::First, Engine::Second}) {
    Session session(docs);
    auto held = [&]() -> std::size_t {
      if (engine == Engine::First) return session.processed_contexts().held_bytes();
      return (*jsonld_v2::session_loader(session))->cache->held_bytes();
    };
    for (int round = 0; round < 2; ++round) {
      for (int n = 0; n < kContexts; ++n) {
        const Json document = {{"@context", url(n)}, {"t1", 1}};
        auto r = operations::expand(document, {}, session, engine);
        ASSERT_TRUE(r) << url(n) << " on the " << engine_name(engine)
                       << " engine: " << r.error().message();
        const std::string iri =
            "http://ex.org/" + std::to_string(n) + "/" + std::string(180, 'a') + "1";
        ASSERT_TRUE((*r)[0].contains(iri)) << json::to_string(*r).substr(0, 300);
        // The results and the last results, each within the budget.
        EXPECT_LE(held(), 2 * kProcessedCacheBytes) << engine_name(engine) << " engine";
      }
    }
    EXPECT_GT(held(), 0u) << engine_name(engine) << " engine";
  }
}

}  // namespace
}  // namespace quorv::jsonld::context_size_bound_test
