#pragma once

#include <string>

// How many processors this process may run on: those its CPU affinity allows, fewer where a
// CPU quota of its control group (cgroup v2, or v1's cpu controller) allows less time than
// that; at least 1. The search's default
// threads are taken from it, so that a process bound to a few cores or a container with a
// quota does not start more threads than it can run.
int usableProcessors();

// The reading of the Linux control-group files behind usableProcessors, apart from the files
// themselves so that it can be tried on any text.

// The path of the process's cgroup v2 group in the text of /proc/self/cgroup (its
// "0::/path" line), such as "/user.slice"; empty when the text names none.
std::string unifiedCgroupPath(const std::string& procSelfCgroup);

// The processors a cgroup v2 cpu.max text ("max PERIOD" or "QUOTA PERIOD", in microseconds)
// allows, the quota's share of the period rounded up; 0 for no limit, and for a text that is
// not of that form, which sets none.
int processorsOfQuota(const std::string& cpuMax);

// Where a system still mounts cgroup v1, the cpu controller has a hierarchy of its own, and a
// container may see only part of it.

// The path of the process's group in the cpu controller's v1 hierarchy, from the text of
// /proc/self/cgroup (its "N:cpu,cpuacct:/path" line), such as "/docker/abc"; empty when the
// text names none.
std::string cpuControllerPath(const std::string& procSelfCgroup);

// Where the cpu controller's v1 hierarchy is mounted, from the text of /proc/self/mountinfo:
// the mount point and the group of the hierarchy at it ("/" unless a container sees only part
// of it); both empty when no such mount is listed.
struct CgroupMount {
    std::string point;
    std::string root;
};
CgroupMount cpuControllerMount(const std::string& mountInfo);

// The folder of the group at `path` under `mount`; empty when the group lies outside what the
// mount shows.
std::string cgroupFolder(const CgroupMount& mount, const std::string& path);

// The processors a v1 quota allows: the texts of cpu.cfs_quota_us ("-1" for none) and
// cpu.cfs_period_us, in microseconds, the quota's share of the period rounded up; 0 for no
// limit, and for texts not of that form.
int processorsOfV1Quota(const std::string& quota, const std::string& period);
