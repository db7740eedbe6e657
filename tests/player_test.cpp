/*
 * Checks the human and the computer player through the think call and move fields they share. A
 * human's think does nothing, while the computer's searches the board and leaves its best move in
 * the fields that a caller reads through Player.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "players/player.h"
#include "tests/test_helpers.h"

TEST(Player, HumanThinksNothing) {
    Player human;
    Board board = initialBoard();
    const std::string before = placementText(board);
    EXPECT_EQ(human.think(board), 0);
    EXPECT_EQ(human.fromX, 0);
    EXPECT_EQ(human.toY, 0);
    EXPECT_EQ(human.isAI, 0);
    EXPECT_EQ(human.id, 1);
    EXPECT_EQ(human.faction, WHITE);
    EXPECT_EQ(placementText(board), before);
}

TEST(AIPlayer, BothBuildsThinkOnTheGameBoardWithoutChangingIt) {
    struct Case {
        int depth, breadth;
    };
    for (const Case c : {Case{4, 25}, Case{3, 30}}) {
        std::ostringstream console;
        AIPlayer computer(c.depth, c.breadth, console);
        EXPECT_EQ(computer.isAI, 1);
        EXPECT_EQ(computer.id, 2);
        EXPECT_EQ(computer.faction, BLACK);
        EXPECT_EQ(computer.brain.faction, BLACK);
        EXPECT_EQ(computer.brainKind, 1);
        Board board = boardFromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
        const std::string before = placementText(board);
        // Reading through the base shows that think filled Player's own fields.
        const Player& asPlayer = computer;
        const std::int32_t nodes = computer.think(board);
        EXPECT_EQ(placementText(board), before);
        EXPECT_EQ(nodes, computer.brain.nodeCount);
        EXPECT_GT(nodes, 0);
        const Move& best = computer.brain.bestMove;
        // The outer parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((Move{asPlayer.fromX, asPlayer.fromY, asPlayer.toX, asPlayer.toY}), best);
        EXPECT_EQ(squareAt(board, best.fromX, best.fromY).faction, BLACK);
        EXPECT_NE(console.str().find("Depth " + std::to_string(c.depth) + " computer done"),
                  std::string::npos);
        Player& dispatched = computer;
        // A call through the base must reach the search, and equal counts mean that the first
        // search left nothing behind that changes the second.
        EXPECT_EQ(dispatched.think(board), nodes) << "the same position gives the same count";
    }
}
