// One session shared by eight threads, started together on cold caches so
// that loading, context processing and inverse-context building race: every
// thread gets what one thread alone gets. Run under ThreadSanitizer by
// `make test-tsan`.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "json/json.hpp"
#include "jsonld/operations.hpp"
#include "jsonld/options.hpp"
#include "jsonld/session.hpp"
#include "jsonld/v1/operations/canonize.hpp"
#include "jsonld/v1/operations/compact.hpp"
#include "jsonld/v1/operations/expand.hpp"
#include "jsonld/v1/operations/to_rdf.hpp"
#include "test_data.hpp"

namespace quorv::jsonld {
namespace {

using json::Json;

constexpr std::size_t kThreads = 8;

Json credential() { return test_data::own_json("credential.jsonld"); }

template <class T, class E>
std::string shown(const Result<T, E>& r) {
  if (!r) return "error: " + r.error().display();
  if constexpr (std::is_same_v<T, std::string>)
    return *r;
  else
    return json::to_string(*r);
}

struct Op {
  const char* name;
  std::function<std::string(Session&)> run;
};

std::vector<Op> operations(const Json& doc) {
  const Json nquads = {{"algorithm", "RDFC-1.0"}, {"format", "application/n-quads"}};
  return {
      {"expand", [doc](Session& s) { return shown(expand(doc, Json::object(), s)); }},
      {"toRdf", [doc, nquads](Session& s) { return shown(to_rdf(doc, nquads, s)); }},
      {"canonize",
       [doc, nquads](Session& s) {
         return shown(operations::canonize(doc, read_jsonld_options(nquads), s));
       }},
      {"compact",
       [doc](Session& s) { return shown(compact(doc, doc["@context"], Json::object(), s)); }},
  };
}

// Runs every operation on each of kThreads threads at once, thread t starting
// with operation t mod their number; got[t][i] is operation i's text on thread t.
template <class Run>
std::vector<std::vector<std::string>> on_all_threads(const std::vector<Op>& ops, Run run) {
  std::latch start(kThreads);
  std::vector<std::vector<std::string>> got(kThreads, std::vector<std::string>(ops.size()));
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (std::size_t k = 0; k < ops.size(); ++k) {
        std::size_t i = (t + k) % ops.size();
        got[t][i] = run(t, ops[i]);
      }
    });
  }
  for (auto& th : threads) th.join();
  return got;
}

// Placed first, so the process-wide context cache starts cold: eight
// sessions of their own fill and read it at once.
TEST(SessionThreads, EightSessionsOfTheirOwnShareEmbeddedContexts) {
  const Json doc = credential();
  const std::vector<Op> ops = operations(doc);
  const auto got = on_all_threads(ops, [](std::size_t t, const Op& op) {
    // Half with a caller document of their own beside the embedded ones.
    Session own(t % 2 ? document_loader::DocumentMap{{"urn:unused", Json::object()}}
                      : document_loader::DocumentMap{});
    return op.run(own);
  });
  for (std::size_t i = 0; i < ops.size(); ++i) {
    Session alone;
    const std::string expected = ops[i].run(alone);
    ASSERT_EQ(expected.rfind("error:", 0), std::string::npos) << ops[i].name << expected;
    for (std::size_t t = 0; t < kThreads; ++t)
      EXPECT_EQ(got[t][i], expected) << ops[i].name << " on thread " << t;
  }
}

TEST(SessionThreads, EightThreadsOnOneColdSessionAgreeWithOne) {
  const Json doc = credential();
  const std::vector<Op> ops = operations(doc);
  std::vector<std::string> expected;
  for (const Op& op : ops) {
    Session alone;
    expected.push_back(op.run(alone));
    ASSERT_EQ(expected.back().rfind("error:", 0), std::string::npos) << op.name << expected.back();
  }

  // Each round a new session; thread i starts with operation i mod 4, so
  // every operation fills the caches while the others read them.
  for (int round = 0; round < 2; ++round) {
    Session shared;
    const auto got =
        on_all_threads(ops, [&shared](std::size_t, const Op& op) { return op.run(shared); });
    for (std::size_t t = 0; t < kThreads; ++t)
      for (std::size_t i = 0; i < ops.size(); ++i)
        EXPECT_EQ(got[t][i], expected[i]) << ops[i].name << " on thread " << t;
  }
}

}  // namespace
}  // namespace quorv::jsonld
