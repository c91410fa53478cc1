// The addon's worker pool without Node: tasks run once, bursts find workers
// whether they spin or sleep, stop drops the queue and joins, a worker
// waiting on a fetch lets a spare run, and no more wait than there are
// spares. Run under TSan.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "document_loader/fetch_wait.hpp"
#include "shared/worker_pool.hpp"

namespace quorv::node {
namespace {

using namespace std::chrono_literals;

// A gate tasks wait at until it opens.
class Gate {
 public:
  void open() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = true;
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return open_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool open_ = false;
};

template <class Condition>
bool eventually(Condition condition) {
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

TEST(WorkerPool, EveryTaskFromManyThreadsRunsOnce) {
  WorkerPool pool(4, 0);
  constexpr int kPerThread = 2000;
  std::vector<std::atomic<int>> runs(8 * kPerThread);
  std::vector<std::thread> submitters;
  for (int t = 0; t < 8; ++t)
    submitters.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        pool.submit([&runs, k = t * kPerThread + i] { ++runs[k]; });
    });
  for (auto& s : submitters) s.join();
  ASSERT_TRUE(eventually([&] {
    for (auto& r : runs)
      if (r.load() != 1) return false;
    return true;
  }));
  EXPECT_LE(pool.thread_count(), 4u);
}

TEST(WorkerPool, BurstsFindSpinningAndSleepingWorkers) {
  // Bursts larger and smaller than the spinning workers, after pauses shorter
  // and longer than the spin: a wake-up lost on the way would leave a task
  // queued for good.
  WorkerPool pool(4, 0);
  for (int round = 0; round < 300; ++round) {
    const int burst = round % 7 + 1;
    std::atomic<int> done{0};
    for (int i = 0; i < burst; ++i) pool.submit([&] { ++done; });
    ASSERT_TRUE(eventually([&] { return done.load() == burst; })) << "round " << round;
    if (round % 3 == 0)
      std::this_thread::sleep_for(std::chrono::microseconds(round % 2 ? 50 : 500));
  }
  EXPECT_LE(pool.thread_count(), 4u);
}

TEST(WorkerPool, StopDropsQueuedTasksAndJoinsRunningOnes) {
  WorkerPool pool(1, 0);
  Gate gate;
  std::atomic<bool> started{false}, finished{false};
  std::atomic<int> dropped_ran{0};
  auto marker = std::make_shared<int>(0);
  std::weak_ptr<int> watch = marker;
  pool.submit([&] {
    started = true;
    gate.wait();
    finished = true;
  });
  pool.submit([&, marker] { ++dropped_ran; });
  marker.reset();
  ASSERT_TRUE(eventually([&] { return started.load(); }));
  std::thread opener([&] {
    std::this_thread::sleep_for(50ms);
    gate.open();
  });
  pool.stop();
  opener.join();
  EXPECT_TRUE(finished);
  EXPECT_EQ(dropped_ran, 0);
  EXPECT_TRUE(watch.expired());  // the dropped task was destroyed
  EXPECT_EQ(pool.thread_count(), 0u);
  pool.submit([&] { ++dropped_ran; });
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(dropped_ran, 0);
}

TEST(WorkerPool, FetchWaitsAreBoundedByTheSparesAndOtherTasksAlwaysRun) {
  WorkerPool pool(2, 3);
  Gate network;
  std::atomic<int> waiting{0}, refused{0};
  for (int i = 0; i < 6; ++i)
    pool.submit([&] {
      document_loader::FetchWait wait;
      if (wait.refused()) {
        ++refused;
        return;
      }
      ++waiting;
      network.wait();
    });
  // Three wait (one per spare); the others are refused at once.
  ASSERT_TRUE(eventually([&] { return waiting.load() == 3 && refused.load() == 3; }));
  // The pool's two workers remain for tasks that fetch nothing.
  std::atomic<int> ran{0};
  for (int i = 0; i < 4; ++i) pool.submit([&] { ++ran; });
  ASSERT_TRUE(eventually([&] { return ran.load() == 4; }));
  EXPECT_LE(pool.thread_count(), 5u);
  network.open();
  // The spares leave once nobody waits.
  EXPECT_TRUE(eventually([&] { return pool.thread_count() <= 2; }));
}

TEST(WorkerPool, FetchesOffThePoolAreNotCounted) {
  // A thread of no pool has no hook: FetchWait does nothing there.
  EXPECT_EQ(document_loader::thread_fetch_wait_hook(), nullptr);
  document_loader::FetchWait waiting;
  WorkerPool pool(1, 1);
  std::atomic<bool> ran{false};
  pool.submit([&] { ran = true; });
  EXPECT_TRUE(eventually([&] { return ran.load(); }));
}

}  // namespace
}  // namespace quorv::node
