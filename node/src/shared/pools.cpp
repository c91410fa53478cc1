#include "shared/pools.hpp"

#include <mutex>

#include "crypto/exit_drain.hpp"
#include "util/allowed_cpus.hpp"

namespace quorv::node {
namespace {

// A worker waiting on a fetch may be replaced by this many spares in all.
constexpr std::size_t kMaxSpareWorkers = 64;
constexpr std::size_t kFramingThreads = 64;

std::mutex registry_lock;
std::size_t environments = 0;
// Never destroyed: an exit-time destructor would run under the workers.
Pools& pools = *new Pools();

// At exit (process.exit, a fatal exception) no clean-up hook runs: queued
// calls are dropped and running ones end before OpenSSL's clean-up.
void stop_pools_at_exit() {
  Pools ending;
  {
    std::lock_guard<std::mutex> hold(registry_lock);
    ending = std::move(pools);
    pools = {};
  }
  if (ending.calls) ending.calls->stop();
  if (ending.framing) ending.framing->stop();
}

}  // namespace

void pools_attach() {
  crypto::on_exit_drain(&stop_pools_at_exit);
  std::lock_guard<std::mutex> hold(registry_lock);
  if (environments++ == 0) {
    // One worker per CPU the process may use (its affinity mask and CPU quota).
    pools.calls = std::make_shared<WorkerPool>(util::allowed_cpus(), kMaxSpareWorkers);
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
