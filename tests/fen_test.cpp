/*
 * Checks the FEN reader on records it must take and refuse, then its counterpart that writes a
 * placement. Each read fills a fresh position and error string, so no case sees what an earlier
 * one left.
 */
#include <gtest/gtest.h>

#include "rules/fen.h"
#include "tests/test_helpers.h"

TEST(ReadFen, ReadsPlacementAndSideAndIgnoresLaterFields) {
    OrvantPosition position;
    std::string error;
    ASSERT_TRUE(
        readFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", position, error))
        << error;
    EXPECT_EQ(position.sideToMove, BLACK);
    Board expected = initialBoard();
    // Squares are addressed from 1, file before rank: the P in "4P3" follows four empty files, so
    // it stands at 5, 4.
    squareAt(expected, 5, 4) = Square{5, 4, PAWN, WHITE};
    squareAt(expected, 5, 2) = Square{5, 2, EMPTY, NO_FACTION};
    EXPECT_EQ(placementText(position.board), placementText(expected));
}

TEST(ReadFen, AllowsPositionsTheseRulesCanHold) {
    // No kings, two kings on one side, and pawns on both end ranks are all accepted.
    for (const char* fen :
         {"8/8/8/8/8/8/8/8 w", "K6K/8/8/8/8/8/8/k7 b", "PPPPPPPP/8/8/8/8/8/8/pppppppp w"}) {
        OrvantPosition position;
        std::string error;
        EXPECT_TRUE(readFen(fen, position, error)) << fen << ": " << error;
    }
}

TEST(ReadFen, RejectsMalformedRecordsWithAReason) {
    struct Case {
        const char* fen;
        const char* reason;
    };
    // Ranks are named from 8 downwards, so the empty fourth group in "8/8/8//8/8/8/8" is reported
    // as rank 5.
    const Case cases[] = {
        {"", "missing piece placement"},
        {"8/8/8/8/8/8/8/8", "missing side to move"},
        {"8/8/8/8/8/8/8/8 x", "side to move 'x' is not w or b"},
        {"8/8/8/8/8/8/8 w", "piece placement has fewer than 8 ranks"},
        {"8/8/8/8/8/8/8/8/8 w", "piece placement has more than 8 ranks"},
        {"9/8/8/8/8/8/8/8 w", "unknown piece letter '9' on rank 8"},
        {"7/8/8/8/8/8/8/8 w", "rank 8 does not describe exactly 8 squares"},
        {"8/8/8/8/8/8/8/ppppppppp w", "rank 1 does not describe exactly 8 squares"},
        {"8/8/8/8/8/8/8/88 w", "rank 1 does not describe exactly 8 squares"},
        {"8/8/8/3x4/8/8/8/8 w", "unknown piece letter 'x' on rank 5"},
        {"8/8/8//8/8/8/8 w", "rank 5 does not describe exactly 8 squares"},
    };
    for (const Case& c : cases) {
        OrvantPosition position;
        std::string error;
        EXPECT_FALSE(readFen(c.fen, position, error)) << c.fen;
        // The whole message is compared, so rewording one in the reader means changing it here.
        EXPECT_EQ(error, c.reason) << c.fen;
    }
}

TEST(PlacementOf, WritesWhatTheReaderReadsBack) {
    for (const char* placement : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "8/8/8/8/8/8/8/8",
                                  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R",
                                  "K6K/8/8/8/8/8/8/k7", "PPPPPPPP/8/8/8/8/8/8/pppppppp"}) {
        OrvantPosition position;
        std::string error;
        // The side to move is required, so a bare placement would be refused.
        ASSERT_TRUE(readFen(std::string(placement) + " w", position, error)) << error;
        EXPECT_EQ(placementOf(position.board), placement);
    }
}
