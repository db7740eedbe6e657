// orvant-replay on games under the rules of chess: FEN with castling rights, en passant and
// clocks, and PGN with castling, en passant and promotions, run to the game's end with its
// result, read by pgn-extract to exactly the moves played; and the clocks the replay counts
// held to the position's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "records/replay.h"
#include "rules/chess/fen.h"
#include "tests/chess_games.h"
#include "tests/pgn_extract.h"
#include "tests/run_program.h"
#include "tests/saved_games.h"

namespace {

// Writes the moves as a saved game and runs the replay program on it. The file name is fixed, so a
// second call in the same folder writes over the first game; the callers therefore share one
// folder among their cases. An empty mode adds no argument and leaves the path alone on the
// command line.
ProgramRun replayOf(const ScratchFolder& folder, const std::vector<std::string>& moves,
                    const std::string& mode) {
    const std::filesystem::path path = folder / "ORVANT_moveset_2026-12-22__14-05_0056.xml";
    writeFile(path, chessSavedGameOfMoves(moves));
    std::vector<std::string> args;
    if (!mode.empty()) {
        args.push_back(mode);
    }
    args.push_back(path.string());
    return runProgram(folder, ORVANT_REPLAY, args, "");
}

}  // namespace

// Holds the PGN to the table in two places, the movetext and the Result tag, and then lets an
// independent reader turn it back into coordinate moves. That last step catches notation that
// looks right but means another move.
TEST(ChessReplay, PgnRunsToTheEndWithItsResultAndReadsBackAsPlayed) {
    struct Case {
        const char* shows;
        std::vector<std::string> moves;
        const char* movetext;
        const char* result;
    };
    // The shared game without its last move: eight turns, so that the promotion added by each case
    // is WHITE's fifth move and is written as 5. bxa8.
    const std::vector<std::string> promotion(CHESS_PROMOTION_MOVES.begin(),
                                             CHESS_PROMOTION_MOVES.end() - 1);
    // Copies the common moves on each call, so the four promotion cases differ in their last move
    // alone.
    const auto promotingTo = [&](const char* last) {
        std::vector<std::string> moves = promotion;
        moves.push_back(last);
        return moves;
    };
    // For the longer games the movetext is just the tail, and it includes the result, which ties
    // it to the end of the game. The stalemate has 19 turns, so its last move is WHITE's tenth. In
    // the repetition the start stands before the first turn, after the fourth and after the
    // eighth, which makes three times.
    const Case cases[] = {
        {"a mate by BLACK wins for BLACK",
         {"f2f3", "e7e5", "g2g4", "d8h4"},
         "1. f3 e5 2. g4 Qh4# 0-1",
         "0-1"},
        {"both sides castle king side and take en passant",
         {"e2e4", "g8f6", "g1f3", "g7g6", "f1c4", "f8g7", "e1g1", "e8g8", "e4e5", "d7d5", "e5d6",
          "c7d6", "d2d3", "b7b5", "c4b3", "b5b4", "c2c4", "b4c3"},
         "1. e4 Nf6 2. Nf3 g6 3. Bc4 Bg7 4. O-O O-O 5. e5 d5 6. exd6 cxd6 7. d3 b5 8. Bb3 b4 9. c4 "
         "bxc3 *",
         "*"},
        {"both sides castle queen side",
         {"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "e1c1", "e8c8"},
         "4. Qd2 Qd7 5. O-O-O O-O-O *",
         "*"},
        {"WHITE promotes to a queen", promotingTo("b7a8q"), "5. bxa8=Q *", "*"},
        {"WHITE promotes to a rook", promotingTo("b7a8r"), "5. bxa8=R *", "*"},
        {"WHITE promotes to a bishop", promotingTo("b7a8b"), "5. bxa8=B *", "*"},
        {"WHITE promotes to a knight", promotingTo("b7a8n"), "5. bxa8=N *", "*"},
        {"BLACK promotes with check",
         {"e2e3", "h7h5", "g2g4", "h5g4", "h2h3", "g4h3", "f1g2", "h3g2", "g1f3", "g2h1q"},
         "5. Nf3 gxh1=Q+ *",
         "*"},
        {"a stalemate is a draw",
         {"e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7", "f7f6", "c7d7",
          "e8f7", "d7b7", "d8d3", "b7b8", "d3h7", "b8c8", "f7g6", "c8e6"},
         "6. Qxd7+ Kf7 7. Qxb7 Qd3 8. Qxb8 Qh7 9. Qxc8 Kg6 10. Qe6 1/2-1/2",
         "1/2-1/2"},
        {"a threefold repetition is a draw",
         {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
         "4. Ng1 Ng8 1/2-1/2",
         "1/2-1/2"},
    };
    const ScratchFolder folder("chess-replay");
    for (const Case& c : cases) {
        const ProgramRun pgn = replayOf(folder, c.moves, "--pgn");
        ASSERT_EQ(pgn.status, 0) << c.shows << pgn.err;
        // The tags end at the first blank line, and the movetext starts two characters after that
        // point. Its line breaks become spaces because the expected text is written as one line,
        // wherever the program wraps.
        std::string movetext = pgn.out.substr(pgn.out.find("\n\n") + 2);
        std::replace(movetext.begin(), movetext.end(), '\n', ' ');
        EXPECT_NE(movetext.find(c.movetext), std::string::npos) << c.shows << "\n" << pgn.out;
        EXPECT_NE(pgn.out.find(std::string("[Result \"") + c.result + "\"]"), std::string::npos)
            << c.shows << "\n"
            << pgn.out;
        // Builds the form the reader gives back, moves and result parted by single spaces: the
        // mate becomes f2f3 e7e5 g2g4 d8h4 0-1.
        std::string played;
        for (const std::string& move : c.moves) {
            played += move + " ";
        }
        // The reading back needs an outside program; where it is not found, the checks above still
        // run.
        if (havePgnExtract()) {
            EXPECT_EQ(movesByPgnExtract(pgn.out), played + c.result) << c.shows << "\n" << pgn.out;
        }
    }
}

TEST(ChessReplay, FenCarriesCastlingRightsEnPassantAndClocks) {
    struct Case {
        const char* shows;
        std::vector<std::string> moves;
        const char* lastFen;
    };
    // The clocks can be followed by hand. In the second case the two pawn moves leave the
    // half-move clock at 0, the king makes it 1 and the knight 2, while the full-move number grows
    // after each BLACK move, from 1 to 3. In the third, h1h2 costs WHITE its K and a8a6 costs
    // BLACK its q, which leaves Qk.
    const Case cases[] = {
        {"a double step leaves its en passant square",
         {"e2e4"},
         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        {"a king's move loses both rights, a knight's move counts on the clock",
         {"e2e4", "e7e5", "e1e2", "g8f6"},
         "rnbqkb1r/pppp1ppp/5n2/4p3/4P3/8/PPPPKPPP/RNBQ1BNR w kq - 2 3"},
        {"a rook's move loses its side's right",
         {"h2h4", "a7a5", "h1h2", "a8a6"},
         "1nbqkbnr/1ppppppp/r7/p7/7P/8/PPPPPPPR/RNBQKBN1 w Qk - 2 3"},
        {"en passant takes the pawn beside",
         {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"},
         "rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3"},
    };
    const ScratchFolder folder("chess-replay-fen");
    for (const Case& c : cases) {
        const ProgramRun fen = replayOf(folder, c.moves, "--fen");
        ASSERT_EQ(fen.status, 0) << c.shows << fen.err;
        const std::vector<std::string> lines = linesOf(fen.out);
        // The program prints one FEN for each turn and none for the start. ASSERT is needed here,
        // since taking the last line of an empty list would be undefined.
        ASSERT_EQ(lines.size(), c.moves.size()) << c.shows;
        EXPECT_EQ(lines.back(), c.lastFen) << c.shows;
    }
}

TEST(ChessReplay, ThePageShowsTheSpecialMovesAndTheEnding) {
    struct Case {
        const char* shows;
        std::vector<std::string> moves;
        std::vector<const char*> holds;
    };
    // The closing < pins the end of a move's text: without it, 4. O-O would also be found in 4.
    // O-O-O, and 5. bxa8=Q in a promotion with check.
    const Case cases[] = {
        {"castling and en passant",
         {"e2e4", "g8f6", "g1f3", "g7g6", "f1c4", "f8g7", "e1g1", "e8g8", "e4e5", "d7d5", "e5d6"},
         {"4. O-O<", "6. exd6<", "KQkq", "b - - 0 6", "The record ends after turn 11"}},
        {"a promotion", CHESS_PROMOTION_MOVES, {"5. bxa8=Q<"}},
        {"a mate", {"f2f3", "e7e5", "g2g4", "d8h4"}, {"2... Qh4#<", "checkmate: Black wins"}},
        {"a draw by repetition",
         {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
         {"The record ends in a draw: Draw by threefold repetition."}},
    };
    const ScratchFolder folder("chess-replay-page");
    for (const Case& c : cases) {
        const ProgramRun page = replayOf(folder, c.moves, "--html");
        ASSERT_EQ(page.status, 0) << c.shows << page.err;
        for (const char* text : c.holds) {
            EXPECT_NE(page.out.find(text), std::string::npos) << c.shows << ": " << text;
        }
    }
}

// Calls the replay directly instead of running the program, so that the state after each turn can
// be looked at, not just the printed text.
TEST(ChessReplay, TheClocksTheReplayCountsAreThePositionsOwn) {
    const std::vector<std::string> enPassant = {"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"};
    const ScratchFolder folder("chess-replay-clocks");
    // Pointers let the loop go over the games without copying them. Between them the games hold en
    // passant, castling, captures and promotions, the moves that change more than one square's
    // piece or reset a clock.
    for (const std::vector<std::string>* moves :
         {&enPassant, &CHESS_WHITE_KING_SIDE, &CHESS_QUEEN_PROMOTION, &CHESS_BISHOP_PROMOTION,
          &CHESS_INSUFFICIENT_MATERIAL}) {
        const std::filesystem::path path = folder / "game.xml";
        writeFile(path, chessSavedGameOfMoves(*moves));
        const ReadGame read = readSavedGame(path.string());
        ASSERT_EQ(read.setting.rules, RuleSet::CHESS);
        ReplayPosition<ChessRules> position;
        ReadFault fault;
        std::size_t turns = 0;
        const bool whole = replayGame<ChessRules>(
            read, position, fault,
            [&turns](const ReplayPosition<ChessRules>&, const RecordedTurn& turn, bool,
                     const ReplayPosition<ChessRules>& after) {
                ++turns;
                // The two functions share a name but not a source: the plain one writes the
                // replay's own state, the one in chess the position held inside it. Any drift
                // between the two shows at the turn where it begins.
                EXPECT_EQ(fenOf(after), chess::fenOf(after.position)) << "turn " << turn.moveIndex;
            });
        EXPECT_TRUE(whole) << fault.what;
        // Without this count the test would pass if the callback were never called, as nothing
        // would have been compared.
        EXPECT_EQ(turns, moves->size());
    }
}

TEST(ChessReplay, ADrawByRuleEndsOnlyAGameUnderTheRulesOfChess) {
    const std::vector<std::string> shuffle = {"g1f3", "g8f6", "f3g1", "f6g8"};
    const auto joined = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> moves;
        for (const std::vector<std::string>& part : parts) {
            moves.insert(moves.end(), part.begin(), part.end());
        }
        return moves;
    };
    // The start stands before turn 1 and after turns 4 and 8, so the draw falls at turn 8 and
    // e2e4, turn 9, comes too late.
    const std::vector<std::string> thrice = joined({shuffle, shuffle, {"e2e4", "e7e5"}});
    // The knights are home four times, twice with the e-pawns unmoved and twice with both
    // advanced. A count that looked at the knights alone would wrongly end the game before d2d4.
    const std::vector<std::string> twiceEachSide =
        joined({shuffle, {"e2e4", "e7e5"}, shuffle, {"d2d4"}});
    struct Case {
        const char* shows;
        std::string saved;
        int status;
        const char* said;  // on standard error
    };
    // The same ten moves are saved under each rule set, so the first two cases differ only in the
    // rules. The refusal names a line of the saved file, so the 67 depends on the layout that
    // chessSavedGameOfMoves writes.
    const Case cases[] = {
        {"the default rules declare no draw: the start a third time and play goes on",
         savedGameOfMoves(thrice), 0, ""},
        {"under the rules of chess the move after the start's third time is refused",
         chessSavedGameOfMoves(thrice), 2,
         "move 9 (line 67) turn 9 (E,2)-(E,4) comes after the game ended: draw by threefold "
         "repetition"},
        {"positions twice before a pawn move and twice after it are no repetition",
         chessSavedGameOfMoves(twiceEachSide), 0, ""},
    };
    const ScratchFolder folder("chess-replay-draws");
    for (const Case& c : cases) {
        const std::filesystem::path path = folder / "game.xml";
        writeFile(path, c.saved);
        const ProgramRun run = runProgram(folder, ORVANT_REPLAY, {"--fen", path.string()}, "");
        EXPECT_EQ(run.status, c.status) << c.shows << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.shows << run.err;
        if (c.status == 0) {
            EXPECT_EQ(run.err, "") << c.shows;
        }
    }
}
