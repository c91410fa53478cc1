// Fetches of one URL at once share one request; a thread whose owner
// refuses another wait on a fetch fails at once, without a request.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "document_loader/document_loader.hpp"
#include "document_loader/fetch_wait.hpp"
#include "document_loader/http_test_server.hpp"

namespace dl = quorv::document_loader;
using quorv::testing::HttpTestServer;

namespace {

const bool kNoProxyForSharing = [] {
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  return true;
}();

dl::FetchLimits limits_of(int total_ms) {
  dl::FetchLimits limits;
  limits.connect_timeout = std::chrono::milliseconds(total_ms);
  limits.total_timeout = std::chrono::milliseconds(total_ms);
  return limits;
}

// Admits `room` waits at once, as a pool with that many spares does.
class CountingHook : public dl::FetchWaitHook {
 public:
  explicit CountingHook(int room) : room_(room) {}
  bool fetch_begins() override {
    if (waiting_.fetch_add(1) >= room_) {
      waiting_.fetch_sub(1);
      ++refused_;
      return false;
    }
    return true;
  }
  void fetch_ends() override { waiting_.fetch_sub(1); }
  int waiting() const { return waiting_.load(); }
  int refused() const { return refused_.load(); }

 private:
  const int room_;
  std::atomic<int> waiting_{0};
  std::atomic<int> refused_{0};
};

struct HookScope {
  explicit HookScope(dl::FetchWaitHook* hook) { dl::set_thread_fetch_wait_hook(hook); }
  ~HookScope() { dl::set_thread_fetch_wait_hook(nullptr); }
};

TEST(SharedFetch, LoadsOfOneUrlAtOnceShareOneRequestAcrossLoaders) {
  HttpTestServer server;
  server.route("/hang", {200, "OK", {}, "", true});
  std::vector<std::thread> threads;
  std::vector<std::string> errors(8);
  // All loads start together and the request outlasts a thread's start on a
  // loaded machine, so every load finds the one request still running.
  std::latch start(8);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      auto loader = dl::new_document_loader({}, limits_of(1500)).loader;
      start.arrive_and_wait();
      auto r = loader->load_document(server.url("/hang"));
      errors[i] = r ? "<ok>" : r.error().message;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(server.hits("/hang"), 1);
  for (const std::string& e : errors) EXPECT_NE(e.find("Timeout"), std::string::npos) << e;
  // Under other limits, or once the request ended, a load makes a request of its own.
  auto later = dl::new_document_loader({}, limits_of(100)).loader;
  EXPECT_FALSE(later->load_document(server.url("/hang")));
  EXPECT_EQ(server.hits("/hang"), 2);
}

TEST(SharedFetch, AWaitTheOwnerRefusesFailsAtOnceWithoutARequest) {
  HttpTestServer server;
  server.route("/ctx", {200, "OK", {}, "{}"});
  CountingHook full(0);
  HookScope scope(&full);
  auto loader = dl::new_document_loader({}, limits_of(1000)).loader;
  auto r = loader->load_document(server.url("/ctx"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "too many remote documents being fetched");
  EXPECT_EQ(server.hits("/ctx"), 0);
  EXPECT_EQ(full.refused(), 1);
  // Cached and embedded documents need no fetch and are never refused.
  EXPECT_TRUE(loader->load_document("https://www.w3.org/2018/credentials/v1"));
}

TEST(SharedFetch, WaitersOfASharedRequestEachCountForTheirOwner) {
  // Three threads of one owner with room for two: the third fails at once
  // while the two wait on one request.
  HttpTestServer server;
  server.route("/hang", {200, "OK", {}, "", true});
  CountingHook hook(2);
  std::atomic<int> refused{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i)
    threads.emplace_back([&] {
      HookScope scope(&hook);
      auto loader = dl::new_document_loader({}, limits_of(600)).loader;
      auto r = loader->load_document(server.url("/hang"));
      if (!r && r.error().message == "too many remote documents being fetched") ++refused;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(refused.load(), 1);
  EXPECT_EQ(hook.refused(), 1);
  EXPECT_EQ(hook.waiting(), 0);
  EXPECT_EQ(server.hits("/hang"), 1);
}

}  // namespace
