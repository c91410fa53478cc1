#include "shared/parallel_share.hpp"

#include <tbb/info.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <memory>

namespace quorv::node {

void run_with_parallel_share(std::size_t calls_running, const std::function<void()>& work) {
  const auto cores = static_cast<std::size_t>(std::max(1, tbb::info::default_concurrency()));
  if (calls_running < cores) {
    work();
    return;
  }
  // An arena of one per thread: its loops stay on the calling thread (see
  // util::parallel_ranges), and no call waits for another's slot.
  thread_local std::unique_ptr<tbb::task_arena> alone;
  if (!alone) alone = std::make_unique<tbb::task_arena>(1);
  alone->execute(work);
}

}  // namespace quorv::node
