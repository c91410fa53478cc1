#include "shared/parallel_share.hpp"

#include <tbb/task_arena.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace quorv::node {

void run_with_parallel_share(std::size_t calls_running, const std::function<void()>& work) {
  const auto cores = static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
  const std::size_t share =
      std::max<std::size_t>(1, cores / std::max<std::size_t>(1, calls_running));
  if (share >= cores) {
    work();
    return;
  }
  // One arena per share size and thread: an arena's slots are shared by the
  // threads that enter it, so a shared one would make calls wait for a slot.
  thread_local std::vector<std::unique_ptr<tbb::task_arena>> arenas;
  if (arenas.size() < share) arenas.resize(share);
  auto& arena = arenas[share - 1];
  if (!arena) arena = std::make_unique<tbb::task_arena>(static_cast<int>(share));
  arena->execute(work);
}

}  // namespace quorv::node
