// The usable processors on Linux, the POSIX system the game is built for: the affinity mask,
// then the CPU quotas of the process's group and of every group above it, the smallest of
// which is what the process gets: cgroup v2's, and v1's where its cpu controller is mounted.

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "players/processors.h"

namespace {

// The whole text of a file; empty when it cannot be read (no such file, no cgroup v2).
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int affinityProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return CPU_COUNT(&allowed);
    }
    // A machine with more processors than the set holds: count them all.
    return static_cast<int>(std::thread::hardware_concurrency());
}

// The smaller of two quotas, 0 standing for none.
int smallerQuota(int a, int b) {
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

// The smallest v1 quota set on the process's group or above it, as far up as its mount shows;
// 0 when none is.
int v1QuotaProcessors(const std::string& procSelfCgroup) {
    const CgroupMount mount = cpuControllerMount(fileText("/proc/self/mountinfo"));
    std::string folder = cgroupFolder(mount, cpuControllerPath(procSelfCgroup));
    if (folder.empty()) {
        return 0;
    }
    int smallest = 0;
    for (;;) {
        smallest =
            smallerQuota(smallest, processorsOfV1Quota(fileText(folder + "/cpu.cfs_quota_us"),
                                                       fileText(folder + "/cpu.cfs_period_us")));
        if (folder.size() <= mount.point.size()) {
            return smallest;
        }
        folder.erase(folder.find_last_of('/'));
    }
}

// The smallest v2 quota set on the process's group or above it; 0 when none is.
int v2QuotaProcessors(const std::string& procSelfCgroup) {
    const std::string root = "/sys/fs/cgroup";
    std::string group = unifiedCgroupPath(procSelfCgroup);
    if (group.empty()) {
        return 0;
    }
    int smallest = 0;
    for (;;) {
        smallest = smallerQuota(smallest, processorsOfQuota(fileText(root + group + "/cpu.max")));
        if (group == "/" || group.empty()) {
            return smallest;
        }
        group.erase(group.find_last_of('/'));
    }
}

}  // namespace

int usableProcessors() {
    int processors = affinityProcessors();
    const std::string procSelfCgroup = fileText("/proc/self/cgroup");
    const int quota =
        smallerQuota(v2QuotaProcessors(procSelfCgroup), v1QuotaProcessors(procSelfCgroup));
    if (quota > 0) {
        processors = std::min(processors, quota);
    }
    return std::max(processors, 1);
}
