#pragma once
// A thread that is about to wait on the network can tell its owner, so that a
// pool of workers keeps others running meanwhile (a fetch may take 30 s).

namespace quorv::document_loader {

class FetchWaitHook {
 public:
  virtual void fetch_begins() = 0;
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
    if (hook_) hook_->fetch_begins();
  }
  ~FetchWait() {
    if (hook_) hook_->fetch_ends();
  }
  FetchWait(const FetchWait&) = delete;
  FetchWait& operator=(const FetchWait&) = delete;

 private:
  FetchWaitHook* hook_;
};

}  // namespace quorv::document_loader
