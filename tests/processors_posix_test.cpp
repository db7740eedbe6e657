// The default threads follow the processors a process is bound to, which taskset sets.

#include <gtest/gtest.h>

#include "tests/run_program.h"

TEST(Processors, TheHelpShowsTheBoundProcessorsAsTheDefaultThreads) {
    struct Case {
        std::string command;
        const char* shows;
    };
    const Case cases[] = {
        {"taskset -c 0-3 '" + std::string(ORVANT_GAME) + "' --help", "=4\n"},
        {"taskset -c 0 '" + std::string(ORVANT_GAME) + "' --help", "=1\n"},
        {"taskset -c 0-1 '" + std::string(ORVANT_BENCH) + "' think --help", "=2\n"},
        {"taskset -c 1,3 '" + std::string(ORVANT_BENCH) + "' bench --help", "=2\n"},
    };
    for (const Case& c : cases) {
        const ScratchFolder folder("bound-threads");
        const ProgramRun run = runShell(folder, c.command, "");
        ASSERT_EQ(run.status, 0) << c.command << ": " << run.err;
        EXPECT_NE(run.out.find(std::string("--threads INT:INT in [1 - 64]") + c.shows),
                  std::string::npos)
            << c.command << "\n"
            << run.out;
    }
}
