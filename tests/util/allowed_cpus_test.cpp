// The CPU quota of the process's control group, from the texts of
// /proc/self/cgroup and /proc/self/mountinfo and the control files.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "util/allowed_cpus.hpp"

namespace {

using quorv::util::cgroup_cpu_limit;

// A mountinfo line as cgroup v2 shows it. The mount's root is `/` and its mount point
// `/sys/fs/cgroup`, so the cgroup `/app` has its quota in `/sys/fs/cgroup/app/cpu.max`. The
// `shared:4` field before the lone `-` is optional, and the filesystem type comes after that dash.
const std::string kV2Mount =
    "29 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 "
    "rw,nsdelegate\n";
// Two v1 hierarchies, with memory first: the quota has to come from the one that carries the cpu
// controller. Its mount point holds a comma, and only its line has an optional `shared:` field.
const std::string kV1Mount =
    "24 23 0:21 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
    "35 26 0:30 / /sys/fs/cgroup/cpu,cpuacct rw,nosuid,relatime shared:11 - cgroup cgroup "
    "rw,cpu,cpuacct\n";

struct Case {
  const char* name;
  std::string cgroup;
  std::string mountinfo;
  // Control files by absolute path; a path that is not a key counts as absent.
  std::map<std::string, std::string> files;
  // Whole CPUs, or nullopt where no quota applies or none can be read.
  std::optional<unsigned> limit;
};

// The limit is quota over period, rounded up: 150000 / 100000 gives 2, and 20000 / 100000 gives 1.
// With a parent at 1 CPU and its child at 4, the result is 1. Where the mount's root is
// `/docker/c1`, that prefix drops off the cgroup path, so the files sit right under the mount
// point.
TEST(AllowedCpus, CgroupQuotasRoundUpAndTheLowestOnThePathHolds) {
  const Case cases[] = {
      {"v2 without a quota",
       "0::/app\n",
       kV2Mount,
       {{"/sys/fs/cgroup/app/cpu.max", "max 100000\n"}},
       std::nullopt},
      {"v2 two CPUs",
       "0::/app\n",
       kV2Mount,
       {{"/sys/fs/cgroup/app/cpu.max", "200000 100000\n"}},
       2},
      {"v2 one and a half round up",
       "0::/app\n",
       kV2Mount,
       {{"/sys/fs/cgroup/app/cpu.max", "150000 100000\n"}},
       2},
      {"v2 a fraction is one",
       "0::/app\n",
       kV2Mount,
       {{"/sys/fs/cgroup/app/cpu.max", "20000 100000\n"}},
       1},
      {"v2 a parent's lower quota",
       "0::/a/b/\n",
       kV2Mount,
       {{"/sys/fs/cgroup/a/cpu.max", "100000 100000"},
        {"/sys/fs/cgroup/a/b/cpu.max", "400000 100000"}},
       1},
      {"v2 the namespace root",
       "0::/\n",
       kV2Mount,
       {{"/sys/fs/cgroup/cpu.max", "300000 100000"}},
       3},
      {"v1 cpu,cpuacct",
       "5:memory:/x\n4:cpu,cpuacct:/x\n",
       kV1Mount,
       {{"/sys/fs/cgroup/cpu,cpuacct/x/cpu.cfs_quota_us", "300000\n"},
        {"/sys/fs/cgroup/cpu,cpuacct/x/cpu.cfs_period_us", "100000\n"}},
       3},
      {"v1 without a quota",
       "4:cpu,cpuacct:/x\n",
       kV1Mount,
       {{"/sys/fs/cgroup/cpu,cpuacct/x/cpu.cfs_quota_us", "-1\n"},
        {"/sys/fs/cgroup/cpu,cpuacct/x/cpu.cfs_period_us", "100000\n"}},
       std::nullopt},
      {"v1 mounted at the container's own cgroup",
       "4:cpu:/docker/c1\n",
       "40 30 0:30 /docker/c1 /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n",
       {{"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "200000"},
        {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000"}},
       2},
      {"hybrid: v1 and v2 both, the lower holds",
       "4:cpu,cpuacct:/\n0::/\n",
       kV1Mount + kV2Mount,
       {{"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_quota_us", "400000"},
        {"/sys/fs/cgroup/cpu,cpuacct/cpu.cfs_period_us", "100000"},
        {"/sys/fs/cgroup/cpu.max", "100000 100000"}},
       1},
      {"a mount point with an escaped space",
       "0::/\n",
       "29 23 0:26 / /sys/fs/my\\040cgroup rw - cgroup2 cgroup2 rw\n",
       {{"/sys/fs/my cgroup/cpu.max", "200000 100000"}},
       2},
      {"no hierarchy mounted",
       "0::/app\n",
       "",
       {{"/sys/fs/cgroup/app/cpu.max", "100000 100000"}},
       std::nullopt},
      {"unreadable texts",
       "garbage\n::\n0:",
       "- - -\n1 2 3 4 5 - cgroup2\n",
       {{"/cpu.max", "x y"}},
       std::nullopt},
      {"a quota that is not a number",
       "0::/app\n",
       kV2Mount,
       {{"/sys/fs/cgroup/app/cpu.max", "2e5 100000"}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    // Stands in for the file system, so the result does not depend on the host's own cgroups.
    auto read = [&](const std::string& path) -> std::optional<std::string> {
      auto it = c.files.find(path);
      if (it == c.files.end()) return std::nullopt;
      return it->second;
    };
    // Optionals are compared whole, so a limit of 0 would not pass for nullopt. A failed case is
    // named and the rest still run.
    EXPECT_EQ(cgroup_cpu_limit(c.cgroup, c.mountinfo, read), c.limit) << c.name;
  }
}

// This one asks the real machine, whose count varies, so only the lower bound can be checked.
TEST(AllowedCpus, AtLeastOne) { EXPECT_GE(quorv::util::allowed_cpus(), 1u); }

}  // namespace
