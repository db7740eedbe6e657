#include <gtest/gtest.h>

#include <sstream>

#include "rules/validation.h"
#include "tests/test_helpers.h"

namespace {

const char* const NOT_IN_MOVESET = "Move doesnt exist in moveset\n";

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
        const Board before(board);
        std::ostringstream out;
        EXPECT_EQ(tryMove(a.fromX, a.fromY, board, a.toX, a.toY, a.faction, out), a.accepted)
            << a.shows;
        EXPECT_EQ(out.str(), a.printed) << a.shows;
        EXPECT_EQ(board.checkRefusals, a.refusalsAdded) << a.shows;
        if (a.accepted) {
            const Square& to = squareAt(board, a.toX, a.toY);
            EXPECT_EQ(to.value, squareAt(before, a.fromX, a.fromY).value) << a.shows;
            EXPECT_EQ(to.faction, a.faction) << a.shows;
            EXPECT_EQ(squareAt(board, a.fromX, a.fromY).value, EMPTY) << a.shows;
            EXPECT_EQ(squareAt(board, a.fromX, a.fromY).faction, NO_FACTION) << a.shows;
        } else {
            EXPECT_EQ(placementText(board), placementText(before)) << a.shows;
        }
    }
}

TEST(TryMove, ExecutingChangesOnlyTheTwoSquares) {
    Board board = boardFromFen("8/8/8/3p4/4P3/8/8/8");
    Board expected = board;
    ASSERT_TRUE(tryMove(5, 4, board, 4, 5, WHITE));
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
        EXPECT_FALSE(tryMove(5, 2, board, 6, 3, WHITE, std::cout));
        EXPECT_EQ(board.checkRefusals, i);
    }
    std::ostringstream out;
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
    EXPECT_EQ(board.checkRefusals, 1);
}
