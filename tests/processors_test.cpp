// The reading of the control-group files that bound the search's default threads.

#include <gtest/gtest.h>

#include "players/processors.h"
#include "players/search_settings.h"

// The text is a quota and a period in microseconds, and the result is their quotient rounded up:
// 250000 / 100000 is 2.5 and gives 3. Zero means that no bound was read, whether the group has
// none or the text is malformed, so a bad file never passes for a small quota. The bound of 1 <<
// 20 keeps a huge quotient within an int.
TEST(Processors, TheQuotaIsItsShareOfThePeriodRoundedUp) {
    struct Case {
        const char* cpuMax;
        int processors;
        const char* shows;
    };
    const Case cases[] = {
        {"max 100000\n", 0, "no quota"},
        {"50000 100000\n", 1, "a quota below one processor still runs one"},
        {"250000 100000\n", 3, "2.5 processors round up to 3"},
        {"400000 100000\n", 4, "a whole number of processors"},
        {"400001 100000", 5, "a microsecond over rounds up; no line end"},
        {"1000 1000000", 1, "the smallest quota the kernel takes"},
        {"999999999999999999 1", 1 << 20, "a huge quota is bounded, not overflowed"},
        {"", 0, "an unreadable file"},
        {"max", 0, "malformed: no period"},
        {"150000", 0, "malformed: a quota without its period"},
        {"150000 0", 0, "malformed: a zero period"},
        {"0 100000", 0, "malformed: a zero quota"},
        {"-50000 100000", 0, "malformed: a negative quota"},
        {"150000 100000 7", 0, "malformed: a third field"},
        {"1.5 1", 0, "malformed: not whole microseconds"},
        {"150000 100000x", 0, "malformed: a period with a tail"},
        {"9999999999999999999 100000", 0, "malformed: more digits than 64 bits hold"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(processorsOfQuota(c.cpuMax), c.processors) << c.shows;
    }
}

// A line is an id, a list of controllers and a path, parted by colons. The unified hierarchy has
// id 0 and an empty list, so "10::/x" must not match by its ending. An empty result means no such
// group, which is different from "/", the root group.
TEST(Processors, TheProcessesGroupIsTheUnifiedHierarchysLine) {
    struct Case {
        const char* procSelfCgroup;
        const char* path;
        const char* shows;
    };
    const Case cases[] = {
        {"0::/user.slice/user-1000.slice/session-2.scope\n",
         "/user.slice/user-1000.slice/session-2.scope", "cgroup v2 alone"},
        {"0::/\n", "/", "the root, as a container sees its own group"},
        {"12:cpu,cpuacct:/docker/abc\n1:name=systemd:/docker/abc\n0::/docker/abc\n", "/docker/abc",
         "the hybrid layout: the v1 lines are passed over"},
        {"4:memory:/batch\n1:cpu:/\n", "", "cgroup v1 only: no unified group"},
        {"10::/x\n", "", "a named hierarchy that is not the unified one"},
        {"0::\n", "", "malformed: no path"},
        {"", "", "an unreadable file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unifiedCgroupPath(c.procSelfCgroup), c.path) << c.shows;
    }
}

// Both functions look at the machine the test runs on, so the test states how they relate and no
// fixed number: the default is the usable count until DEFAULT_MAX_THREADS caps it.
TEST(Processors, TheDefaultThreadsAreTheUsableProcessorsWithinTheirBounds) {
    const int usable = usableProcessors();
    EXPECT_GE(usable, 1);
    EXPECT_EQ(defaultThreads(), std::min(usable, DEFAULT_MAX_THREADS));
}

// Version 1 keeps the quota and the period in two files, so each text must hold a single number. A
// quota of -1 means no limit; it gives 0, as malformed texts do. 150000 / 100000 is 1.5 and gives
// 2.
TEST(Processors, TheV1QuotaIsItsShareOfThePeriodRoundedUp) {
    struct Case {
        const char* quota;
        const char* period;
        int processors;
        const char* shows;
    };
    const Case cases[] = {
        {"-1\n", "100000\n", 0, "no quota"},
        {"150000\n", "100000\n", 2, "1.5 processors round up to 2"},
        {"50000", "100000", 1, "below one processor still runs one; no line ends"},
        {"", "100000\n", 0, "no cpu controller files"},
        {"150000\n", "", 0, "malformed: no period"},
        {"-2\n", "100000\n", 0, "malformed: a negative quota other than -1"},
        {"150000 7\n", "100000\n", 0, "malformed: two fields"},
        {"150000\n", "0\n", 0, "malformed: a zero period"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(processorsOfV1Quota(c.quota, c.period), c.processors) << c.shows;
    }
}

// Three functions are tried together: one finds where the cpu controller is mounted, one finds the
// process's group in that hierarchy, and cgroupFolder joins them. If either part is missing, the
// folder is empty.
TEST(Processors, TheV1GroupIsFoundThroughTheCpuControllersLineAndMount) {
    struct Case {
        const char* procSelfCgroup;
        const char* mountInfo;
        const char* folder;
        const char* shows;
    };
    // In a mount line the fourth field is the part of the hierarchy that the mount shows and the
    // fifth is where it is mounted. The optional fields vary in number and end at the lone dash,
    // so what follows has to be found from there. The controllers are among the last options.
    const char* const hostMount =
        "25 24 0:22 / /sys/fs/cgroup rw,nosuid - tmpfs tmpfs ro,mode=755\n"
        "30 25 0:27 / /sys/fs/cgroup/cpu,cpuacct rw,nosuid shared:12 - cgroup cgroup "
        "rw,cpu,cpuacct\n"
        "31 25 0:28 / /sys/fs/cgroup/memory rw,nosuid shared:13 - cgroup cgroup rw,memory\n";
    // The part that the mount shows is taken off the group's path and the rest goes after the
    // mount point: /docker/abc/inner under a mount of /docker/abc leaves /inner. The cut must fall
    // at a slash, or /docker/abcdef would pass as lying inside /docker/abc. Controllers are
    // compared as whole names in either order, and \040 in a mount point stands for a space.
    const Case cases[] = {
        {"4:memory:/batch/job\n3:cpu,cpuacct:/batch/job\n", hostMount,
         "/sys/fs/cgroup/cpu,cpuacct/batch/job", "a group on the host"},
        {"3:cpu,cpuacct:/\n", hostMount, "/sys/fs/cgroup/cpu,cpuacct", "the root group"},
        {"3:cpuacct,cpu:/docker/abc\n",
         "40 39 0:27 /docker/abc /sys/fs/cgroup/cpu ro - cgroup cgroup rw,cpuacct,cpu\n",
         "/sys/fs/cgroup/cpu", "a container that sees only its own group"},
        {"3:cpu:/docker/abc/inner\n",
         "40 39 0:27 /docker/abc /sys/fs/cgroup/cpu ro - cgroup cgroup rw,cpu\n",
         "/sys/fs/cgroup/cpu/inner", "a group below the container's"},
        {"3:cpu:/docker/abcdef\n",
         "40 39 0:27 /docker/abc /sys/fs/cgroup/cpu ro - cgroup cgroup rw,cpu\n", "",
         "a group outside what the mount shows, though its name begins alike"},
        {"3:cpu,cpuacct:/batch\n",
         "30 25 0:27 / /sys/fs/my\\040cgroups/cpu rw shared:1 master:2 - cgroup none rw,cpu\n",
         "/sys/fs/my cgroups/cpu/batch",
         "an escaped space in the mount point; two optional fields"},
        {"3:cpuacct:/batch\n", hostMount, "", "cpuacct alone is not the cpu controller"},
        {"0::/user.slice\n", "28 25 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n", "",
         "cgroup v2 alone"},
        {"3:cpu,cpuacct:/batch\n", "30 25 0:27 / /sys/fs/cgroup/cpu rw - cgroup\n", "",
         "malformed: a mount line cut short"},
        {"", "", "", "unreadable files"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            cgroupFolder(cpuControllerMount(c.mountInfo), cpuControllerPath(c.procSelfCgroup)),
            c.folder)
            << c.shows;
    }
}
