// orvant-bench where its output or input fails: full devices, closed pipes and FIFOs, which
// need a POSIX shell.

#include <gtest/gtest.h>

#include "tests/run_program.h"

namespace {

const std::string BENCH = ORVANT_BENCH;
const std::string START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

}  // namespace

// Output that cannot be written ends the tool with status 1, input that cannot be read with status
// 2, and standard error must carry the system's reason.
TEST(BenchTool, OutputAndInputThatFailAreReported) {
    struct Case {
        const char* shows;
        // The status goes to standard error because most cases break standard output, and the
        // shell's own status would be that of echo.
        std::string command;  // prints the tool's status on standard error
        const char* message;
        int status;
    };
    // The sleep lets true exit first, so the tool writes to a pipe without a reader and must
    // outlive that write to report it.
    const Case cases[] = {
        {"a full device", "'" + BENCH + "' perft 2 > /dev/full; echo status=$? >&2",
         "cannot write the results: No space left", 1},
        {"a reader that went away first",
         "{ sleep 1; '" + BENCH + "' perft 2; echo status=$? >&2; } | true",
         "cannot write the results: Broken pipe", 1},
        {"no standard output", "'" + BENCH + "' perft 2 >&-; echo status=$? >&2",
         "cannot write the results: Bad file", 1},
        {"a folder for input", "'" + BENCH + "' moves < /; echo status=$? >&2",
         "cannot read the positions: Is a directory", 2},
    };
    for (const Case& c : cases) {
        const ScratchFolder folder("bench-failing");
        const ProgramRun run = runShell(folder, c.command, START + " w\n");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.shows << ": " << run.err;
        EXPECT_NE(run.err.find("status=" + std::to_string(c.status)), std::string::npos)
            << c.shows << ": " << run.err;
    }
}

TEST(BenchTool, EachResultIsPrintedBeforeTheNextPositionIsRead) {
    // The second position only arrives once the first result has come out.
    const ScratchFolder folder("bench-stream");
    // Both sides open in before out, since opening a FIFO waits for the other end and a crossed
    // order would hang. Closing descriptor 3 gives the tool its end of input.
    writeFile(folder / "stream.sh",
              "mkfifo in out\n'" + BENCH + "' perft 1 < in > out &\n" +
                  "exec 3> in 4< out\n"
                  "echo '" +
                  START +
                  " w' >&3; read first <&4; echo first=$first\n"
                  "echo '" +
                  START + " b' >&3; exec 3>&-; read second <&4; echo second=$second\n");
    // The time limit turns a result held back in a buffer, for which read would wait without end,
    // into a failure.
    const ProgramRun run = runShell(folder, "timeout 20 bash stream.sh", "");
    EXPECT_EQ(run.out, "first=20\nsecond=20\n") << run.err;
}
