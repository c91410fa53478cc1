/*
 * Works out how many CPUs the process may use as the smaller of its affinity count and its
 * control-group quota, at least 1. On the first call the cached entry point reads two /proc texts
 * and passes them to the quota calculation, which finds the mount of a matching hierarchy and
 * walks from the process's directory up to the mount point, keeping the lowest quota/period ratio.
 * Control files are reached through the reader argument, so that part can run on made-up texts.
 * Input that is absent or does not parse counts as no limit.
 */
#include "util/allowed_cpus.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace quorv::util {
namespace {

// Empty pieces are kept, and an empty text gives one empty piece, so the result is never empty.
// The pieces are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(sep, start);
    out.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r'))
    s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// The whole view must be digits with an optional minus, so "max", an empty string or an
// overflowing value gives nullopt.
std::optional<long long> number(std::string_view s) {
  long long n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

// mountinfo writes space, tab, newline and backslash as \ooo.
std::string unescape(std::string_view s) {
  auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // All three digits must lie inside the field before they are read. For example "\040" gives
    // 0*64 + 4*8 + 0 = 32, a space.
    if (s[i] == '\\' && i + 3 < s.size() && octal(s[i + 1]) && octal(s[i + 2]) && octal(s[i + 3])) {
      out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

struct Mount {
  std::string root;
  std::string point;
};

// The mount of the v2 hierarchy (`v1_controller` empty) or of the v1
// hierarchy holding that controller.
std::optional<Mount> find_mount(const std::string& mountinfo, std::string_view v1_controller) {
  for (std::string_view line : split(mountinfo, '\n')) {
    std::vector<std::string_view> fields = split(trim(line), ' ');
    auto dash = std::find(fields.begin(), fields.end(), std::string_view("-"));
    // The root and mount point are fields 3 and 4. After the "-" come the type, the source and the
    // options, so the dash needs three fields behind it for dash[3] to exist.
    if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4) continue;
    std::string_view type = dash[1];
    bool match = false;
    if (v1_controller.empty()) {
      match = type == "cgroup2";
    } else if (type == "cgroup") {
      for (std::string_view option : split(dash[3], ','))
        if (option == v1_controller) match = true;
    }
    // Unescaping waits until the line has been split, or an escaped space in a path would shift
    // the later fields. The first matching line wins.
    if (match) return Mount{unescape(fields[3]), unescape(fields[4])};
  }
  return std::nullopt;
}

// The CPUs one directory's files allow, if they set a quota.
using LevelLimit = std::function<std::optional<double>(const std::string& dir)>;

// The lowest limit from the process's cgroup directory up to the mount point.
std::optional<double> lowest_along(const Mount& mount, std::string_view path,
                                   const LevelLimit& limit) {
  std::string relative(path);
  const std::size_t n = mount.root.size();
  // The mount root is cut off only at a path boundary: with root "/a/b", "/a/b/c" becomes "/c" but
  // "/a/bc" stays whole.
  if (mount.root != "/" && relative.compare(0, n, mount.root) == 0 &&
      (relative.size() == n || relative[n] == '/'))
    relative.erase(0, n);
  std::optional<double> lowest;
  for (;;) {
    while (relative.size() > 1 && relative.back() == '/') relative.pop_back();
    std::string dir = mount.point + (relative == "/" ? std::string() : relative);
    // A level without a quota is skipped and the walk goes on, since a parent can still set one.
    if (std::optional<double> here = limit(dir)) lowest = lowest ? std::min(*lowest, *here) : *here;
    // The check follows the read, so the mount point's own files count too: "/a/b" tries "/a/b",
    // "/a" and then the mount point.
    if (relative.empty() || relative == "/") return lowest;
    std::size_t slash = relative.rfind('/');
    relative.erase(slash == std::string::npos ? 0 : slash);
  }
}

unsigned affinity_cpus() {
  // The kernel answers EINVAL when the mask is smaller than its own, so the size doubles from 1024
  // up to 65536 CPUs. Other errors end the loop.
  for (std::size_t cpus = 1024; cpus <= (1u << 16); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) break;
    const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(bytes, set);
    const int rc = sched_getaffinity(0, bytes, set);
    const int count = rc == 0 ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    if (rc == 0) return count > 0 ? static_cast<unsigned>(count) : 1u;
    if (errno != EINVAL) break;
  }
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

std::optional<std::string> read_whole(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

unsigned compute_allowed_cpus() {
  unsigned cpus = affinity_cpus();
  std::optional<std::string> cgroup = read_whole("/proc/self/cgroup");
  std::optional<std::string> mountinfo = read_whole("/proc/self/mountinfo");
  if (cgroup && mountinfo)
    if (std::optional<unsigned> limit = cgroup_cpu_limit(*cgroup, *mountinfo, read_whole))
      cpus = std::min(cpus, *limit);
  return std::max(1u, cpus);
}

}  // namespace

std::optional<unsigned> cgroup_cpu_limit(const std::string& cgroup, const std::string& mountinfo,
                                         const FileReader& read) {
  std::optional<double> lowest;
  auto take = [&](std::optional<double> limit) {
    if (limit) lowest = lowest ? std::min(*lowest, *limit) : *limit;
  };
  for (std::string_view line : split(cgroup, '\n')) {
    line = trim(line);
    // hierarchy-ID:controller-list:cgroup-path
    std::size_t first = line.find(':');
    // Only the first two colons separate fields, so a colon inside the path is kept.
    std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    std::string_view controllers = line.substr(first + 1, second - first - 1);
    std::string_view path = line.substr(second + 1);
    if (line.substr(0, first) == "0" && controllers.empty()) {
      if (std::optional<Mount> mount = find_mount(mountinfo, ""))
        take(lowest_along(*mount, path, [&](const std::string& dir) -> std::optional<double> {
          // "max 100000" or "<quota> <period>"
          std::optional<std::string> text = read(dir + "/cpu.max");
          if (!text) return std::nullopt;
          std::vector<std::string_view> parts = split(trim(*text), ' ');
          if (parts.size() != 2) return std::nullopt;
          std::optional<long long> quota = number(parts[0]), period = number(parts[1]);
          // "max" has already failed to parse as a number, so it means no limit here. The period
          // must be positive because it is the divisor.
          if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
          return static_cast<double>(*quota) / static_cast<double>(*period);
        }));
      continue;
    }
    for (std::string_view controller : split(controllers, ',')) {
      // The name must match exactly: "cpu,cpuacct" qualifies, "cpuset" does not.
      if (controller != "cpu") continue;
      if (std::optional<Mount> mount = find_mount(mountinfo, "cpu"))
        take(lowest_along(*mount, path, [&](const std::string& dir) -> std::optional<double> {
          std::optional<std::string> quota_text = read(dir + "/cpu.cfs_quota_us");
          std::optional<std::string> period_text = read(dir + "/cpu.cfs_period_us");
          if (!quota_text || !period_text) return std::nullopt;
          std::optional<long long> quota = number(trim(*quota_text));
          std::optional<long long> period = number(trim(*period_text));
          // A v1 quota of -1 stands for no limit and is dropped by the sign check.
          if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
          return static_cast<double>(*quota) / static_cast<double>(*period);
        }));
    }
  }
  if (!lowest) return std::nullopt;
  // The small subtraction keeps floating-point noise just above a whole number from adding a CPU:
  // 150000/100000 = 1.5 gives 2, and 2.0 stays 2.
  const double rounded_up = std::ceil(*lowest - 1e-9);
  // Clamping comes before the cast, because converting a double outside the range of unsigned is
  // undefined.
  return static_cast<unsigned>(std::clamp(rounded_up, 1.0, 65536.0));
}

unsigned allowed_cpus() {
  // 0 marks "not computed yet", which works because the computed value is at least 1. Threads
  // racing on the first call may each compute it; relaxed order is enough since no other data is
  // published through this variable.
  static std::atomic<unsigned> known{0};
  unsigned cpus = known.load(std::memory_order_relaxed);
  if (cpus == 0) {
    cpus = compute_allowed_cpus();
    known.store(cpus, std::memory_order_relaxed);
  }
  return cpus;
}

}  // namespace quorv::util
