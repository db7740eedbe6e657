// The tests' own start of a program: a run that never began must fail and say why, rather
// than pass for a program that printed nothing.

#include <gtest/gtest.h>

#include "tests/run_program.h"

TEST(RunProgram, AProgramThatCannotStartFailsTheRunAndSaysWhy) {
    const ScratchFolder folder("run-missing");
    const std::filesystem::path missing = folder / "no-such-program";
    const ProgramRun run = runProgram(folder, missing.string(), {"--version"}, "");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("failed"), std::string::npos) << run.err;
}
