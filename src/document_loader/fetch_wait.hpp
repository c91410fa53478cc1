#pragma once
// A thread that is about to wait on the network can tell its owner, so that a
// pool of workers keeps others running meanwhile (a fetch may take 30 s), and
// the owner can refuse: a pool bounds the threads that wait on fetches, so
// that calls which fetch nothing always find a worker.

namespace quorv::document_loader {

class FetchWaitHook {
 public:
  // False: too many of the owner's threads wait already; the fetch fails.
  virtual bool fetch_begins() = 0;
  // Only after a fetch_begins that returned true.
  virtual void fetch_ends() = 0;

 protected:
  ~FetchWaitHook() = default;
};

// The calling thread's hook; none unless its owner set one.
void set_thread_fetch_wait_hook(FetchWaitHook* hook);
FetchWaitHook* thread_fetch_wait_hook();

// Tells the calling thread's hook, if any, for its own lifetime.
class FetchWait {
 public:
  FetchWait() : hook_(thread_fetch_wait_hook()) {
    if (hook_ && !hook_->fetch_begins()) {
      hook_ = nullptr;
      refused_ = true;
    }
  }
  ~FetchWait() {
    if (hook_) hook_->fetch_ends();
  }
  FetchWait(const FetchWait&) = delete;
  FetchWait& operator=(const FetchWait&) = delete;

  // The owner refused the wait: the caller must not fetch.
  bool refused() const { return refused_; }

 private:
  FetchWaitHook* hook_;
  bool refused_ = false;
};

}  // namespace quorv::document_loader
