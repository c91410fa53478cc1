#include "shared/pools.hpp"

#include <mutex>
#include <thread>

namespace quorv::node {
namespace {

// A worker waiting on a fetch may be replaced by this many spares in all.
constexpr std::size_t kMaxSpareWorkers = 64;
constexpr std::size_t kFramingThreads = 64;

std::mutex registry_lock;
std::size_t environments = 0;
// Never destroyed: at exit (process.exit, a fatal exception) workers may
// still run, and no clean-up hook stops them first.
Pools& pools = *new Pools();

}  // namespace

void pools_attach() {
  std::lock_guard<std::mutex> hold(registry_lock);
  if (environments++ == 0) {
    std::size_t threads = std::thread::hardware_concurrency();
    pools.calls = std::make_shared<WorkerPool>(threads == 0 ? 1 : threads, kMaxSpareWorkers);
    pools.framing = std::make_shared<WorkerPool>(kFramingThreads, 0);
  }
}

void pools_detach() {
  Pools ending;
  {
    std::lock_guard<std::mutex> hold(registry_lock);
    if (environments == 0 || --environments != 0) return;
    ending = std::move(pools);
    pools = {};
  }
  // Calls first: a running call may still hand a job to the framing pool.
  ending.calls->stop();
  ending.framing->stop();
}

Pools current_pools() {
  std::lock_guard<std::mutex> hold(registry_lock);
  return pools;
}

}  // namespace quorv::node
