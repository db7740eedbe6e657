// The modern screen's move list: WHITE's and BLACK's moves paired by number, a turn given up
// shown as such, and only the most recent lines when the game is long.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/modern_screen.h"

namespace {

// Squares are given as file then rank, both counted from 1, so 5, 2 is E2.
MoveRecord recordOf(int fromX, int fromY, int toX, int toY, int faction) {
    MoveRecord record;
    // Assigning through a reference to the Move base fills in the squares alone and leaves the
    // record's other fields as they were constructed.
    static_cast<Move&>(record) = Move{fromX, fromY, toX, toY};
    record.faction = faction;
    return record;
}

}  // namespace

TEST(ModernScreen, TheMoveListPairsTheTurnsAndKeepsTheLatest) {
    const MoveRecord e2e4 = recordOf(5, 2, 5, 4, WHITE);
    const MoveRecord e7e5 = recordOf(5, 7, 5, 5, BLACK);
    // A move with all four coordinates zero is on no square of the board; the list shows it as
    // "--", padded to the width of a move so that BLACK's column stays aligned.
    const MoveRecord givenUp = recordOf(0, 0, 0, 0, WHITE);
    std::vector<MoveRecord> long_game;
    for (int i = 0; i < 50; ++i) {
        long_game.push_back(i % 2 == 0 ? recordOf(1, 1 + i % 7, 1, 2 + i % 7, WHITE)
                                       : recordOf(8, 8 - i % 7, 8, 7 - i % 7, BLACK));
    }
    struct Case {
        const char* shows;
        std::vector<MoveRecord> moves;
        std::size_t lines;
        std::vector<std::string> expected;
        // Of a game started from a position: its first move's number, and whether BLACK made it.
        int firstNumber = 1;
        // With this set, the first line holds BLACK's move alone and WHITE's next move takes the
        // following number, 12 then 13.
        bool blackFirst = false;
    };
    const Case cases[] = {
        {"no moves, no lines", {}, 18, {}},
        {"a WHITE move waits for its answer", {e2e4}, 18, {"1. E2-E4"}},
        {"a pair on one line", {e2e4, e7e5}, 18, {"1. E2-E4  E7-E5"}},
        {"a turn given up", {givenUp, e7e5, e2e4}, 18, {"1. --     E7-E5", "2. E2-E4"}},
        {"a long game shows its last lines",
         long_game,
         3,
         {"23. A3-A4  H5-H4", "24. A5-A6  H3-H2", "25. A7-A8  H8-H7"}},
        {"a game from a position numbers from its move",
         {e2e4, e7e5},
         18,
         {"12. E2-E4  E7-E5"},
         12},
        {"BLACK's first move has a line of its own",
         {e7e5, e2e4, e7e5},
         18,
         {"12... E7-E5", "13. E2-E4  E7-E5"},
         12,
         true},
        {"BLACK's first move scrolls away as any line does",
         {e7e5, e2e4, e7e5},
         1,
         {"13. E2-E4  E7-E5"},
         12,
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveListLines(c.moves, c.lines, c.firstNumber, c.blackFirst), c.expected)
            << c.shows;
    }
    EXPECT_EQ(moveListLines(long_game, 18).size(), 18u);
    // Fifty moves make 25 lines, so the last 18 begin at number 8. Searching back from position 0
    // matches only at the start of the line, so "18. " would not pass.
    EXPECT_EQ(moveListLines(long_game, 18).front().rfind("8. ", 0), 0u);
}

TEST(ModernScreen, FitsTheTerminalsItIsMeantFor) {
    struct Case {
        int columns;
        int rows;
        bool fits;
    };
    // 80 x 24 is the smallest that fits; 79 x 24 and 80 x 23 each fall one short in a single
    // dimension, so both limits are tested separately.
    for (const Case c : {Case{80, 24, true}, Case{120, 40, true}, Case{79, 24, false},
                         Case{80, 23, false}, Case{60, 20, false}}) {
        EXPECT_EQ(modernScreenFits(c.columns, c.rows), c.fits) << c.columns << "x" << c.rows;
    }
}
