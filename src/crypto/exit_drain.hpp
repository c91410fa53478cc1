#pragma once
// The process's exit while the library's threads still work. Nothing of the
// library is destroyed at exit, but OpenSSL frees its state in an exit handler
// of its own, and a thread that is still inside it then crashes. So the doors
// drain their calls in one exit handler that runs before OpenSSL's: remote
// fetches are woken and fail, calls in flight run to their end, and calls
// begun after that on other threads never start.

namespace quorv::crypto {

// Steps of the exit handler, each registered once (again: no effect). Wake
// steps run first and must not block (they end waits such as a fetch's
// poll); drain steps run next, in the order registered, and may wait for
// calls in flight. Any thread.
void on_exit_wake(void (*step)());
void on_exit_drain(void (*step)());

// True once the exit handler began.
bool exiting();

// Blocks the calling thread until the process is gone.
[[noreturn]] void park_forever();

// A door's call for its lifetime. The exit handler waits until every call
// in flight on other threads ended; a call that begins after the handler
// did, on another thread than the exiting one, parks for good.
class CallInFlight {
 public:
  CallInFlight();
  ~CallInFlight();
  CallInFlight(const CallInFlight&) = delete;
  CallInFlight& operator=(const CallInFlight&) = delete;
};

}  // namespace quorv::crypto
