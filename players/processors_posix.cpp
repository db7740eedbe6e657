// The usable processors on Linux, the POSIX system the game is built for: the affinity mask,
// then the cgroup v2 quotas of the process's group and of every group above it, the
// smallest of which is what the process gets.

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

// The smallest quota set on the process's group or above it; 0 when none is.
int quotaProcessors() {
    const std::string root = "/sys/fs/cgroup";
    std::string group = unifiedCgroupPath(fileText("/proc/self/cgroup"));
    if (group.empty()) {
        return 0;
    }
    int smallest = 0;
    for (;;) {
        const int quota = processorsOfQuota(fileText(root + group + "/cpu.max"));
        if (quota > 0 && (smallest == 0 || quota < smallest)) {
            smallest = quota;
        }
        if (group == "/" || group.empty()) {
            return smallest;
        }
        group.erase(group.find_last_of('/'));
    }
}

}  // namespace

int usableProcessors() {
    int processors = affinityProcessors();
    const int quota = quotaProcessors();
    if (quota > 0) {
        processors = std::min(processors, quota);
    }
    return std::max(processors, 1);
}
