#pragma once
// A call's share of the data-parallel (oneTBB) threads. Alone, a call's
// per-message BBS work spreads over every core, for the shortest wait; beside
// other calls each keeps to its share of the cores, as the other calls keep
// them busy already and splitting the work would only add its cost.

#include <cstddef>
#include <functional>

namespace quorv::node {

// Runs `work` on the calling thread with its data-parallel loops spread over
// at most cores / `calls_running` threads (at least one). Rethrows what
// `work` throws.
void run_with_parallel_share(std::size_t calls_running, const std::function<void()>& work);

}  // namespace quorv::node
