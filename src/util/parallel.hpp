#pragma once
// Data-parallel loops over index ranges on the oneTBB pool. oneTBB is not
// built with ThreadSanitizer, which cannot see its task hand-overs and
// reports them as races; under it the loops run on the calling thread, so
// that its reports are about this library's own sharing.

#include <cstddef>

#include <tbb/blocked_range.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "util/allowed_cpus.hpp"

namespace quorv::util {

namespace detail {
#if !defined(__SANITIZE_THREAD__)
// One arena for every caller: each thread outside oneTBB otherwise gets an
// arena of its own, and with several callers busy at once oneTBB's workers
// stayed out of them, leaving idle cores idle. Slots are kept for this many
// calling threads beside the workers, so that a caller seldom has to hand its
// loop to a worker and wait. Never destroyed, so no exit order can tear it
// down under a late caller.
inline constexpr int kCallerSlots = 16;
inline tbb::task_arena& shared_arena() {
  // oneTBB counts the affinity mask but not a CPU quota: allowed_cpus() counts both.
  static tbb::task_arena* arena = new tbb::task_arena(
      static_cast<int>(allowed_cpus()) - 1 + kCallerSlots, static_cast<unsigned>(kCallerSlots));
  return *arena;
}
#endif

template <bool Isolated, class Body>
void run_ranges(std::size_t begin, std::size_t end, std::size_t grain, Body& body) {
#if defined(__SANITIZE_THREAD__)
  (void)grain;
  body(begin, end);
#else
  // A caller that confined itself to one thread (an arena of one) keeps its
  // loops on that thread.
  if (tbb::this_task_arena::max_concurrency() <= 1) {
    body(begin, end);
    return;
  }
  auto loop = [&] {
    tbb::parallel_for(tbb::blocked_range<std::size_t>(begin, end, grain),
                      [&](const tbb::blocked_range<std::size_t>& r) { body(r.begin(), r.end()); });
  };
  shared_arena().execute([&] {
    if constexpr (Isolated) {
      tbb::this_task_arena::isolate(loop);
    } else {
      loop();
    }
  });
#endif
}
}  // namespace detail

// Calls body(lo, hi) over pieces of [begin, end) of at least `grain` items.
template <class Body>
void parallel_ranges(std::size_t begin, std::size_t end, std::size_t grain, Body&& body) {
  detail::run_ranges<false>(begin, end, grain, body);
}

// The same, waiting without picking up other callers' tasks (for callers
// holding a lock).
template <class Body>
void isolated_parallel_ranges(std::size_t begin, std::size_t end, std::size_t grain, Body&& body) {
  detail::run_ranges<true>(begin, end, grain, body);
}

}  // namespace quorv::util
