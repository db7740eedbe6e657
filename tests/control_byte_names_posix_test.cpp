// File names that hold control bytes reach the terminal and the page escaped. Such names are
// POSIX matters: Windows' file systems take none of these bytes.

#include <gtest/gtest.h>

#include "tests/golden_files.h"
#include "tests/run_program.h"

TEST(NamesWithControlBytes, TheGameShowsThemEscaped) {
    const RecordFolders records("resume-names");
    const std::string hostile = "X\x1b]2;pwned\a\x1b[2J.xml";
    const ProgramRun missing = runProgram(records, ORVANT_GAME, {"--resume", hostile}, "x\n");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.find('\x1b'), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("X\\x1B]2;pwned\\x07\\x1B[2J.xml: cannot be read"),
              std::string::npos)
        << missing.err;
    writeFile(records / hostile, readFile(GOLDEN / "x_after_one_move.xml"));
    const ProgramRun resumed = runProgram(records, ORVANT_GAME, {"--resume", hostile}, "x\n");
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_NE(resumed.out.find("turns from X\\x1B]2;pwned\\x07\\x1B[2J.xml\n"), std::string::npos);
    const ProgramRun unexpected =
        runProgram(records, ORVANT_GAME, {"\x1b[2J-not-an-option"}, "x\n");
    EXPECT_EQ(unexpected.status, 2);
    EXPECT_EQ(unexpected.err.find('\x1b'), std::string::npos) << unexpected.err;
}

TEST(NamesWithControlBytes, TheReplayShowsThemEscapedAndThePageTakesTheirOwnName) {
    const ScratchFolder folder("replay-names");
    const std::string hostile = "X\x1b]2;pwned\a\x1b[2J";
    const std::string shown = "X\\x1B]2;pwned\\x07\\x1B[2J";
    writeFile(folder / (hostile + ".xml"), "<moveset>\n<move>\n</moveset>\n");
    const ProgramRun refused = runProgram(folder, ORVANT_REPLAY, {hostile + ".xml"}, "");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.find('\x1b'), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(shown + ".xml: "), std::string::npos) << refused.err;
    writeFile(folder / (hostile + ".xml"), readFile(GOLDEN / "king_captured.xml"));
    const ProgramRun page = runProgram(folder, ORVANT_REPLAY, {"--html", hostile + ".xml"}, "");
    EXPECT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.out.find('\x1b'), std::string::npos) << "nothing raw in the page";
    EXPECT_NE(page.out.find("<title>Orvant game " + shown + ".xml</title>"), std::string::npos);
    const ProgramRun missing = runProgram(folder, ORVANT_REPLAY, {hostile + "-missing.xml"}, "");
    EXPECT_EQ(missing.err.find('\x1b'), std::string::npos) << missing.err;
}
