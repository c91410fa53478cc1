#include "shared/worker_pool.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>

#include "util/allowed_cpus.hpp"

namespace quorv::node {
namespace {
// Every thread of the library gets the stack the core's depth limits assume.
constexpr std::size_t kStackBytes = 8u << 20;

// A worker out of work spins this long for the next call (the JavaScript
// thread's turn between two calls takes tens of microseconds), yielding its
// core after the first part; at most this many spin at once, and never so
// many that they and the JavaScript thread fill the CPUs the process may use.
constexpr auto kSpinTime = std::chrono::microseconds(200);
constexpr auto kPauseTime = std::chrono::microseconds(20);
constexpr std::size_t kMaxSpinning = 4;

std::size_t max_spinning() { return std::min<std::size_t>(kMaxSpinning, util::allowed_cpus() - 1); }

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}
}  // namespace

WorkerPool::WorkerPool(std::size_t threads, std::size_t max_spares)
    : size_(threads == 0 ? 1 : threads),
      max_spares_(max_spares),
      max_threads_(size_ + max_spares),
      max_spinning_(max_spinning()) {}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::submit(Task task) {
  std::vector<pthread_t> to_join;
  bool wake = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (stopping_) return;  // `task` is dropped with this frame
    queue_.push_back(std::move(task));
    events_.fetch_add(1, std::memory_order_release);
    // Spinning workers take the first tasks and wake sleeping ones for the
    // rest (see run_worker), sparing the JavaScript thread a system call;
    // with none spinning, one sleeper is woken here.
    wake = spinning_ == 0;
    grow_locked();
    join_finished_locked(to_join);
  }
  if (wake) work_.notify_one();
  for (pthread_t t : to_join) pthread_join(t, nullptr);
}

void WorkerPool::grow_locked() {
  if (idle_ >= queue_.size() || live_ >= max_threads_) return;
  if (live_ - fetching_ >= size_) return;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kStackBytes);
  pthread_t thread;
  if (pthread_create(&thread, &attr, &WorkerPool::thread_main, this) == 0) {
    ++live_;
  }
  pthread_attr_destroy(&attr);
}

void WorkerPool::join_finished_locked(std::vector<pthread_t>& out) { out.swap(finished_); }

void* WorkerPool::thread_main(void* self) {
  static_cast<WorkerPool*>(self)->run_worker();
  return nullptr;
}

void WorkerPool::run_worker() {
  document_loader::set_thread_fetch_wait_hook(this);
  std::unique_lock<std::mutex> hold(lock_);
  // Each task's end opens a spin window: a spinner that lost the task it saw
  // to another worker spins on for the rest of it instead of sleeping.
  using Clock = std::chrono::steady_clock;
  Clock::time_point spin_until = Clock::now() + kSpinTime;
  for (;;) {
    // Spares started while others fetched leave once those are back.
    bool surplus = live_ - fetching_ > size_;
    if (stopping_ || (queue_.empty() && surplus)) break;
    if (queue_.empty()) {
      ++idle_;
      if (spinning_ < max_spinning_ && Clock::now() < spin_until) {
        ++spinning_;
        unsigned seen = events_.load(std::memory_order_relaxed);
        hold.unlock();
        spin_for_event(seen, spin_until);
        hold.lock();
        --spinning_;
      } else {
        work_.wait(hold, [&] { return stopping_ || !queue_.empty() || live_ - fetching_ > size_; });
      }
      --idle_;
      continue;
    }
    Task task = std::move(queue_.front());
    queue_.pop_front();
    // More tasks than spinners to take them: wake the next sleeper, which
    // does the same on its turn.
    const bool wake_next = queue_.size() > spinning_;
    hold.unlock();
    if (wake_next) work_.notify_one();
    try {
      task();
    } catch (...) {
      // Tasks settle their own faults; nothing may end the thread here.
    }
    task = nullptr;
    spin_until = Clock::now() + kSpinTime;
    hold.lock();
  }
  --live_;
  finished_.push_back(pthread_self());
  document_loader::set_thread_fetch_wait_hook(nullptr);
  all_done_.notify_all();
}

bool WorkerPool::spin_for_event(unsigned seen, std::chrono::steady_clock::time_point until) const {
  const auto start = until - kSpinTime;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (events_.load(std::memory_order_acquire) != seen) return true;
      cpu_relax();
    }
    auto spun = std::chrono::steady_clock::now() - start;
    if (spun >= kSpinTime) return false;
    // Past the first part, a thread that needs the core gets it.
    if (spun >= kPauseTime) std::this_thread::yield();
  }
}

bool WorkerPool::fetch_begins() {
  std::lock_guard<std::mutex> hold(lock_);
  // As many waiting as there are spares at most: the pool's size in threads
  // is then always left for calls that fetch nothing.
  if (fetching_ >= max_spares_) return false;
  ++fetching_;
  if (!stopping_) grow_locked();
  return true;
}

void WorkerPool::fetch_ends() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    --fetching_;
    events_.fetch_add(1, std::memory_order_release);
  }
  work_.notify_all();  // an idle surplus thread may leave now
}

void WorkerPool::stop() {
  std::deque<Task> dropped;
  std::vector<pthread_t> to_join;
  {
    std::unique_lock<std::mutex> hold(lock_);
    stopping_ = true;
    events_.fetch_add(1, std::memory_order_release);
    dropped.swap(queue_);
    work_.notify_all();
    all_done_.wait(hold, [&] { return live_ == 0; });
    join_finished_locked(to_join);
  }
  for (pthread_t t : to_join) pthread_join(t, nullptr);
  dropped.clear();  // outside the lock: a task's destructor may submit
}

std::size_t WorkerPool::thread_count() const {
  std::lock_guard<std::mutex> hold(lock_);
  return live_;
}

}  // namespace quorv::node
