// orvant --resume of a game under the rules of chess: it goes on under those rules without
// being told, with the castling rights, the en passant square and the positions seen rebuilt
// from the moves, and a game cut anywhere ends as the game played in one go.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {}  // namespace

TEST(ChessResume, AGameCutAndResumedEndsAsTheGamePlayedInOneGo) {
    // WHITE castles king side after three moves; each human turn reads two lines.
    const std::vector<std::string> humanTurns = {"e2\ne4\n", "g1\nf3\n", "f1\nc4\n",
                                                 "e1\ng1\n", "d2\nd3\n", "c1\ng5\n"};
    std::string input;
    for (const std::string& turn : humanTurns) {
        input += turn;
    }
    // The depth is fixed and given again on resuming, because the files can match only if the
    // computer finds the same replies in both runs.
    const std::vector<std::string> args = {"--rules", "standard", "--depth", "2"};
    const RecordFolders whole("chess-whole");
    const ProgramRun played = runProgram(whole.folder, ORVANT_GAME, args, input + "x\n\n");
    ASSERT_EQ(played.status, 0) << played.err;
    const std::vector<std::filesystem::path> games = savedGamesIn(whole.folder);
    ASSERT_EQ(games.size(), 1u);
    const std::string wholeGame = readFile(games[0]);
    // Makes sure the scripted castling was really played; without it the comparisons below could
    // pass and say nothing about castling rights.
    ASSERT_NE(wholeGame.find("<coordinates>(E,1)-(G,1)</coordinates>"), std::string::npos)
        << "the game castles\n"
        << played.out;
    // One human turn and its reply make two turns in the file, so the cuts fall after 2, 4, 6, 8
    // and 10 turns, each with WHITE to move. At cut 3 the first move after resuming is the
    // castling itself, so the right to it must come from the six moves read.
    for (std::size_t cut = 1; cut < humanTurns.size(); ++cut) {
        const std::string shows = "cut after " + std::to_string(2 * cut) + " turns";
        // New folders for each cut keep the games saved by earlier rounds out of the count below.
        const RecordFolders folders("chess-cut");
        writeFile(folders.folder / "SaveGames" / "cut.xml", firstMoves(wholeGame, 2 * cut));
        std::string rest;
        for (std::size_t turn = cut; turn < humanTurns.size(); ++turn) {
            rest += humanTurns[turn];
        }
        // Not told the rules: the file says them.
        const ProgramRun resumed = runProgram(
            folders.folder, ORVANT_GAME,
            {"--depth", "2", "--resume", (folders.folder / "SaveGames" / "cut.xml").string()},
            rest + "x\n\n");
        ASSERT_EQ(resumed.status, 0) << shows << resumed.err;
        // The count goes on from the file and does not start again: a cut after 6 turns opens at
        // #7. The newline keeps a longer number from matching.
        EXPECT_NE(resumed.out.find("Move Count #" + std::to_string(2 * cut + 1) + "\n"),
                  std::string::npos)
            << shows;
        const std::vector<std::filesystem::path> after = savedGamesIn(folders.folder, "cut.xml");
        ASSERT_EQ(after.size(), 1u) << shows;
        // The full text is compared, so the turns before the cut must be written out again exactly
        // as the uncut game has them.
        EXPECT_EQ(readFile(after[0]), wholeGame) << shows;
    }
}

TEST(ChessResume, TheRulesStateIsRebuiltFromTheMoves) {
    struct Case {
        const char* shows;
        std::vector<std::string> moves;
        const char* input;
        const char* said;
    };
    // In the first case the starting position came at 0, 4 and 8 turns, all before the cut, so a
    // count begun at the resume would miss the draw. In the second the king and rook stand on
    // their home squares with nothing between them, so just the king's earlier moves forbid
    // castling. In the third d7d5 is the last move in the file, and the en passant square must
    // come from it.
    const Case cases[] = {
        {"the third time a position comes is a draw, counting the turns before the cut",
         {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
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
        const std::filesystem::path file = folders.folder / "game.xml";
        writeFile(file, chessSavedGameOfMoves(c.moves));
        const ProgramRun run = runProgram(folders.folder, ORVANT_GAME,
                                          {"--depth", "1", "--resume", file.string()}, c.input);
        EXPECT_EQ(run.status, 0) << c.shows << run.err;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.shows << "\n" << run.out;
    }
}

// The file was made under the default rules and the command line asks for the standard ones. The
// program must refuse with status 2, name the file in the error and print nothing to the normal
// output, so no game has begun.
TEST(ChessResume, ADefaultGameDoesNotGoOnUnderTheRulesOfChess) {
    const RecordFolders folders("chess-default-resumed");
    const std::filesystem::path file = folders.folder / "game.xml";
    writeFile(file, savedGameOfMoves({"e2e4", "a7a5"}));
    const ProgramRun run = runProgram(folders.folder, ORVANT_GAME,
                                      {"--rules", "standard", "--resume", file.string()}, "x\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(file.string() + ": the game was played under the default rules"),
              std::string::npos)
        << run.err;
}
