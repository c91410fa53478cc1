#include "crypto/exit_drain.hpp"

#include <openssl/crypto.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace quorv::crypto {
namespace {

using Step = void (*)();
constexpr std::size_t kMaxSteps = 8;

// All trivially destructible: nothing here goes at exit either.
std::mutex steps_lock;
std::array<Step, kMaxSteps> wake_steps{};
std::array<Step, kMaxSteps> drain_steps{};
std::size_t wake_count = 0;
std::size_t drain_count = 0;

std::atomic<bool> exit_begun{false};
std::atomic<std::thread::id> exiting_thread{};
std::atomic<std::size_t> calls_in_flight{0};
thread_local std::size_t own_calls = 0;

void run_exit_steps() {
  exiting_thread.store(std::this_thread::get_id());
  exit_begun.store(true);
  std::array<Step, kMaxSteps> wakes{}, drains{};
  std::size_t nw = 0, nd = 0;
  {
    std::lock_guard<std::mutex> hold(steps_lock);
    wakes = wake_steps;
    drains = drain_steps;
    nw = wake_count;
    nd = drain_count;
  }
  for (std::size_t i = 0; i < nw; ++i) wakes[i]();
  for (std::size_t i = 0; i < nd; ++i) drains[i]();
  // Calls of other threads; this thread's own (a call that exits) cannot end.
  while (calls_in_flight.load() > own_calls)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void register_handler() {
  static std::once_flag once;
  std::call_once(once, [] {
    // OpenSSL registers its clean-up at its first full initialisation (an
    // option it has not done yet; no options does nothing), and a handler
    // registered after that one runs before it.
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    std::atexit(&run_exit_steps);
  });
}

void add_step(std::array<Step, kMaxSteps>& steps, std::size_t& count, Step step) {
  register_handler();
  std::lock_guard<std::mutex> hold(steps_lock);
  for (std::size_t i = 0; i < count; ++i)
    if (steps[i] == step) return;
  if (count < kMaxSteps) steps[count++] = step;
}

}  // namespace

void on_exit_wake(void (*step)()) { add_step(wake_steps, wake_count, step); }
void on_exit_drain(void (*step)()) { add_step(drain_steps, drain_count, step); }

bool exiting() { return exit_begun.load(std::memory_order_acquire); }

void park_forever() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

CallInFlight::CallInFlight() {
  register_handler();
  // Sequentially consistent with the handler's store and load: either this
  // call sees the exit begun, or the handler sees this call.
  calls_in_flight.fetch_add(1);
  ++own_calls;
  if (exit_begun.load() && exiting_thread.load() != std::this_thread::get_id()) {
    --own_calls;
    calls_in_flight.fetch_sub(1);
    park_forever();
  }
}

CallInFlight::~CallInFlight() {
  --own_calls;
  calls_in_flight.fetch_sub(1);
}

}  // namespace quorv::crypto
