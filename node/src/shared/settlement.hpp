#pragma once
// How a Promise member's outcome gets back to its JavaScript thread.
//
// Each Node environment has one channel: a thread-safe function that runs the
// settle step on the JavaScript thread, and a small JavaScript table of the
// pending Promises' resolve and reject functions. Pending Promises are thus
// plain JavaScript state: when an environment ends with calls in flight
// nothing native is left to free, and tasks still running drop their
// outcomes (the channel is closed first, so nobody calls into a thread-safe
// function that Node is about to delete).

#include <node_api.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "shared/call_error.hpp"

namespace quorv::node {

// What a task hands back: an error, or the step that builds the resolved
// value on the JavaScript thread (it may throw CallError, which rejects), or
// the JSON text that JSON.parse turns into it there.
struct Outcome {
  std::optional<CallError> error;
  std::function<napi_value(napi_env)> make;
  std::optional<std::string> json_text{};  // used when `make` is empty
  bool json_text_ascii = false;            // then copied as is, with no UTF-8 decoding
  bool text_is_value = false;              // the text is the resolved string, not JSON

  static Outcome failure(std::string message) {
    return {CallError::generic(std::move(message)), nullptr};
  }
};

class SettleChannel;

// One pending Promise. Copyable; only the first settle counts.
struct PendingCall {
  std::shared_ptr<SettleChannel> channel;
  double id = 0;

  // Any thread.
  void settle(Outcome outcome) const;
};

class SettleChannel : public std::enable_shared_from_this<SettleChannel> {
 public:
  // At module load, on the JavaScript thread. Throws CallError.
  static std::shared_ptr<SettleChannel> open(napi_env env);
  ~SettleChannel();

  // JavaScript thread: a new Promise and its pending call.
  napi_value begin(napi_env env, PendingCall& call);

  // Any thread: queues the settle step, or drops the outcome once closed.
  void send(double id, Outcome outcome);

  // At the environment's end, on its JavaScript thread.
  void close();

 private:
  struct Message;

  SettleChannel() = default;
  static void settle_on_js_thread(napi_env env, napi_value, void* context, void* data);
  static void finalize(napi_env, void* data, void*);
  void settle(napi_env env, double id, Outcome& outcome);
  // A settled message's text was allocated by a worker: freeing it on the
  // JavaScript thread took that worker's heap lock and merged its free
  // chunks there. Retired messages are freed by the next sending worker,
  // up to a bound on the bytes they hold.
  bool retire(Message* message);
  void free_retired();

  std::atomic<Message*> retired_{nullptr};
  std::atomic<std::size_t> retired_bytes_{0};

  std::mutex lock_;
  bool open_ = false;
  napi_threadsafe_function tsfn_ = nullptr;
  // JavaScript thread only:
  napi_env env_ = nullptr;
  napi_ref begin_fn_ = nullptr;
  napi_ref settle_fn_ = nullptr;
  napi_ref settle_text_fn_ = nullptr;
  napi_ref fail_fn_ = nullptr;
  double next_id_ = 0;
  std::uint64_t pending_ = 0;
};

// Runs `work` on the process-wide call pool and settles the call with its
// outcome; an exception thrown by `work` rejects with `fault_text` (a
// literal: nothing to allocate per call).
void run_call(const PendingCall& call, std::function<Outcome()> work,
              const char* fault_text = "Panic in async function");

// Wraps `work` so that it can run on any pool and settle `call` itself.
std::function<void()> settling_task(PendingCall call, std::function<Outcome()> work,
                                    const char* fault_text);

// The channel of the environment (set up at module load).
SettleChannel& channel_of(napi_env env);

// Makes the Promise for a call and returns it with the pending call; the
// members' usual road: convert, begin, run_call.
napi_value begin_call(napi_env env, PendingCall& call);

}  // namespace quorv::node
