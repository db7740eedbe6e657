/*
 * Checks the computer player: how it scores a position, which move its search picks, how many
 * nodes it counts and what it prints. A test builds a brain with a breadth, gives it a side and a
 * board, and runs evaluate, search or think. The search leaves its move and node count in the
 * brain, where the tests read them. For searches of full width the expected count comes from
 * perft.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "players/brain.h"
#include "rules/compact/perft.h"
#include "rules/material.h"
#include "rules/validation.h"
#include "tests/test_helpers.h"

namespace {

const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// A brain of `faction` on the position, printing into `console`.
struct BrainOn {
    std::ostringstream console;
    // Declared after console, so it is destroyed first and its pointer to the stream stays valid
    // for its whole life.
    Brain brain;

    BrainOn(const std::string& fen, int faction, int breadth) : brain(breadth) {
        brain.faction = faction;
        brain.board = boardFromFen(fen);
        brain.console = &console;
    }
};

}  // namespace

TEST(Evaluate, CountsMaterialFromTheBrainsSide) {
    struct Case {
        const char* shows;
        const char* fen;
        int faction;
        int score;
    };
    // A score is the brain's own material minus the other side's. The king counts as well, so the
    // lone queen gives 10 - 1000 = -990.
    const Case cases[] = {
        {"initial position for black", START, BLACK, 0},
        {"initial position for white", START, WHITE, 0},
        {"black a knight up", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/R1BQKBNR", BLACK, 3},
        {"black a knight down", "r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", BLACK, -3},
        {"white with a lone queen against a king", "4k3/8/8/8/8/8/8/3Q4", WHITE, -990},
        {"a brain of no side", START, NO_FACTION, -10000},
    };
    for (const Case& c : cases) {
        BrainOn on(c.fen, c.faction, 25);
        EXPECT_EQ(on.brain.evaluate(on.brain.board), c.score) << c.shows;
    }
    std::int32_t white = 0;
    std::int32_t black = 0;
    countMaterial(initialBoard(), white, black);
    // Eight pawns at 1, two knights at 3, two bishops at 4, two rooks at 6, a queen at 10 and a
    // king at 1000 make 1044.
    EXPECT_EQ(white, 1044);
    EXPECT_EQ(black, 1044);
}

TEST(BrainSearch, ChoicesThatTheRulesOfTheSearchDecide) {
    struct Case {
        const char* shows;
        const char* fen;
        int faction, depth, breadth;
        const char* best;
        // A nodes value of -1 means that the count is not checked.
        int score, nodes;
    };
    // Breadth narrows the candidates a node looks at, and refused ones use it up. For the lone
    // pawn at depth 2, breadth 1 gives two moves with one reply each, 4 nodes, and misses the
    // knight's capture on e4; breadth 2 gives 2 + 4 = 6 nodes and turns to e2e3. With the pinned
    // bishop, the wide search accepts 10 rook moves and 4 king moves, hence 14.
    const Case cases[] = {
        {"equal scores go to the last candidate (depth 4)", START, BLACK, 4, 25, "a7a5", 0, -1},
        {"equal scores go to the last candidate (depth 3)", START, BLACK, 3, 30, "a7a5", 0, -1},
        {"equal scores go to the last candidate for white", START, WHITE, 1, 25, "b1c3", 0, 20},
        {"a capture past the root's allowance is never searched", "q7/8/8/8/8/8/7P/R7", WHITE, 1, 1,
         "h2h3", -3, 1},
        {"within the allowance the capture is found", "q7/8/8/8/8/8/7P/R7", WHITE, 1, 25, "a1a8", 7,
         16},
        {"a reply past the min node's allowance is never searched", "8/8/5n2/8/8/8/4P3/8", WHITE, 2,
         1, "e2e4", -2, 4},
        {"within the allowance the reply is seen", "8/8/5n2/8/8/8/4P3/8", WHITE, 2, 2, "e2e3", -2,
         6},
        {"refused candidates use up the allowance", "q3r3/8/8/8/8/8/4B3/R3K3", WHITE, 1, 1, "0000",
         SCORE_LOW, 0},
        {"the pinned piece is passed over when the allowance is wide", "q3r3/8/8/8/8/8/4B3/R3K3",
         WHITE, 1, 25, "a1a8", 1004, 14},
        {"checkmated: no move, lowest score", "7k/6Q1/5K2/8/8/8/8/8", BLACK, 2, 25, "0000",
         SCORE_LOW, 0},
        {"stalemated: no move, lowest score", "7k/5Q2/6K1/8/8/8/8/8", BLACK, 4, 25, "0000",
         SCORE_LOW, 0},
    };
    for (const Case& c : cases) {
        BrainOn on(c.fen, c.faction, c.breadth);
        EXPECT_EQ(on.brain.search(c.depth), c.score) << c.shows;
        EXPECT_EQ(moveName(on.brain.bestMove), c.best) << c.shows;
        if (c.nodes >= 0) {
            EXPECT_EQ(on.brain.nodeCount, c.nodes) << c.shows;
        }
    }
}

TEST(BrainSearch, NoMoveReportHasAllFourCoordinatesZero) {
    BrainOn on("7k/6Q1/5K2/8/8/8/8/8", BLACK, 25);
    // A leftover move shows whether search really clears it.
    on.brain.bestMove = Move{1, 2, 3, 4};
    on.brain.search(3);
    EXPECT_EQ(on.brain.bestMove, (Move{0, 0, 0, 0}));
}

TEST(BrainSearch, MoveThatLeavesTheOpponentNoReplyScoresHighest) {
    // In the first position queen to b3 stalemates, in the second rook to a1 mates; the search
    // gives both the top score.
    for (const char* fen : {"7k/8/8/1q6/8/8/8/K7", "k7/8/8/8/8/8/r4PPP/6K1"}) {
        BrainOn on(fen, BLACK, 25);
        EXPECT_EQ(on.brain.search(2), SCORE_HIGH) << fen;
        Board after = on.brain.board;
        const Move& best = on.brain.bestMove;
        ASSERT_TRUE(tryMove(best.fromX, best.fromY, after, best.toX, best.toY, BLACK)) << fen;
        EXPECT_EQ(perft(after, WHITE, 1), 0u) << fen << ": white still has a reply";
    }
}

TEST(BrainSearch, NodeCountIsEveryAcceptedMoveOfTheTree) {
    // With an allowance wider than any move list, every legal sequence of length 1 to d is
    // one accepted candidate somewhere in the tree.
    const char* positions[] = {START, "r3k3/1p6/8/3Q4/8/8/6PP/4K2R"};
    for (const char* fen : positions) {
        for (const int faction : {WHITE, BLACK}) {
            BrainOn on(fen, faction, 1000);
            on.brain.search(3);
            const Board board = boardFromFen(fen);
            std::uint64_t sequences = 0;
            // The brain counts inner nodes as well as leaves, so the perft figures of the three
            // lengths are added: 20 + 400 + 8902 = 9322 from the initial position.
            for (int length = 1; length <= 3; ++length) {
                sequences += perft(board, faction, length);
            }
            EXPECT_EQ(static_cast<std::uint64_t>(on.brain.nodeCount), sequences)
                << fen << " for " << faction;
        }
    }
}

TEST(BrainSearch, LeavesTheBoardAsItFoundItAndRepeatsItself) {
    BrainOn on("r3k3/1p6/8/3Q4/8/8/6PP/4K2R", BLACK, 25);
    const std::string before = placementText(on.brain.board);
    on.brain.search(3);
    const Move first = on.brain.bestMove;
    const std::int64_t firstNodes = on.brain.nodeCount;
    EXPECT_EQ(placementText(on.brain.board), before);
    // An equal count the second time also shows that search starts nodeCount anew instead of
    // adding to it.
    on.brain.search(3);
    EXPECT_EQ(on.brain.bestMove, first);
    EXPECT_EQ(on.brain.nodeCount, firstNodes);
    EXPECT_TRUE(isMoveFound(first));
}

TEST(BrainThink, PrintsItsTwoLinesWithTheRootScore) {
    // Black's queen is the whole difference in material, which gives the score of 10.
    BrainOn on("k7/8/8/8/8/7K/8/q7", BLACK, 25);
    on.brain.think(2);
    const std::regex expected(
        "Computer:Thinking\\.\\.\\.\\.\\.\\.\\n"
        "Depth 2 computer done in [0-9]+ seconds! Score:10\\n");
    EXPECT_TRUE(std::regex_match(on.console.str(), expected)) << on.console.str();
}

TEST(BrainThink, DepthZeroScoresThePositionAndKeepsTheMove) {
    BrainOn on("r3k3/8/8/8/8/8/8/4K3", BLACK, 25);
    // With no ply to search this move has to survive, whereas a deeper search that finds no move
    // sets it to zeros. The score is the rook's 6.
    on.brain.bestMove = Move{1, 2, 3, 4};
    const Move& chosen = on.brain.think(0);
    EXPECT_EQ(chosen, (Move{1, 2, 3, 4}));
    EXPECT_EQ(on.brain.nodeCount, 0);
    EXPECT_NE(on.console.str().find("Depth 0 computer done in "), std::string::npos);
    EXPECT_NE(on.console.str().find("! Score:6\n"), std::string::npos) << on.console.str();
}

TEST(BrainSearch, NodeCountGoesPastTheThirtyTwoBitRange) {
    // A search whose count starts at the top of the 32-bit range, as a deep one would reach it:
    // it goes on counting instead of overflowing (which the sanitizers would catch).
    BrainOn on("r3k3/1p6/8/3Q4/8/8/6PP/4K2R", BLACK, 25);
    on.brain.search(3);
    const std::int64_t nodes = on.brain.nodeCount;
    CompactBoard position;
    ASSERT_TRUE(compact::loadCompact(on.brain.board, position)) << "the fast search is tried";
    // Calling maxNode directly keeps this start value; search would begin again from zero.
    on.brain.nodeCount = INT32_MAX;
    on.brain.maxNode(3, true);
    // Widening INT32_MAX before the addition keeps the expected sum itself from overflowing.
    EXPECT_EQ(on.brain.nodeCount, std::int64_t{INT32_MAX} + nodes);
}
