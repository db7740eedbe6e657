// Whole games under --rules standard through the real program, each brought near its point by
// resuming a crafted saved game: the human castles, takes en passant and promotes to each
// piece, check is said, and each ending is said; the saved game's PGN reads back through
// pgn-extract to exactly the moves played, with the game's result.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/chess_ended_games.h"
#include "tests/pgn_extract.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

std::string squaresOf(const std::string& move) {
    return move.substr(0, 2) + "\n" + move.substr(2, 2) + "\n";
}

}  // namespace

TEST(ChessEndingsProgram, EachEndingAndEachSpecialMoveIsPlayedAndSaidAndSaved) {
    struct Case {
        const char* shows;
        std::vector<std::string> before;  // the crafted saved game
        std::string humanMove;            // coordinate notation
        std::string input;                // what the human types for it and after
        std::vector<const char*> said;
        const char* result;  // of the saved game's PGN
    };
    const std::vector<std::string> quiet = quietGame(101);
    const std::vector<std::string> beforeFifty(quiet.begin(), quiet.end() - 1);
    const std::vector<std::string> promotion(CHESS_PROMOTION_MOVES.begin(),
                                             CHESS_PROMOTION_MOVES.end() - 1);
    const Case cases[] = {
        {"a mate by the human",
         {"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6"},
         "h5f7",
         "h5\nf7\n",
         {"BLACK is in check", "Checkmate", "THE WINNER IS: WHITE SIDE"},
         "1-0"},
        {"a stalemate",
         {"e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7", "f7f6", "c7d7",
          "e8f7", "d7b7", "d8d3", "b7b8", "d3h7", "b8c8", "f7g6"},
         "c8e6",
         "c8\ne6\n",
         {"Draw by stalemate"},
         "1/2-1/2"},
        {"a threefold repetition, of a position after WHITE's move",
         {"g1f3", "b8c6", "b1c3", "c6b8", "c3b1", "g8f6", "f3g1", "f6g8"},
         "g1f3",
         "g1\nf3\n",
         {"Draw by threefold repetition"},
         "1/2-1/2"},
        {"the fifty-move rule",
         beforeFifty,
         quiet.back(),
         squaresOf(quiet.back()),
         {"Draw by the fifty-move rule"},
         "1/2-1/2"},
        {"castling queen side",
         {"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7"},
         "e1c1",
         "e1\nc1\nx\n",
         {"Possible Move: (E,1) to (C,1)"},
         "*"},
        {"en passant",
         {"e2e4", "a7a6", "e4e5", "d7d5"},
         "e5d6",
         "e5\nd6\nx\n",
         {"Possible Move: (E,5) to (D,6)"},
         "*"},
        {"a promotion to a queen, typed as an empty line after a wrong answer",
         promotion,
         "b7a8q",
         "b7\na8\nk\n\nx\n",
         {"Promote to (Q, R, B, N): Promote to (Q, R, B, N): "},
         "*"},
        {"a promotion to a rook", promotion, "b7a8r", "b7\na8\nr\nx\n", {}, "*"},
        {"a promotion to a bishop", promotion, "b7a8b", "b7\na8\nB\nx\n", {}, "*"},
        {"a promotion to a knight", promotion, "b7a8n", "b7\na8\nn\nx\n", {}, "*"},
    };
    for (const Case& c : cases) {
        const RecordFolders folders("chess-endings");
        const std::filesystem::path file = folders / "game.xml";
        writeFile(file, chessSavedGameOfMoves(c.before));
        const ProgramRun run = runProgram(
            folders, ORVANT_GAME, {"--depth", "1", "--resume", file.string()}, c.input + "\n");
        ASSERT_EQ(run.status, 0) << c.shows << run.err;
        for (const char* line : c.said) {
            EXPECT_NE(run.out.find(line), std::string::npos) << c.shows << ": " << line;
        }
        const std::vector<std::filesystem::path> games = savedGamesIn(folders);
        ASSERT_EQ(games.size(), 1u) << c.shows << ": the game is saved";
        const std::filesystem::path& saved = games[0];
        // The saved game holds the crafted moves, the human's, and (for a game ended with x)
        // the computer's answer, as the game played in one go would.
        std::vector<std::string> played = c.before;
        played.push_back(c.humanMove);
        const std::string expected = chessSavedGameOfMoves(played);
        const std::string text = readFile(saved);
        EXPECT_EQ(text.substr(0, expected.size() - std::string("</moveset>\n").size()),
                  expected.substr(0, expected.size() - std::string("</moveset>\n").size()))
            << c.shows;
        const ProgramRun pgn = runProgram(folders, ORVANT_REPLAY, {"--pgn", saved.string()}, "");
        ASSERT_EQ(pgn.status, 0) << c.shows << pgn.err;
        EXPECT_NE(pgn.out.find(std::string("[Result \"") + c.result + "\"]"), std::string::npos)
            << c.shows << "\n"
            << pgn.out;
        if (havePgnExtract()) {
            const std::string read = movesByPgnExtract(pgn.out);
            std::string moves;
            for (const std::string& move : played) {
                moves += move + " ";
            }
            EXPECT_EQ(read.substr(0, moves.size()), moves) << c.shows;
            EXPECT_EQ(read.substr(read.rfind(' ') + 1), c.result) << c.shows << "\n" << pgn.out;
        }
    }
}
