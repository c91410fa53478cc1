#pragma once
// A call's share of the data-parallel (oneTBB) threads. While some cores are
// free, a call's per-message BBS work spreads over the idle ones, for the
// shortest wait; once there are as many calls as cores, each keeps its work
// on its own thread, as splitting it would only add its cost.

#include <cstddef>
#include <functional>

namespace quorv::node {

// Runs `work` on the calling thread, its data-parallel loops on the shared
// oneTBB threads unless `calls_running` reaches the number of CPUs the
// process may use. Rethrows
// what `work` throws.
void run_with_parallel_share(std::size_t calls_running, const std::function<void()>& work);

}  // namespace quorv::node
