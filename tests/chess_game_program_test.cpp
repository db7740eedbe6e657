// The real game program under --rules standard: options, a game from the start, and the
// default game's records left alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/run_program.h"

TEST(ChessGameProgram, PlaysFromTheStartUnderTheRulesOfChess) {
    const ScratchFolder folder("chess-game");
    std::filesystem::create_directory(folder / "SaveGames");
    std::filesystem::create_directory(folder / "AITimings");
    // The king's pawn, then the queen out; the computer answers each at depth 2.
    const ProgramRun run = runProgram(folder, ORVANT_GAME, {"--rules", "standard", "--depth", "2"},
                                      "e2\ne4\nl\nd1\nh5\nx\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* line : {"Move Count #1", "Possible Move: (E,2) to (E,4)",
                             "A turn cannot be given up in standard chess",
                             "Possible Move: (D,1) to (H,5)", "Depth 2 computer done in",
                             "The records do not keep games under the rules of chess yet"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder / "SaveGames"))
        << "no saved game the reader would take as a default one";
}

TEST(ChessGameProgram, RulesOptionIsCheckedAndResumeNotYetTaken) {
    const ScratchFolder folder("chess-options");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--rules", "fide"}, "--rules: fide not in {orvant,standard}"},
        {{"--rules", "standard", "--resume", "game.xml"},
         "--resume does not take games under --rules standard yet"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(folder, ORVANT_GAME, c.args, "x\n");
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing is played";
    }
}
