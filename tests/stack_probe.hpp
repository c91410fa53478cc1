#pragma once
// Runs a call on a thread with a stack of a given size (a guard page below
// it, so an overflow faults at once) and tells how much of the stack the
// call used: the stack is painted before the run and scanned after.

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <functional>

namespace quorv::test {

namespace stack_probe_detail {

constexpr unsigned char kPaint = 0xA5;

// Reads memory the sanitizer may still mark as a dead frame's.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize_address))
#endif
inline std::size_t untouched(const unsigned char* low, std::size_t size) {
  std::size_t n = 0;
  while (n < size && low[n] == kPaint) ++n;
  return n;
}

inline void* run(void* call) {
  (*static_cast<const std::function<void()>*>(call))();
  return nullptr;
}

}  // namespace stack_probe_detail

// The bytes of stack `call` used, running on a thread with `stack_size` bytes.
inline std::size_t stack_used(std::size_t stack_size, const std::function<void()>& call) {
  using namespace stack_probe_detail;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t total = stack_size + page;
  void* mapped = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return 0;
  auto* low = static_cast<unsigned char*>(mapped);
  mprotect(low, page, PROT_NONE);
  std::memset(low + page, kPaint, stack_size);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, low + page, stack_size);
  pthread_t thread;
  std::size_t used = 0;
  if (pthread_create(&thread, &attr, &run, const_cast<std::function<void()>*>(&call)) == 0) {
    pthread_join(thread, nullptr);
    used = stack_size - untouched(low + page, stack_size);
  }
  pthread_attr_destroy(&attr);
  munmap(mapped, total);
  return used;
}

// The stack every build must hold deep input within.
inline constexpr std::size_t kHostStack = 8u << 20;

}  // namespace quorv::test
