// The default threads follow the processors a process is bound to, which taskset sets.

#include <gtest/gtest.h>

#include <sched.h>

#include <string>
#include <vector>

#include "tests/run_program.h"

namespace {

// The processors this test may run on, which are the ones taskset can bind a child to.
std::vector<int> allowedProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> allowed;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set)) {
                allowed.push_back(cpu);
            }
        }
    }
    return allowed;
}

}  // namespace

TEST(Processors, TheHelpShowsTheBoundProcessorsAsTheDefaultThreads) {
    struct Case {
        const char* program;
        const char* mode;
        std::vector<std::size_t> picks;  // places in the allowed list to bind to
    };
    const Case cases[] = {
        {ORVANT_GAME, "", {0, 1, 2, 3}},
        {ORVANT_GAME, "", {0}},
        {ORVANT_BENCH, "think", {0, 1}},
        {ORVANT_BENCH, "bench", {1, 3}},  // not a range: two processors apart
    };
    const std::vector<int> allowed = allowedProcessors();
    ASSERT_FALSE(allowed.empty());
    int run = 0;
    for (const Case& c : cases) {
        std::string list;
        bool fits = true;
        for (std::size_t pick : c.picks) {
            fits = fits && pick < allowed.size();
            if (fits) {
                list += (list.empty() ? "" : ",") + std::to_string(allowed[pick]);
            }
        }
        if (!fits) {
            continue;  // this machine lets the test use fewer processors than the case binds
        }
        ++run;
        const std::string command =
            "taskset -c " + list + " '" + c.program + "' " + c.mode + " --help";
        const ScratchFolder folder("bound-threads");
        const ProgramRun result = runShell(folder, command, "");
        ASSERT_EQ(result.status, 0) << command << ": " << result.err;
        const std::string shows =
            "--threads INT:INT in [1 - 64]=" + std::to_string(c.picks.size()) + "\n";
        EXPECT_NE(result.out.find(shows), std::string::npos) << command << "\n" << result.out;
    }
    EXPECT_GE(run, 2) << "even a two-processor machine binds one and two";
}
