#include "shared/settlement.hpp"

#include <atomic>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "shared/module_state.hpp"
#include "shared/parallel_share.hpp"
#include "shared/pools.hpp"
#include "util/allowed_cpus.hpp"

namespace quorv::node {
namespace {

// The pending Promises' table; `Promise` and `setImmediate` are taken at
// load, and the table has no prototype, so later changes to the globals do
// not reach it.
//
// While a lone call is pending, the JavaScript thread turns the event loop
// over without blocking for up to kSpinMs after the call began (a chain of
// immediates): a call of tens of microseconds would otherwise wait as long
// again for the sleeping thread to be woken by its settlement. It does so
// only when the last lone call settled within that time: a longer call
// gains nothing from it, and on few cores its parallel work would lose the
// core. With more calls in flight the thread has their settlements to run.
//
// A failure of the call rejects the Promise the call made, and a handler on
// it makes the Error: made in that reaction, the Error's stack shows the
// async functions that await the call (as fs.promises errors do); made at
// settlement it showed nothing. Capturing the calling frames when the call
// is made costs several microseconds a call.
constexpr const char* kPendingTable = R"((() => {
  const P = Promise;
  const thenOf = Function.prototype.call.bind(P.prototype.then);
  const ErrorType = Error;
  const captureStack = Error.captureStackTrace;
  class Failure {
    constructor(code, message) {
      this.code = code;
      this.message = message;
    }
  }
  const raise = (reason) => {
    if (!(reason instanceof Failure)) throw reason;
    const error = new ErrorType(reason.message);
    captureStack(error, raise);
    error.code = reason.code;
    throw error;
  };
  const immediate = globalThis.setImmediate;
  const clock = globalThis.performance;
  const now = clock !== undefined ? clock.now.bind(clock) : undefined;
  const kSpinMs = 0.2;
  const pending = Object.create(null);
  let count = 0;
  let started = 0;
  let until = 0;
  let spinning = false;
  let spinNext = true;
  const spin = () => {
    if (count === 1 && now() < until) immediate(spin);
    else spinning = false;
  };
  const begin = (id) => thenOf(new P((resolve, reject) => {
    pending[id] = [resolve, reject];
    if (++count === 1 && immediate !== undefined && now !== undefined) {
      started = now();
      if (!spinNext) return;
      until = started + kSpinMs;
      if (!spinning) {
        spinning = true;
        immediate(spin);
      }
    }
  }), undefined, raise);
  const take = (id) => {
    const entry = pending[id];
    if (entry !== undefined) {
      delete pending[id];
      if (count === 1 && now !== undefined) spinNext = now() - started < kSpinMs;
      --count;
    }
    return entry;
  };
  const settle = (id, ok, value) => {
    const entry = take(id);
    if (entry === undefined) return;
    (ok ? entry[0] : entry[1])(value);
  };
  const fail = (id, code, message) => {
    const entry = take(id);
    if (entry !== undefined) entry[1](new Failure(code, message));
  };
  const parse = JSON.parse;
  const settleText = (id, text) => {
    const entry = take(id);
    if (entry === undefined) return;
    let value;
    try {
      value = parse(text);
    } catch (error) {
      entry[1](error);
      return;
    }
    entry[0](value);
  };
  return [begin, settle, settleText, fail];
})())";

// Bytes of result text retired messages may hold before the JavaScript
// thread frees them itself, and the largest text retired.
constexpr std::size_t kRetiredBytes = 1u << 20;
constexpr std::size_t kRetiredText = 64u << 10;

napi_value element(napi_env env, napi_value array, uint32_t index) {
  napi_value out;
  check(napi_get_element(env, array, index, &out), "Failed to set up the Promise table");
  return out;
}

}  // namespace

struct SettleChannel::Message {
  double id;
  Outcome outcome;
  Message* next = nullptr;  // while retired
};

void PendingCall::settle(Outcome outcome) const {
  if (channel) channel->send(id, std::move(outcome));
}

std::shared_ptr<SettleChannel> SettleChannel::open(napi_env env) {
  std::shared_ptr<SettleChannel> channel(new SettleChannel());
  channel->env_ = env;
  napi_value source;
  napi_value table;
  std::string text = kPendingTable;
  // On one allowed CPU the turning would only keep the worker off it.
  constexpr std::string_view kTurns = "globalThis.setImmediate";
  if (std::size_t at = text.find(kTurns); at != std::string::npos && util::allowed_cpus() < 2)
    text.replace(at, kTurns.size(), "undefined");
  check(napi_create_string_utf8(env, text.data(), text.size(), &source),
        "Failed to set up the Promise table");
  check(napi_run_script(env, source, &table), "Failed to set up the Promise table");
  check(napi_create_reference(env, element(env, table, 0), 1, &channel->begin_fn_),
        "Failed to set up the Promise table");
  check(napi_create_reference(env, element(env, table, 1), 1, &channel->settle_fn_),
        "Failed to set up the Promise table");
  check(napi_create_reference(env, element(env, table, 2), 1, &channel->settle_text_fn_),
        "Failed to set up the Promise table");
  check(napi_create_reference(env, element(env, table, 3), 1, &channel->fail_fn_),
        "Failed to set up the Promise table");

  napi_value name;
  check(napi_create_string_utf8(env, "napi_resolve_deferred", NAPI_AUTO_LENGTH, &name),
        "Failed to create the resource name");
  // The thread-safe function keeps the channel alive until Node finalizes it.
  auto* keep = new std::shared_ptr<SettleChannel>(channel);
  napi_status status =
      napi_create_threadsafe_function(env, nullptr, nullptr, name, 0, 1, keep, &finalize,
                                      channel.get(), &settle_on_js_thread, &channel->tsfn_);
  if (status != napi_ok) {
    delete keep;
    throw CallError(status, "Failed to create the thread-safe function");
  }
  // Only pending calls keep the event loop alive.
  check(napi_unref_threadsafe_function(env, channel->tsfn_),
        "Failed to unref the thread-safe function");
  channel->open_ = true;
  return channel;
}

SettleChannel::~SettleChannel() { free_retired(); }

void SettleChannel::finalize(napi_env, void* data, void*) {
  delete static_cast<std::shared_ptr<SettleChannel>*>(data);
}

napi_value SettleChannel::begin(napi_env env, PendingCall& call) {
  if (begin_fn_ == nullptr) throw CallError(napi_closing, "The environment is ending");
  napi_value fn;
  napi_value id;
  napi_value promise;
  napi_value undefined;
  check(napi_get_reference_value(env, begin_fn_, &fn), "Failed to create the Promise");
  check(napi_create_double(env, next_id_, &id), "Failed to create the Promise");
  check(napi_get_undefined(env, &undefined), "Failed to create the Promise");
  check(napi_call_function(env, undefined, fn, 1, &id, &promise), "Failed to create the Promise");
  call.channel = shared_from_this();
  call.id = next_id_;
  next_id_ += 1;
  if (pending_++ == 0) napi_ref_threadsafe_function(env, tsfn_);
  return promise;
}

void SettleChannel::send(double id, Outcome outcome) {
  auto* message = new Message{id, std::move(outcome)};
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!open_ || napi_call_threadsafe_function(tsfn_, message, napi_tsfn_nonblocking) != napi_ok)
      delete message;
  }
  free_retired();
}

bool SettleChannel::retire(Message* message) {
  const Outcome& outcome = message->outcome;
  // Only plain text outcomes: nothing else in them needs the JavaScript thread.
  if (outcome.error || outcome.make || !outcome.json_text) return false;
  const std::size_t bytes = outcome.json_text->capacity();
  if (bytes > kRetiredText) return false;
  if (retired_bytes_.fetch_add(bytes, std::memory_order_relaxed) + bytes > kRetiredBytes) {
    retired_bytes_.fetch_sub(bytes, std::memory_order_relaxed);
    return false;
  }
  message->next = retired_.load(std::memory_order_relaxed);
  while (!retired_.compare_exchange_weak(message->next, message, std::memory_order_release,
                                         std::memory_order_relaxed)) {
  }
  return true;
}

void SettleChannel::free_retired() {
  // Taken whole, so no message is ever popped alone (no ABA).
  Message* message = retired_.exchange(nullptr, std::memory_order_acquire);
  std::size_t bytes = 0;
  while (message != nullptr) {
    Message* next = message->next;
    bytes += message->outcome.json_text->capacity();
    delete message;
    message = next;
  }
  if (bytes != 0) retired_bytes_.fetch_sub(bytes, std::memory_order_relaxed);
}

void SettleChannel::close() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = false;
  }
  // Node frees strong references only when they are deleted.
  for (napi_ref* ref : {&begin_fn_, &settle_fn_, &settle_text_fn_, &fail_fn_}) {
    if (*ref != nullptr) napi_delete_reference(env_, *ref);
    *ref = nullptr;
  }
}

void SettleChannel::settle_on_js_thread(napi_env env, napi_value, void* context, void* data) {
  std::unique_ptr<Message> message(static_cast<Message*>(data));
  if (env == nullptr) return;  // the environment is ending
  auto* channel = static_cast<SettleChannel*>(context);
  channel->settle(env, message->id, message->outcome);
  if (channel->retire(message.get())) message.release();
}

namespace {

// An exception that building the value left pending (a subclass constructor
// that throws, say) rejects the Promise: left pending it would escape as an
// uncaught exception of the settle callback.
napi_value take_pending_exception(napi_env env) {
  bool pending = false;
  napi_value exception = nullptr;
  if (napi_is_exception_pending(env, &pending) != napi_ok || !pending) return nullptr;
  if (napi_get_and_clear_last_exception(env, &exception) != napi_ok) return nullptr;
  return exception;
}

// Calls the table's function `ref` with `args`.
void call_table(napi_env env, napi_ref ref, std::size_t count, const napi_value* args) {
  napi_value fn;
  napi_value undefined;
  if (napi_get_reference_value(env, ref, &fn) != napi_ok || fn == nullptr ||
      napi_get_undefined(env, &undefined) != napi_ok)
    return;
  napi_call_function(env, undefined, fn, count, args, nullptr);
}

}  // namespace

void SettleChannel::settle(napi_env env, double id, Outcome& outcome) {
  if (settle_fn_ == nullptr) return;  // closed
  if (pending_ > 0 && --pending_ == 0) napi_unref_threadsafe_function(env, tsfn_);
  napi_value args[3];
  if (napi_create_double(env, id, &args[0]) != napi_ok) return;
  std::optional<CallError> failure = std::move(outcome.error);
  const bool task_failed = failure.has_value();
  if (!failure && !outcome.make && outcome.json_text) {
    // One string and one call: JSON.parse builds the value faster than
    // Node-API calls member by member.
    const std::string& text = *outcome.json_text;
    napi_value& made_text = outcome.text_is_value ? args[2] : args[1];
    napi_status made = outcome.json_text_ascii
                           ? napi_create_string_latin1(env, text.data(), text.size(), &made_text)
                           : napi_create_string_utf8(env, text.data(), text.size(), &made_text);
    if (made == napi_ok && !outcome.text_is_value) return call_table(env, settle_text_fn_, 2, args);
    if (made != napi_ok) failure = CallError(made, "Failed to create a string");
  } else if (!failure) {
    try {
      if (outcome.make)
        args[2] = outcome.make(env);
      else
        check(napi_get_undefined(env, &args[2]), "Failed to create undefined");
    } catch (const CallError& error) {
      failure = error;
    } catch (const std::exception& error) {
      failure = CallError::generic(error.what());
    }
  }
  if (failure) {
    args[2] = task_failed ? nullptr : take_pending_exception(env);
    if (args[2] == nullptr) {
      // The table makes the Error (see kPendingTable).
      if (napi_create_string_utf8(env, status_name(failure->status()), NAPI_AUTO_LENGTH,
                                  &args[1]) != napi_ok ||
          napi_create_string_utf8(env, failure->message().data(), failure->message().size(),
                                  &args[2]) != napi_ok)
        return;
      return call_table(env, fail_fn_, 3, args);
    }
  }
  if (napi_get_boolean(env, !failure, &args[1]) != napi_ok) return;
  call_table(env, settle_fn_, 3, args);
}

std::function<void()> settling_task(PendingCall call, std::function<Outcome()> work,
                                    const char* fault_text) {
  return [call = std::move(call), work = std::move(work), fault = fault_text] {
    Outcome outcome;
    try {
      outcome = work();
    } catch (...) {
      outcome = Outcome::failure(fault);
    }
    call.settle(std::move(outcome));
  };
}

namespace {

// Calls running on the call pool now, for their share of the data-parallel threads.
std::atomic<std::size_t> calls_running{0};

}  // namespace

void run_call(const PendingCall& call, std::function<Outcome()> work, const char* fault_text) {
  auto pool = current_pools().calls;
  if (!pool) return;
  pool->submit([task = settling_task(call, std::move(work), fault_text)] {
    const std::size_t running = calls_running.fetch_add(1, std::memory_order_relaxed) + 1;
    try {
      run_with_parallel_share(running, task);
    } catch (...) {
      // settling_task settles its own faults
    }
    calls_running.fetch_sub(1, std::memory_order_relaxed);
  });
}

SettleChannel& channel_of(napi_env env) { return *module_state(env).channel; }

napi_value begin_call(napi_env env, PendingCall& call) { return channel_of(env).begin(env, call); }

}  // namespace quorv::node
