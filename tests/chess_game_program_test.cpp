// The real game program under --rules standard: options, a game from the start, and the
// default game's records left alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/golden_files.h"
#include "tests/run_program.h"

TEST(ChessGameProgram, PlaysFromTheStartUnderTheRulesOfChess) {
    const ScratchFolder folder("chess-game");
    std::filesystem::create_directory(folder / "SaveGames");
    std::filesystem::create_directory(folder / "AITimings");
    // The king's pawn, then the queen out; the computer answers each at depth 2.
    const ProgramRun run = runProgram(folder, ORVANT_GAME, {"--rules", "standard", "--depth", "2"},
                                      "e2\ne4\nl\nd1\nh5\nx\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* line :
         {"Move Count #1", "Possible Move: (E,2) to (E,4)",
          "A turn cannot be given up in standard chess", "Possible Move: (D,1) to (H,5)",
          "Depth 2 computer done in", "Game saved into:SaveGames/ORVANT_moveset_",
          "AI Timings saved into:AITimings/AITimings.txt"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "SaveGames")) {
        saved.push_back(entry.path());
    }
    ASSERT_EQ(saved.size(), 1u);
    const std::string text = readFile(saved[0]);
    EXPECT_EQ(text.rfind("<moveset>\n    <rules>standard</rules>\n    <move>\n", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 1 + 4 * 8) << "four turns";
    const std::string timings = readFile(folder / "AITimings" / "AITimings.txt");
    EXPECT_NE(timings.find(" Rec# 2 - Brain: MiniMax Depth: 2 Faction: BLACK tranversed "),
              std::string::npos)
        << timings;
}

TEST(ChessGameProgram, RulesOptionIsChecked) {
    const ScratchFolder folder("chess-options");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--rules", "fide"}, "--rules: fide not in {orvant,standard}"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(folder, ORVANT_GAME, c.args, "x\n");
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "nothing is played";
    }
}
