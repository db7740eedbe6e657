/*
 * Checks how the end of the game is found from the board alone. findWinner returns true while both
 * sides have a king and gives the winner through its second parameter, which is NO_FACTION as long
 * as the game goes on. With no king at all BLACK wins, so WHITE's missing king decides.
 */
#include <gtest/gtest.h>

#include "rules/outcome.h"
#include "tests/test_helpers.h"

TEST(FindWinner, NamesTheSideWhoseKingRemains) {
    struct Case {
        const char* shows;
        const char* fen;
        bool goesOn;
        int winner;
    };
    const Case cases[] = {
        {"initial position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", true, NO_FACTION},
        {"black king missing", "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", false, WHITE},
        {"white king missing", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR", false, BLACK},
        {"no king at all", "8/8/8/8/8/8/8/8", false, BLACK},
        {"only the two kings", "7k/8/8/8/8/8/8/K7", true, NO_FACTION},
        {"a second king changes nothing", "7k/8/8/8/8/8/8/KK6", true, NO_FACTION},
    };
    for (const Case& c : cases) {
        std::int32_t winner = -1;
        EXPECT_EQ(findWinner(boardFromFen(c.fen), winner), c.goesOn) << c.shows;
        EXPECT_EQ(winner, c.winner) << c.shows;
    }
}

TEST(FindWinner, KingValueWithoutFactionCountsForNeitherSide) {
    Board board = boardFromFen("8/8/8/8/8/8/8/K7");
    // H8 gets a king's value but no faction, so BLACK still counts as having no king.
    squareAt(board, 8, 8).value = KING;
    std::int32_t winner = -1;
    EXPECT_FALSE(findWinner(board, winner));
    EXPECT_EQ(winner, WHITE);
}
