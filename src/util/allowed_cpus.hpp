#pragma once
// How many CPUs the process may use: the CPUs of its affinity mask, capped by
// the CPU quota of its control group (cgroup v2 "cpu.max", v1
// "cpu.cfs_quota_us" / "cpu.cfs_period_us", the lowest along the path to the
// root), rounded up. A container with a CPU limit or a process under
// `taskset` gets its share, not the machine's CPUs.

#include <functional>
#include <optional>
#include <string>

namespace quorv::util {

// At least 1. Read once per process.
unsigned allowed_cpus();

// The quota part, on the texts of /proc/self/cgroup and /proc/self/mountinfo
// and a reader of the control files (nullopt for a file that is absent);
// nullopt when no quota applies. For tests.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
std::optional<unsigned> cgroup_cpu_limit(const std::string& cgroup, const std::string& mountinfo,
                                         const FileReader& read);

}  // namespace quorv::util
