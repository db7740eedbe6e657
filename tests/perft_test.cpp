/*
 * Counts the sequences of legal moves to a given depth and compares the totals with known numbers.
 * A wrong move rule or a missed check on king safety shows up as a different count.
 */
#include <gtest/gtest.h>

#include "rules/compact/perft.h"
#include "tests/test_helpers.h"

// Published counts for standard chess, which hold here for four plies because castling,
// en passant and promotion cannot occur that early.
TEST(Perft, InitialPositionMatchesPublishedCounts) {
    const Board board = initialBoard();
    const std::uint64_t expected[] = {1, 20, 400, 8902, 197281};
    // Depth 0 counts as one, the empty sequence.
    for (int depth = 0; depth <= 4; ++depth) {
        EXPECT_EQ(perft(board, WHITE, depth), expected[depth]) << "depth " << depth;
    }
}

TEST(Perft, PinsAndKingSafetyCutTheCount) {
    struct Case {
        const char* shows;
        const char* fen;
        int side, depth;
        std::uint64_t expected;
    };
    // The pinned rook has six squares, e3 to e8 with the capture, and its king four, making 10.
    // The checked king can only take on d2 or go to f1.
    const Case cases[] = {
        {"pinned rook only slides along the pin", "4r3/8/8/8/8/8/4R3/4K3", WHITE, 1, 10},
        {"checked king must step away or capture", "8/8/8/8/8/8/3q4/4K3", WHITE, 1, 2},
        {"no legal move at all", "7k/5Q2/6K1/8/8/8/8/8", BLACK, 1, 0},
        {"a side without pieces has no sequences", "8/8/8/8/8/8/8/K7", BLACK, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(perft(boardFromFen(c.fen), c.side, c.depth), c.expected) << c.shows;
    }
}
