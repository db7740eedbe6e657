// What the one game loop takes from each rule set: whether typed squares make a move (and what
// is said and counted when they do not), the move list's notation, the endings and the winner, and
// how its computer is told its clock.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/game_rules.h"
#include "players/search_settings.h"
#include "players/time_allocation.h"
#include "rules/chess/fen.h"
#include "rules/fen.h"
#include "tests/test_helpers.h"

namespace {

// Each test builds positions from FEN text through this reader and hands them to GameRules,
// instantiated once with OrvantRules and once with ChessRules, so that where the two answer
// differently the expected values stand side by side. Entry cases run through one shared template
// that tries the squares twice on the same position, since the count of refused tries lives on the
// board and has to add up. The other tests compare the listed notation, the ending and winner, and
// the thinking time directly. Checks are EXPECTs, so one failing case does not hide those after
// it.
template <typename Rules>
typename Rules::Position positionFrom(const std::string& fen) {
    typename Rules::Position position;
    std::string error;
    // A fatal ASSERT cannot be used in a function that returns a value, so unreadable FEN fails
    // the test here and the position is still returned.
    EXPECT_TRUE(Rules::readFen(fen, position, error)) << fen << ": " << error;
    return position;
}

struct EntryCase {
    const char* shows;
    const char* fen;  // read by the rule set's own FEN reader
    // File then rank, counted from 1, of the square left and then of the square reached: Move{5,
    // 2, 5, 4} is E2 to E4.
    Move squares;
    bool accepted;
    // Compared whole, line end included; an empty string demands that nothing at all is printed.
    const char* said;
    int counted;  // king-exposing tries counted on the board after two tries
};

// Tries the squares twice, as a player typing them again would, and checks that neither try
// plays the move.
template <typename Rules>
void expectEntries(const std::vector<EntryCase>& cases) {
    for (const EntryCase& c : cases) {
        // Fresh for each case, so the refusal count starts anew, but shared by both tries within
        // it.
        typename Rules::Position position = positionFrom<Rules>(c.fen);
        const std::string placementBefore = placementText(position.board);
        std::ostringstream said;
        EXPECT_EQ(GameRules<Rules>::acceptsEntry(position, c.squares, said), c.accepted)
            << Rules::NAME << ": " << c.shows;
        EXPECT_EQ(said.str(), c.said) << Rules::NAME << ": " << c.shows;
        // The second try writes to its own stream, which keeps the text checked above that of a
        // single try.
        std::ostringstream again;
        GameRules<Rules>::acceptsEntry(position, c.squares, again);
        // Two tries of a king-exposing move must give 2; a refusal for any other reason must leave
        // the count at 0.
        EXPECT_EQ(position.board.checkRefusals, c.counted) << Rules::NAME << ": " << c.shows;
        EXPECT_EQ(placementText(position.board), placementBefore)
            << Rules::NAME << ": " << c.shows << ": the loop plays the move, not the test";
    }
}

}  // namespace

TEST(GameRules, TypedSquaresAreAcceptedOrRefusedAsEachRuleSetSays) {
    // In the pin case the bishop on E2 stands between its king on E1 and the rook on E8, so
    // stepping to D3 opens the file: refused without a word, and counted.
    expectEntries<OrvantRules>({
        {"a pawn's double step", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", Move{5, 2, 5, 4},
         true, "", 0},
        {"a step the pawn cannot make", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
         Move{5, 2, 5, 5}, false, "Move doesnt exist in moveset\n", 0},
        {"onto one's own piece, silently", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
         Move{4, 1, 4, 2}, false, "", 0},
        {"a pinned bishop, counted each time", "4r2k/6pp/8/8/8/8/P3B3/4K3 w", Move{5, 2, 4, 3},
         false, "", 2},
        {"no castling in these rules", "r3k2r/p6p/8/8/8/8/P6P/R3K2R w", Move{5, 1, 7, 1}, false,
         "Move doesnt exist in moveset\n", 0},
    });
    // These FENs carry castling rights, which the two castling cases depend on. In the last one
    // the rook on F8 attacks F1, the square the king crosses on its way to G1, so the entry is
    // refused and counted like a move that exposes the king.
    expectEntries<ChessRules>({
        {"a pawn's double step", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         Move{5, 2, 5, 4}, true, "", 0},
        {"a step the pawn cannot make", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         Move{5, 2, 5, 5}, false, "Move doesnt exist in moveset\n", 0},
        {"onto one's own piece, silently",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", Move{4, 1, 4, 2}, false, "",
         0},
        {"a pinned bishop, counted each time", "4r2k/6pp/8/8/8/8/P3B3/4K3 w - - 0 1",
         Move{5, 2, 4, 3}, false, "", 2},
        {"castling king side", "r3k2r/p6p/8/8/8/8/P6P/R3K2R w KQkq - 0 1", Move{5, 1, 7, 1}, true,
         "", 0},
        {"castling over an attacked square, counted", "5rk1/8/8/8/8/8/8/4K2R w K - 0 1",
         Move{5, 1, 7, 1}, false, "", 2},
    });
}

TEST(GameRules, TheMoveListIsInEachRuleSetsNotation) {
    auto record = [](int fromX, int fromY, int toX, int toY, int promotion = EMPTY) {
        MoveRecord made;
        // Assigns only the Move part of the record; its remaining fields keep their defaults,
        // apart from the promotion set next.
        static_cast<Move&>(made) = Move{fromX, fromY, toX, toY};
        made.promotion = promotion;
        return made;
    };
    EXPECT_EQ(GameRules<OrvantRules>::listedTexts(
                  {record(5, 2, 5, 4), record(0, 0, 0, 0), record(4, 1, 8, 5)}),
              (std::vector<std::string>{"E2-E4", "--", "D1-H5"}))
        << "squares, and a turn given up";
    // SAN needs the position before each move: the capture sign and the mate mark of "Qxf7#" come
    // out only if the six turns before it are replayed.
    EXPECT_EQ(GameRules<ChessRules>::listedTexts(
                  {record(5, 2, 5, 4), record(5, 7, 5, 5), record(4, 1, 8, 5), record(2, 8, 3, 6),
                   record(6, 1, 3, 4), record(7, 8, 6, 6), record(8, 5, 6, 7)}),
              (std::vector<std::string>{"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7#"}))
        << "SAN with the mark of mate";
    // A pawn cannot go from E7 to E4, so replay stops at the second turn. The knight's move after
    // it would be legal for BLACK, yet it too is listed by squares.
    EXPECT_EQ(GameRules<ChessRules>::listedTexts(
                  {record(5, 2, 5, 4), record(5, 7, 5, 4), record(7, 8, 6, 6)}),
              (std::vector<std::string>{"e4", "E7-E4", "G8-F6"}))
        << "from a turn that does not replay on, by squares";
    const ChessRules::Position promoting =
        positionFrom<ChessRules>("8/1P6/8/8/8/8/8/1k2K3 w - - 0 1");
    // The position passed is the one before the move. The new rook on B8 looks down the emptied
    // file at the king on B1, hence the "+"; choosing a rook shows that the recorded piece is
    // used.
    EXPECT_EQ(GameRules<ChessRules>::listedText(promoting, record(2, 7, 2, 8, ROOK)), "b8=R+");
}

TEST(GameRules, EachRuleSetEndsTheGameAndNamesTheWinnerItsOwnWay) {
    struct Case {
        const char* shows;
        const char* fen;
        bool over;
        const char* line;
        int winner;
    };
    // Here the ending hangs on which kings are on the board, and its line stays empty even when
    // the game is over.
    const Case orvant[] = {
        {"both kings stand", "4k3/8/8/8/8/8/8/4K2R b", false, "", NO_FACTION},
        {"BLACK's king is gone", "8/8/8/8/8/8/8/4K2R b", true, "", WHITE},
        {"WHITE's king is gone, mate or not", "4k3/8/8/8/8/8/8/7r w", true, "", BLACK},
    };
    for (const Case& c : orvant) {
        const GameEnding ending =
            GameRules<OrvantRules>::endingOf(positionFrom<OrvantRules>(c.fen), {});
        EXPECT_EQ(ending.over, c.over) << c.shows;
        EXPECT_EQ(ending.line, c.line) << c.shows;
        EXPECT_EQ(ending.winner, c.winner) << c.shows;
    }
    // The side to move is the one mated or stalemated. On G8 the king is hemmed in by its own
    // pawns under the rook's check; on H8 it is not attacked, but the queen on G6 covers G8, G7
    // and H7.
    const Case chess[] = {
        {"check is no ending", "4k3/8/8/8/8/8/8/R3K3 b - - 1 1", false, "", NO_FACTION},
        {"checkmate, won by the mover", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 1 1", true, "Checkmate",
         WHITE},
        {"stalemate, a draw", "7k/8/6Q1/8/8/8/8/K7 b - - 1 1", true, "Draw by stalemate",
         NO_FACTION},
        {"insufficient material", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", true,
         "Draw by insufficient material", NO_FACTION},
    };
    for (const Case& c : chess) {
        const GameEnding ending =
            GameRules<ChessRules>::endingOf(positionFrom<ChessRules>(c.fen), {});
        EXPECT_EQ(ending.over, c.over) << c.shows;
        EXPECT_EQ(ending.line, c.line) << c.shows;
        EXPECT_EQ(ending.winner, c.winner) << c.shows;
    }
    // The refusal limit: the default rules name the side whose king stands (BLACK when both
    // do, as the winner line says for no side), chess the refuser's opponent.
    const OrvantRules::Position both = positionFrom<OrvantRules>("4k3/8/8/8/8/8/8/4K3 b");
    EXPECT_EQ(GameRules<OrvantRules>::winnerOnRefusalLimit(both, BLACK), NO_FACTION);
    const ChessRules::Position start = ChessRules::initialPosition();
    // Asked for both sides, so an answer that ignores who refused cannot pass.
    EXPECT_EQ(GameRules<ChessRules>::winnerOnRefusalLimit(start, BLACK), WHITE);
    EXPECT_EQ(GameRules<ChessRules>::winnerOnRefusalLimit(start, WHITE), BLACK);
}

TEST(GameRules, EachRuleSetsComputerThinksForTheShareItsClockGives) {
    const ClockView clock{90000, 2000, 0};
    AIPlayer orvant(TIMED_DEPTH, 25);
    GameRules<OrvantRules>::tellClock(orvant, clock);
    // The expected time is computed from the same clock rather than written out, so a change to
    // the allocation needs no change here.
    EXPECT_DOUBLE_EQ(orvant.thinkSeconds, moveSeconds(clock));
    ChessComputer chess(TIMED_DEPTH, 25);
    GameRules<ChessRules>::tellClock(chess, clock);
    EXPECT_DOUBLE_EQ(chess.thinkSeconds, moveSeconds(clock));
    // Without this, the two equalities above would also hold if every time were zero.
    EXPECT_GT(moveSeconds(clock), 0) << "a think bounded in time, never one to the full depth";
}
