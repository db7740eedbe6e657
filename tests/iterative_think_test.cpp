// The think bounded in time: every depth it finishes is the search to that depth alone, move,
// score and nodes, on one thread or several, with the cache or without; a depth stopped
// half-way leaves the cache as exact as before.

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <vector>

#include "players/brain.h"
#include "players/iterative_think.h"
#include "rules/names.h"
#include "tests/deepening_cases.h"
#include "tests/test_helpers.h"

namespace {

// Middlegames in which the search needs time, with BLACK to move.
const char* const MIDDLEGAMES[] = {
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b",
    "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 b",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R b",
};

struct Resources {
    const char* shows;
    int threads;
    std::int64_t cacheBytes;
    std::int32_t cacheFromDepth;
};

const Resources RESOURCES[] = {
    {"one thread, no cache", 1, 0, CACHE_FROM_DEPTH},
    {"four threads with a cache used from depth 2", 4, 16 << 20, 2},
};

// The search to `depth` alone, on a brain of its own.
struct Reference {
    Move bestMove;
    std::int32_t score;
    std::int64_t nodes;
};

Reference searchAlone(const Board& board, std::int32_t breadth, std::int32_t depth) {
    Brain brain(breadth);
    brain.board = board;
    const std::int32_t score = brain.search(depth);
    return Reference{brain.bestMove, score, brain.nodeCount};
}

}  // namespace

TEST(IterativeThink, EachFinishedDepthIsTheSearchToThatDepthAlone) {
    for (const Resources& resources : RESOURCES) {
        for (const char* fen : MIDDLEGAMES) {
            Brain brain(standard_build::SEARCH_BREADTH);
            brain.resources = {resources.threads, resources.cacheBytes, resources.cacheFromDepth};
            for (const DeepeningCase& c : DEEPENING_CASES) {
                const std::string where =
                    std::string(c.shows) + ", " + resources.shows + ", " + fen;
                brain.board = boardFromFen(fen);
                std::vector<std::int32_t> started;
                const DeepeningResult found =
                    deepenWithin(brain, c.maxDepth, c.seconds,
                                 [&started](std::int32_t depth) { started.push_back(depth); });
                if (!depthsBegunInTurn(c, started, found.depth, where)) {
                    continue;
                }
                const Reference alone =
                    searchAlone(brain.board, standard_build::SEARCH_BREADTH, found.depth);
                EXPECT_EQ(moveName(found.bestMove), moveName(alone.bestMove)) << where;
                EXPECT_EQ(found.score, alone.score) << where;
                EXPECT_EQ(found.nodeCount, alone.nodes) << where;
                EXPECT_EQ(moveName(brain.bestMove), moveName(alone.bestMove)) << where;
                EXPECT_EQ(brain.nodeCount, alone.nodes) << where;
                EXPECT_FALSE(brain.stopped) << where;
            }
        }
    }
}

TEST(IterativeThink, ASearchStoppedHalfWayLeavesTheCacheExact) {
    // The flag is set once the root's first candidates are done, so that the stop comes in the
    // middle of the tree; the same brain then searches again without it. On one thread the
    // thinking thread searches and so stops for certain; on several, helpers that are quick
    // enough may finish the tree before it reports, which leaves nothing to check there.
    for (const Resources& resources : RESOURCES) {
        for (const char* fen : MIDDLEGAMES) {
            const std::string where = std::string(resources.shows) + ", " + fen;
            Brain brain(standard_build::SEARCH_BREADTH);
            brain.resources = {resources.threads, resources.cacheBytes, resources.cacheFromDepth};
            brain.board = boardFromFen(fen);
            std::atomic<bool> stop{false};
            brain.stop = &stop;
            brain.onRootProgress = [&stop](int done, int) {
                if (done >= 2) {
                    stop = true;
                }
            };
            brain.search(4);
            if (resources.threads == 1) {
                EXPECT_TRUE(brain.stopped) << where;
            }
            stop = false;
            brain.onRootProgress = nullptr;
            for (const std::int32_t depth : {4, 3}) {
                const std::int32_t score = brain.search(depth);
                const Reference alone =
                    searchAlone(brain.board, standard_build::SEARCH_BREADTH, depth);
                EXPECT_FALSE(brain.stopped) << where;
                EXPECT_EQ(moveName(brain.bestMove), moveName(alone.bestMove)) << where;
                EXPECT_EQ(score, alone.score) << where;
                EXPECT_EQ(brain.nodeCount, alone.nodes) << where;
            }
        }
    }
}

TEST(IterativeThink, TheThinkingLinesNameTheDepthReached) {
    Brain brain(standard_build::SEARCH_BREADTH);
    std::ostringstream console;
    brain.console = &console;
    brain.board = boardFromFen(MIDDLEGAMES[0]);
    const DeepeningResult found = thinkWithin(brain, 2, 60);
    EXPECT_EQ(found.depth, 2);
    EXPECT_EQ(console.str(), "Computer:Thinking......\n" + thinkDoneLine(2, 0, found.score) + "\n");
}
