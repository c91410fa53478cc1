#pragma once
// Data-parallel loops over index ranges on the oneTBB pool. oneTBB is not
// built with ThreadSanitizer, which cannot see its task hand-overs and
// reports them as races; under it the loops run on the calling thread, so
// that its reports are about this library's own sharing.

#include <cstddef>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

namespace quorv::util {

// Calls body(lo, hi) over pieces of [begin, end) of at least `grain` items.
template <class Body>
void parallel_ranges(std::size_t begin, std::size_t end, std::size_t grain, Body&& body) {
#if defined(__SANITIZE_THREAD__)
  (void)grain;
  body(begin, end);
#else
  tbb::parallel_for(tbb::blocked_range<std::size_t>(begin, end, grain),
                    [&](const tbb::blocked_range<std::size_t>& r) { body(r.begin(), r.end()); });
#endif
}

// The same, waiting without picking up outer tasks (for callers holding a lock).
template <class Body>
void isolated_parallel_ranges(std::size_t begin, std::size_t end, std::size_t grain, Body&& body) {
  tbb::this_task_arena::isolate([&] { parallel_ranges(begin, end, grain, body); });
}

}  // namespace quorv::util
