#pragma once

#include <string>

// How many processors this process may run on: those its CPU affinity allows, fewer where a
// CPU quota of its control group allows less time than that; at least 1. The search's default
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
