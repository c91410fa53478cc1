#pragma once
// The process-wide pools: one worker per hardware thread for the Promise
// members, and a second of 64 threads for second-engine framing jobs. Made
// when the first Node environment loads the addon, stopped when the last one
// ends (queued tasks dropped, running ones joined), made again on a reload.

#include <memory>

#include "shared/worker_pool.hpp"

namespace quorv::node {

struct Pools {
  std::shared_ptr<WorkerPool> calls;
  std::shared_ptr<WorkerPool> framing;
};

// An environment starts or stops using the pools (JavaScript threads only).
void pools_attach();
void pools_detach();

// The pools in use; empty pointers once the last environment ended.
Pools current_pools();

}  // namespace quorv::node
