/*
 * Pins down which moves are generated and also their exact order. The helpers build a board from a
 * FEN string, generate for one square or a whole side, and flatten the set to text, so a changed
 * order fails just like a missing move. Both generators add to a set the caller owns, and some
 * tests fill it beforehand to see where new moves land. King safety plays no part at this level: a
 * king can be captured like any other piece.
 */
#include <gtest/gtest.h>

#include "rules/movegen.h"
#include "tests/test_helpers.h"

namespace {

std::string pieceMoves(const std::string& fen, int x, int y) {
    MoveSet set;
    generatePieceMoves(boardFromFen(fen), x, y, set);
    return movesText(set);
}

std::string factionMoves(const Board& board, int faction) {
    MoveSet set;
    generateFactionMoves(board, faction, set);
    return movesText(set);
}

}  // namespace

// Pieces appear from rank 8 down to rank 1 and, within a rank, from file H to file A, whichever
// side moves. BLACK's knights therefore come before its pawns, and WHITE's after them.
TEST(FactionMoves, InitialPositionInExactOrderForBothSides) {
    const Board board = initialBoard();
    EXPECT_EQ(factionMoves(board, BLACK),
              "g8h6 g8f6 b8c6 b8a6 h7h6 h7h5 g7g6 g7g5 f7f6 f7f5 e7e6 e7e5 d7d6 d7d5 c7c6 c7c5 "
              "b7b6 b7b5 a7a6 a7a5");
    EXPECT_EQ(factionMoves(board, WHITE),
              "h2h3 h2h4 g2g3 g2g4 f2f3 f2f4 e2e3 e2e4 d2d3 d2d4 c2c3 c2c4 b2b3 b2b4 a2a3 a2a4 "
              "g1f3 g1h3 b1a3 b1c3");
}

TEST(FactionMoves, NewMovesGoInFrontOfWhatTheSetHeld) {
    MoveSet set;
    // This older entry must end up last, behind the moves of both knights.
    addMove(set, Move{1, 1, 1, 2});
    generateFactionMoves(boardFromFen("8/8/8/8/8/8/8/N6N"), WHITE, set);
    EXPECT_EQ(movesText(set), "h1g3 h1f2 a1b3 a1c2 a1a2");
}

TEST(FactionMoves, SideWithoutPiecesLeavesTheSetAsItWas) {
    MoveSet set;
    // With no pieces to move, nothing is put in front and the older entry must survive.
    addMove(set, Move{1, 1, 1, 2});
    generateFactionMoves(boardFromFen("8/8/8/8/8/8/8/K7"), BLACK, set);
    EXPECT_EQ(movesText(set), "a1a2");
}

TEST(PieceMoves, OrdersOfEachMover) {
    struct Case {
        const char* shows;
        const char* fen;
        int x, y;
        const char* expected;
    };
    // BLACK's steps are WHITE's with both signs turned round: a white queen's first diagonal from
    // d4 goes to c5, a black bishop's to e3. Pawn captures are the exception, going towards file A
    // first for both sides. An empty expected text means that no move was added. A double step
    // needs both squares ahead to be free, so a pawn blocked two ahead keeps e2e3 alone.
    const Case cases[] = {
        {"lone white queen: diagonals, then lines", "8/8/8/8/3Q4/8/8/8", 4, 4,
         "d4c5 d4b6 d4a7 d4c3 d4b2 d4a1 d4e3 d4f2 d4g1 d4e5 d4f6 d4g7 d4h8 "
         "d4d5 d4d6 d4d7 d4d8 d4d3 d4d2 d4d1 d4c4 d4b4 d4a4 d4e4 d4f4 d4g4 d4h4"},
        {"lone black king: mirrored steps", "8/8/8/4k3/8/8/8/8", 5, 5,
         "e5e4 e5e6 e5f5 e5d5 e5f4 e5f6 e5d6 e5d4"},
        {"knight beside its own pawn", "8/8/8/8/8/8/4P3/6N1", 7, 1, "g1f3 g1h3"},
        {"black knight steps mirrored", "8/8/8/8/3n4/8/8/8", 4, 4,
         "d4e2 d4c2 d4e6 d4c6 d4f3 d4f5 d4b3 d4b5"},
        {"rook stops on the enemy it takes", "8/8/8/p7/8/8/8/R7", 1, 1,
         "a1a2 a1a3 a1a4 a1a5 a1b1 a1c1 a1d1 a1e1 a1f1 a1g1 a1h1"},
        {"rook stops before its own piece", "8/8/8/P7/8/8/8/R1P5", 1, 1, "a1a2 a1a3 a1a4 a1b1"},
        {"black bishop diagonals mirrored", "8/8/8/8/3b4/8/8/8", 4, 4,
         "d4e3 d4f2 d4g1 d4e5 d4f6 d4g7 d4h8 d4c5 d4b6 d4a7 d4c3 d4b2 d4a1"},
        {"white pawn: steps, then captures towards file A first", "8/8/8/8/8/3p1p2/4P3/8", 5, 2,
         "e2e3 e2e4 e2d3 e2f3"},
        {"black pawn: captures towards file A first too", "8/4p3/3P1P2/8/8/8/8/8", 5, 7,
         "e7e6 e7e5 e7d6 e7f6"},
        {"blocked pawn has no double step", "8/8/8/8/8/4p3/4P3/8", 5, 2, ""},
        {"pawn blocked two ahead keeps its single step", "8/8/8/8/4p3/8/4P3/8", 5, 2, "e2e3"},
        {"no capture onto the empty square behind a double-stepped pawn", "8/8/8/3Pp3/8/8/8/8", 4,
         5, "d5d6"},
        {"pawn on the last rank has no moves", "3P4/8/8/8/8/8/8/8", 4, 8, ""},
        {"black pawn on rank 1 has no moves", "8/8/8/8/8/8/8/3p4", 4, 1, ""},
        {"the opponent's king is an ordinary target", "8/8/8/k7/8/8/8/R7", 1, 1,
         "a1a2 a1a3 a1a4 a1a5 a1b1 a1c1 a1d1 a1e1 a1f1 a1g1 a1h1"},
        {"an empty square adds nothing", "8/8/8/8/8/8/8/8", 4, 4, ""},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(pieceMoves(testCase.fen, testCase.x, testCase.y), testCase.expected)
            << testCase.shows;
    }
}

TEST(PieceMoves, InitialPositionBackRankOnlyKnightsMove) {
    const Board board = initialBoard();
    // Files 2 and 7 are left out because the knights there can jump over the pawns; the other
    // pieces are shut in by their own side.
    for (const int x : {1, 3, 4, 5, 6, 8}) {
        for (const int y : {1, 8}) {
            MoveSet set;
            generatePieceMoves(board, x, y, set);
            EXPECT_TRUE(set.moves.empty()) << x << "," << y;
        }
    }
}

TEST(PieceMoves, QueenDiagonalsGoInFrontOfEntriesAlreadyInTheSet) {
    MoveSet set;
    addMove(set, Move{1, 8, 2, 8});  // p
    addMove(set, Move{8, 8, 7, 8});  // q
    generatePieceMoves(boardFromFen("8/8/8/8/8/8/8/Q7"), 1, 1, set);
    // A queen's diagonals go to the front of the set and its lines to the back, so the two older
    // entries end up between them. A caller that passes a filled set can't expect the queen's
    // moves to stay together.
    EXPECT_EQ(movesText(set),
              "a1b2 a1c3 a1d4 a1e5 a1f6 a1g7 a1h8 a8b8 h8g8 "
              "a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b1 a1c1 a1d1 a1e1 a1f1 a1g1 a1h1");
}

TEST(PieceMoves, UnknownValueHasNoMoves) {
    Board board;
    // The square has a faction, so it is the value alone, matching no kind of piece, that yields
    // no moves.
    squareAt(board, 4, 4).value = 2;
    squareAt(board, 4, 4).faction = WHITE;
    MoveSet set;
    generatePieceMoves(board, 4, 4, set);
    EXPECT_TRUE(set.moves.empty());
}
