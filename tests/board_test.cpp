/*
 * Checks the 64-square board: how coordinates map to array positions, what a new and an initial
 * board hold, and what copying carries over. Files and ranks count from 1 while the array counts
 * from 0, with a1 first and h8 last. Copies are compared through their placement text, and the
 * refusal count is checked apart because construction and assignment treat it differently.
 */
#include <gtest/gtest.h>

#include "rules/board.h"
#include "tests/test_helpers.h"

// The index is (y - 1) * 8 + (x - 1), so file 5 on rank 2 gives 8 + 4 = 12.
TEST(SquareIndex, RunsRankByRankFromFileA) {
    struct Case {
        int x, y, index;
    };
    for (const Case c : {Case{1, 1, 0}, {8, 1, 7}, {1, 2, 8}, {5, 2, 12}, {8, 8, 63}}) {
        EXPECT_EQ(squareIndex(c.x, c.y), c.index) << c.x << "," << c.y;
    }
}

TEST(FileLetter, NamesFilesAndMarksOthersWithX) {
    EXPECT_EQ(fileLetter(1), 'A');
    EXPECT_EQ(fileLetter(5), 'E');
    EXPECT_EQ(fileLetter(8), 'H');
    // Zero and nine lie just outside the files, the other two far outside.
    for (const int off : {0, 9, -64, 1000}) {
        EXPECT_EQ(fileLetter(off), 'x') << off;
    }
}

TEST(Board, ConstructionGivesEmptySquaresWithTheirCoordinates) {
    const Board board;
    EXPECT_EQ(board.count, 64);
    EXPECT_EQ(board.checkRefusals, 0);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(board.squares[i].x, i % 8 + 1);
        EXPECT_EQ(board.squares[i].y, i / 8 + 1);
        EXPECT_EQ(board.squares[i].value, EMPTY);
        EXPECT_EQ(board.squares[i].faction, NO_FACTION);
    }
    EXPECT_EQ(board.squares[12].x, 5);
    EXPECT_EQ(board.squares[12].y, 2);
}

TEST(Board, InitialPositionHasThirtyTwoPiecesOnTheirSquares) {
    const Board board = initialBoard();
    // Index 4 is e1, 59 is d8 (7 * 8 + 3) and 27 is the empty d4.
    EXPECT_EQ(board.squares[4].value, KING);
    EXPECT_EQ(board.squares[4].faction, WHITE);
    EXPECT_EQ(board.squares[59].value, QUEEN);
    EXPECT_EQ(board.squares[59].faction, BLACK);
    EXPECT_EQ(board.squares[27].value, EMPTY);
    int white = 0;
    int black = 0;
    for (const Square& square : board.squares) {
        white += square.faction == WHITE;
        black += square.faction == BLACK;
    }
    EXPECT_EQ(white, 16);
    EXPECT_EQ(black, 16);
    // These letters only label failures; C stands for the rook.
    const char* backRank = "CNBQKBNC";
    const PieceValue values[] = {ROOK, KNIGHT, BISHOP, QUEEN, KING, BISHOP, KNIGHT, ROOK};
    for (int x = 1; x <= 8; ++x) {
        EXPECT_EQ(squareAt(board, x, 1).value, values[x - 1]) << backRank[x - 1];
        EXPECT_EQ(squareAt(board, x, 8).value, values[x - 1]) << backRank[x - 1];
        EXPECT_EQ(squareAt(board, x, 2).value, PAWN);
        EXPECT_EQ(squareAt(board, x, 7).value, PAWN);
    }
}

TEST(Board, CopyIsIndependentAndStartsItsOwnRefusalCount) {
    Board original = initialBoard();
    original.checkRefusals = 7;
    Board copy(original);
    EXPECT_EQ(placementText(copy), placementText(original));
    EXPECT_EQ(copy.count, 64);
    EXPECT_EQ(copy.checkRefusals, 0);
    // The original must keep its pawn, which shows that the two boards do not share squares.
    squareAt(copy, 5, 2) = Square{5, 2, EMPTY, NO_FACTION};
    EXPECT_EQ(squareAt(original, 5, 2).value, PAWN);
}

TEST(Board, AssignmentCopiesSquaresButKeepsTheTargetsRefusalCount) {
    Board source = initialBoard();
    source.checkRefusals = 3;
    Board target;
    // The different counts, 3 and 11, tell a kept value from a copied one and from a reset.
    target.checkRefusals = 11;
    target = source;
    EXPECT_EQ(placementText(target), placementText(source));
    EXPECT_EQ(target.checkRefusals, 11);
}

TEST(Board, CopyOfACorruptCountNeverReadsPastTheSquares) {
    Board source = initialBoard();
    // A count beyond the 64 squares must not serve as the length of the copy.
    source.count = 1000;
    const Board copy(source);
    EXPECT_EQ(placementText(copy), placementText(source));
}
