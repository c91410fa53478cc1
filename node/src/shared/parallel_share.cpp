#include "shared/parallel_share.hpp"

#include <tbb/task_arena.h>

#include <memory>

#include "util/allowed_cpus.hpp"

namespace quorv::node {

void run_with_parallel_share(std::size_t calls_running, const std::function<void()>& work) {
  const std::size_t cores = util::allowed_cpus();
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
