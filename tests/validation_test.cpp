/*
 * Checks `tryMove` and `isKingAttacked` on small boards set up from FEN. The `tryMove` tests look
 * at the answer, the printed text, the squares afterwards and `checkRefusals`, the board's count
 * of moves refused because of the king. The `isKingAttacked` tests compare its answer with a
 * slower one worked out from generated moves, over positions reached by playing out two plies from
 * several starts. That function counts on its first argument and examines its third, so a test can
 * keep the counter on a separate board.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "rules/movegen.h"
#include "rules/validation.h"
#include "tests/test_helpers.h"

namespace {

// Compared with the whole output, newline included; of the refusals in the table only the knight's
// prints it.
const char* const NOT_IN_MOVESET = "Move doesnt exist in moveset\n";

// One call of `tryMove` and what it must leave behind. Coordinates count from 1, file first, so 5,
// 2 is e2. `faction` is the side that asks for the move, which need not own the piece.
struct Attempt {
    const char* shows;
    const char* fen;
    int fromX, fromY, toX, toY, faction;
    bool accepted;
    const char* printed;
    int refusalsAdded;
};

}  // namespace

TEST(TryMove, RefusalsAndAcceptancesInTheOrderOfTheTests) {
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
    // In the pinned bishop's case, e2 to d3 opens the e-file between the rook on e8 and the king
    // on e1, so one refusal is counted. The knight's case adds a bishop on h4 that also reaches
    // e1, and the count is still 1. A pawn on d4 guards e3 and keeps the king off it, while a pawn
    // on e4 does not, since pawns capture only diagonally.
    const Attempt attempts[] = {
        {"white double step", start, 5, 2, 5, 4, WHITE, true, "", 0},
        {"the same move for black: not its piece", start, 5, 2, 5, 4, BLACK, false, "", 0},
        {"from an empty square", start, 5, 4, 5, 5, WHITE, false, "", 0},
        {"onto an own piece, silently", start, 1, 1, 1, 2, WHITE, false, "", 0},
        {"knight to a square it cannot reach", start, 2, 1, 2, 3, WHITE, false, NOT_IN_MOVESET, 0},
        {"pinned bishop", "4r3/8/8/8/8/8/4B3/4K3", 5, 2, 4, 3, WHITE, false, "", 1},
        {"pinned knight with two attackers still counts once", "4r3/8/8/8/7b/8/4N3/4K3", 5, 2, 3, 1,
         WHITE, false, "", 1},
        {"king next to the opponent's king", "8/8/8/8/4k3/8/4K3/8", 5, 2, 5, 3, WHITE, false, "",
         1},
        {"king diagonally in front of an opponent pawn", "8/8/8/8/3p4/8/4K3/8", 5, 2, 5, 3, WHITE,
         false, "", 1},
        {"king straight in front of an opponent pawn", "8/8/8/8/4p3/8/4K3/8", 5, 2, 5, 3, WHITE,
         true, "", 0},
        {"capturing the only attacker", "8/8/8/8/8/8/4r3/4K3", 5, 1, 5, 2, WHITE, true, "", 0},
        {"no king: never exposed", "8/8/8/8/8/8/4B3/4r3 b", 5, 2, 4, 3, WHITE, true, "", 0},
        {"black king may not step into a knight's reach", "8/8/8/4k3/8/8/3N4/8", 5, 5, 5, 4, BLACK,
         false, "", 1},
    };
    for (const Attempt& a : attempts) {
        Board board = boardFromFen(a.fen);
        // `tryMove` changes the board it is given, so the comparisons below need a copy from
        // before the call.
        const Board before(board);
        std::ostringstream out;
        EXPECT_EQ(tryMove(a.fromX, a.fromY, board, a.toX, a.toY, a.faction, out), a.accepted)
            << a.shows;
        EXPECT_EQ(out.str(), a.printed) << a.shows;
        // Works as the number added because each attempt has a newly read board, whose count
        // starts at 0.
        EXPECT_EQ(board.checkRefusals, a.refusalsAdded) << a.shows;
        if (a.accepted) {
            const Square& to = squareAt(board, a.toX, a.toY);
            EXPECT_EQ(to.value, squareAt(before, a.fromX, a.fromY).value) << a.shows;
            EXPECT_EQ(to.faction, a.faction) << a.shows;
            EXPECT_EQ(squareAt(board, a.fromX, a.fromY).value, EMPTY) << a.shows;
            EXPECT_EQ(squareAt(board, a.fromX, a.fromY).faction, NO_FACTION) << a.shows;
        } else {
            // Compares the whole placement, so a trial move that was not fully taken back would
            // show here.
            EXPECT_EQ(placementText(board), placementText(before)) << a.shows;
        }
    }
}

TEST(TryMove, ExecutingChangesOnlyTheTwoSquares) {
    Board board = boardFromFen("8/8/8/3p4/4P3/8/8/8");
    Board expected = board;
    ASSERT_TRUE(tryMove(5, 4, board, 4, 5, WHITE));
    // White's pawn on e4 takes the one on d5; the expected board is edited by hand, and the text
    // comparison covers the other squares as well.
    squareAt(expected, 4, 5) = Square{4, 5, PAWN, WHITE};
    squareAt(expected, 5, 4) = Square{5, 4, EMPTY, NO_FACTION};
    EXPECT_EQ(placementText(board), placementText(expected));
}

TEST(TryMove, PawnReachingTheLastRankStaysAPawn) {
    Board white = boardFromFen("8/4P3/8/8/8/8/8/8");
    ASSERT_TRUE(tryMove(5, 7, white, 5, 8, WHITE));
    EXPECT_EQ(squareAt(white, 5, 8).value, PAWN);
    Board black = boardFromFen("8/8/8/8/8/8/3p4/8");
    ASSERT_TRUE(tryMove(4, 2, black, 4, 1, BLACK));
    EXPECT_EQ(squareAt(black, 4, 1).value, PAWN);
}

TEST(TryMove, KingTestRefusalsAccumulateOnTheBoardUnderTest) {
    Board board = boardFromFen("4r3/8/8/8/8/8/4B3/4K3");
    for (int i = 1; i <= 3; ++i) {
        // The bishop leaves the e-file for f3 and exposes the king to the rook. A refused move
        // leaves the pieces where they were, so the same attempt can be repeated and the count
        // runs 1, 2, 3.
        EXPECT_FALSE(tryMove(5, 2, board, 6, 3, WHITE, std::cout));
        EXPECT_EQ(board.checkRefusals, i);
    }
    std::ostringstream out;
    // The first attempt starts from an empty square and the second is no bishop's move; neither is
    // refused for the king's sake, so the count stays at 3.
    EXPECT_FALSE(tryMove(1, 1, board, 1, 2, WHITE, out));
    EXPECT_FALSE(tryMove(5, 2, board, 5, 4, WHITE, out));
    EXPECT_EQ(board.checkRefusals, 3) << "other refusals are not counted";
}

TEST(IsKingAttacked, FactionWithoutOpponentIsNeverAttacked) {
    Board board = boardFromFen("8/8/8/8/8/8/8/Kq6");
    Board position(board);
    EXPECT_TRUE(isKingAttacked(board, WHITE, position));
    EXPECT_FALSE(isKingAttacked(board, NO_FACTION, position));
    EXPECT_FALSE(isKingAttacked(board, 3, position));
    // Only the first of the three calls found an attack, so only that one counted.
    EXPECT_EQ(board.checkRefusals, 1);
}

namespace {

// The definition of an attacked king: some opponent piece has a generated move onto it.
bool reachedByGeneratedMove(const Board& position, int faction) {
    for (const Square& square : position.squares) {
        // The second test matters when the faction has no opponent: `opponentOf` then gives
        // NO_FACTION, which empty squares carry too, and they would pass the first test.
        if (square.faction != opponentOf(faction) || opponentOf(faction) == NO_FACTION) {
            continue;
        }
        MoveSet moves;
        generatePieceMoves(position, square.x, square.y, moves);
        for (const Move& move : moves.moves) {
            const Square& target = squareAt(position, move.toX, move.toY);
            if (target.faction == faction && target.value == KING) {
                return true;
            }
        }
    }
    return false;
}

// Every position within two plies of `board`, the board itself included.
void collectPositions(const Board& board, int side, int plies, std::vector<Board>& positions) {
    positions.push_back(board);
    if (plies == 0) {
        return;
    }
    MoveSet moves;
    generateFactionMoves(board, side, moves);
    for (const Move& move : moves.moves) {
        Board next(board);
        // The move is made by hand rather than through `tryMove`, so moves that expose the mover's
        // own king are followed too and supply attacked kings. The value must be copied before the
        // square it came from is emptied.
        squareAt(next, move.toX, move.toY).value = squareAt(next, move.fromX, move.fromY).value;
        squareAt(next, move.toX, move.toY).faction = side;
        squareAt(next, move.fromX, move.fromY).value = EMPTY;
        squareAt(next, move.fromX, move.fromY).faction = NO_FACTION;
        collectPositions(next, opponentOf(side), plies - 1, positions);
    }
}

}  // namespace

TEST(IsKingAttacked, AgreesWithTheGeneratedMovesOfEveryOpponentPiece) {
    const char* starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
        "r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PPP2PPP/R3K2R",
        "4k3/8/8/3Kq3/8/2N5/1pP5/8",
        "K1k5/P1P5/8/3QK3/8/8/p6p/7K",
        "8/3p4/2P1P3/3k4/8/1B3n2/8/4K2r",
    };
    int attacked = 0;
    int checked = 0;
    for (const char* fen : starts) {
        std::vector<Board> positions;
        collectPositions(boardFromFen(fen), WHITE, 2, positions);
        collectPositions(boardFromFen(fen), BLACK, 2, positions);
        for (Board& position : positions) {
            for (const int faction : {WHITE, BLACK}) {
                // A fresh board for each question, so its count must end at exactly 1 or 0
                // whatever was asked before.
                Board counted;
                const bool expected = reachedByGeneratedMove(position, faction);
                // Stops the test at the first disagreement, as one cause could otherwise fail on a
                // great many positions.
                ASSERT_EQ(isKingAttacked(counted, faction, position), expected) << fen;
                EXPECT_EQ(counted.checkRefusals, expected ? 1 : 0);
                attacked += expected;
                ++checked;
            }
        }
    }
    // Without both bounds the comparison could pass on positions that nearly all have the same
    // answer.
    EXPECT_GT(attacked, 100) << "the positions must include attacked kings";
    EXPECT_GT(checked - attacked, 100) << "and kings that are safe";
}

TEST(IsKingAttacked, SquaresWithoutASideDoNotShieldTheKing) {
    Board position = boardFromFen("8/8/8/8/8/8/8/K5r1");
    squareAt(position, 4, 1).value = PAWN;  // a value with no side: sliders pass over it
    Board counted;
    // The rook on g1 must reach the king on a1 across d1. Agreement alone would also hold if both
    // answers were false, so the next line demands true.
    EXPECT_EQ(isKingAttacked(counted, WHITE, position), reachedByGeneratedMove(position, WHITE));
    EXPECT_TRUE(isKingAttacked(counted, WHITE, position));
}
