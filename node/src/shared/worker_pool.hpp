#pragma once
// A pool of worker threads running tasks in submission order. Threads start
// when work arrives, up to `threads`; a worker that waits on a remote fetch
// lets the pool start a spare one (at most `max_spares`), so that slow URLs
// do not stall every other call; the surplus leaves once the fetches end.
// At most `max_spares` workers wait on fetches at once: a fetch beyond that
// is refused (it fails at once), so `threads` workers always remain for
// calls that fetch nothing.
// A worker that runs out of work spins a little before it sleeps: calls come
// one after another from JavaScript, and waking a sleeping thread costs more
// than most JSON-LD calls. Knows nothing of Node-API.

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "document_loader/fetch_wait.hpp"

namespace quorv::node {

class WorkerPool : private document_loader::FetchWaitHook {
 public:
  // A task runs once, or is dropped (destroyed unrun) when the pool stops.
  using Task = std::function<void()>;

  WorkerPool(std::size_t threads, std::size_t max_spares);
  ~WorkerPool();  // stops
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues the task; after `stop` it is dropped at once. Any thread.
  void submit(Task task);

  // Drops the queued tasks, lets running ones finish and joins every thread.
  // Later submissions are dropped. Never from one of the pool's own threads.
  void stop();

  // Threads running (for tests and diagnostics); one that left is joined
  // at the next submission or at `stop`.
  std::size_t thread_count() const;

 private:
  bool fetch_begins() override;
  void fetch_ends() override;

  static void* thread_main(void* self);
  void run_worker();
  // Under the lock: starts a thread when queued work finds none idle and the
  // threads not waiting on fetches number fewer than the pool's size.
  void grow_locked();
  void join_finished_locked(std::vector<pthread_t>& out);
  // Without the lock: waits until `until` at most (a spin window that
  // began kSpinTime before it) for `events_` to move on from `seen`; true
  // when it did.
  bool spin_for_event(unsigned seen, std::chrono::steady_clock::time_point until) const;

  const std::size_t size_;
  const std::size_t max_spares_;
  const std::size_t max_threads_;
  const std::size_t max_spinning_;
  mutable std::mutex lock_;
  std::condition_variable work_;
  std::condition_variable all_done_;
  std::deque<Task> queue_;
  std::vector<pthread_t> finished_;  // left, not yet joined
  std::size_t live_ = 0;             // started and not left
  std::size_t idle_ = 0;             // waiting for work (spinning or asleep)
  std::size_t spinning_ = 0;         // of those, spinning
  std::size_t fetching_ = 0;         // inside a remote fetch
  bool stopping_ = false;
  // Moves on whenever a spinning worker should look again (work, stop, a
  // fetch's end).
  std::atomic<unsigned> events_{0};
};

}  // namespace quorv::node
