// The reading of the control-group files that bound the search's default threads.

#include <gtest/gtest.h>

#include "players/processors.h"
#include "players/search_settings.h"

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

TEST(Processors, TheDefaultThreadsAreTheUsableProcessorsWithinTheirBounds) {
    const int usable = usableProcessors();
    EXPECT_GE(usable, 1);
    EXPECT_EQ(defaultThreads(), std::min(usable, DEFAULT_MAX_THREADS));
}
