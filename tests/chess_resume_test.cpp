// orvant --resume of a game under the rules of chess: it goes on under those rules without
// being told, with the castling rights, the en passant square and the positions seen rebuilt
// from the moves. A game cut anywhere and resumed is held to the game played in one go in
// game_resume_test.cpp, under both rule sets.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {}  // namespace

TEST(ChessResume, TheRulesStateIsRebuiltFromTheMoves) {
    struct Case {
        const char* shows;
        std::vector<std::string> moves;
        const char* input;
        const char* said;
    };
    const Case cases[] = {
        {"the third time a position comes is a draw, counting the turns before the cut",
         {"g1f3", "b8c6", "b1c3", "c6b8", "c3b1", "g8f6", "f3g1", "f6g8"},
         "g1\nf3\n",
         "Draw by threefold repetition"},
        {"a king that has moved and come back castles no more",
         {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1e2", "f8c5", "e2e1", "c6d4"},
         "e1\ng1\nx\n",
         "Move doesnt exist in moveset"},
        {"a double step just made is taken en passant",
         {"e2e4", "a7a6", "e4e5", "d7d5"},
         "e5\nd6\nx\n",
         "Possible Move: (E,5) to (D,6)"},
    };
    for (const Case& c : cases) {
        const RecordFolders folders("chess-rebuilt");
        const std::filesystem::path file = folders / "game.xml";
        writeFile(file, chessSavedGameOfMoves(c.moves));
        const ProgramRun run =
            runProgram(folders, ORVANT_GAME, {"--depth", "1", "--resume", file.string()}, c.input);
        EXPECT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.shows << "\n" << run.out;
    }
}

TEST(ChessResume, ADefaultGameDoesNotGoOnUnderTheRulesOfChess) {
    const RecordFolders folders("chess-default-resumed");
    const std::filesystem::path file = folders / "game.xml";
    writeFile(file, savedGameOfMoves({"e2e4", "a7a5"}));
    const ProgramRun run =
        runProgram(folders, ORVANT_GAME, {"--rules", "standard", "--resume", file.string()}, "x\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(file.string() + ": the game was played under the default rules"),
              std::string::npos)
        << run.err;
}
