// The search's threads: a pool that lives as long as the brain and is given work search after
// search, and a brain that gives the plain search's results on however many threads it could
// start, none included.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "players/brain.h"
#include "players/plain_search.h"
#include "players/thread_pool.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/counting.h"
#include "rules/compact/king_safety.h"
#include "rules/compact/perft.h"
#include "tests/limited_starter.h"
#include "tests/test_helpers.h"
#include "tests/varied_positions.h"

namespace {

// Searches `p` on `brain` as a brain of p.side and expects the plain search's results.
void expectThePlainSearchs(Brain& brain, const VariedPosition& p, int depth, int breadth,
                           const std::string& where) {
    // The brain takes its side, breadth and board from fields, so all of them are set on each
    // call: one brain is handed positions of either side and changing breadths, and must not
    // search with what the last call left.
    std::ostringstream console;
    brain.faction = p.side;
    brain.breadth = breadth;
    brain.board = p.board;
    brain.console = &console;
    const std::int32_t score = brain.search(depth);
    // The plain search takes the breadth before the depth. Both are ints, so swapping them would
    // compile and compare two different searches.
    const SearchResult<OrvantRules> plain =
        plainSearch<OrvantRules>(OrvantPosition{p.board, p.side}, breadth, depth, console);
    EXPECT_EQ(score, plain.score) << where << ", " << p.origin;
    EXPECT_EQ(moveName(brain.bestMove), moveName(plain.bestMove)) << where << ", " << p.origin;
    // The strictest of the three: score and move could agree by luck, but an equal node count
    // means that sharing the work out neither added a node nor lost one.
    EXPECT_EQ(brain.nodeCount, plain.nodeCount) << where << ", " << p.origin;
}

}  // namespace

TEST(ThreadPool, RunsEachTaskOnceOnEachThreadAskedForItRoundAfterRound) {
    ThreadPool pool;
    ASSERT_EQ(pool.reserve(4), 4);
    // The elements are value-initialised and start at 0. Being atomic, they lose no increment even
    // if two threads ran the same index at once, so a task run twice shows as a count too high.
    std::vector<std::atomic<int>> runs(4);
    std::vector<int> expected(4, 0);
    for (int round = 0; round < 200; ++round) {
        // The count goes 1, 2, 3, 4 and back to 1, so threads used in one round are left out of
        // the next. After 200 rounds index 0 has run 200 times, index 1 150 times, index 2 100 and
        // index 3 50.
        const int count = 1 + round % 4;
        const std::function<void(int)> task = [&runs](int index) { ++runs[index]; };
        pool.start(count, task);
        // The wait must come before the counters are read, and before `task` goes out of scope at
        // the end of the round.
        pool.wait();
        for (int i = 0; i < count; ++i) {
            ++expected[i];
        }
        // All four counters are compared, not just the first `count`: a thread that ran without
        // being asked would fail here.
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(runs[i].load(), expected[i]) << "thread " << i << " after round " << round;
        }
    }
    EXPECT_EQ(pool.reserve(3), 4) << "a pool keeps the threads it has";
}

TEST(SearchThreads, ABrainThatThinksAgainAndAgainGivesThePlainSearchsResultsEachTime) {
    // One brain for every search, as the game keeps one, its helpers reused each time.
    const std::vector<VariedPosition> positions = variedPositions(60);
    for (const int threads : {2, 5, 15}) {
        // The allowance is MAX_THREADS, above what the brain asks for here, so no start is
        // refused. Starter and brain are new for each thread count, and the counts read below
        // belong to that brain alone.
        const LimitedStarter starter{MAX_THREADS};
        Brain brain(1, starter);
        brain.resources.threads = threads;
        int index = 0;
        for (const VariedPosition& p : positions) {
            // Depth goes round 1 to 4. As 7 and 12 share no factor, breadth meets each of 1 to 12
            // once in twelve searches: 1, 8, 3, 10, 5, 12 and so on. The pairs repeat after
            // twelve, so depth 4 is searched with breadths 10, 2 and 6 only.
            const int depth = 1 + index % 4;
            const int breadth = 1 + (index * 7) % 12;
            ++index;
            expectThePlainSearchs(
                brain, p, depth, breadth,
                std::to_string(threads) + " threads, search " + std::to_string(index));
        }
        // Only the searches at depth 4, every fourth one, call for helpers; the test of fewer than
        // four plies holds the brain to that. The count runs over all the searches, so starting
        // threads afresh for each would soon pass the upper bound.
        EXPECT_GE(*starter.started, 2) << threads << " threads: the helpers searched";
        EXPECT_LE(*starter.started, threads) << "threads are started once, not for each search";
    }
}

TEST(SearchThreads, ABrainSearchesOnTheThreadsThatStartedOrOnItsOwnThread) {
    struct Case {
        const char* shows;
        // How many starts succeed before the starter refuses. The brain below asks for five
        // threads, so each case has to meet a refusal.
        int allowed;
    };
    const Case cases[] = {
        {"no thread can be started: the thinking thread searches", 0},
        {"one thread started: it takes every candidate", 1},
        {"three of five started: they share the candidates", 3},
    };
    const std::vector<VariedPosition> positions = variedPositions(30);
    for (const Case& c : cases) {
        const LimitedStarter starter{c.allowed};
        Brain brain(1, starter);
        brain.resources.threads = 5;
        int index = 0;
        for (const VariedPosition& p : positions) {
            // Depth alternates between 3, where the thinking thread works alone, and 4, where the
            // helpers are called. Breadth has a cycle of nine, which is odd, so within eighteen
            // searches both depths meet all breadths from 1 to 9.
            const int depth = 3 + index % 2;
            ++index;
            expectThePlainSearchs(brain, p, depth, 1 + index % 9, c.shows);
        }
        // `asked` counts attempts and `started` those that succeeded, so a greater `asked` proves
        // that at least one was refused.
        EXPECT_GT(*starter.asked, *starter.started) << c.shows << ": the refusal was met";
        EXPECT_EQ(*starter.started, c.allowed) << c.shows;
    }
}

TEST(SearchThreads, ASearchOfFewerThanFourPliesWakesNoHelper) {
    const std::vector<VariedPosition> positions = variedPositions(20);
    const LimitedStarter starter{MAX_THREADS};
    Brain brain(1, starter);
    brain.resources.threads = 5;
    // The shallow depths must come first: `asked` adds up over the brain's life, so its zero can
    // only be checked before the search at depth 4 below.
    for (const int depth : {1, 2, 3}) {
        for (const VariedPosition& p : positions) {
            expectThePlainSearchs(brain, p, depth, 25, "depth " + std::to_string(depth));
        }
    }
    EXPECT_EQ(*starter.asked, 0) << "the thinking thread searched alone";
    expectThePlainSearchs(brain, positions.front(), 4, 25, "depth 4");
    EXPECT_GT(*starter.started, 0) << "from four plies the helpers search";
}

TEST(SearchThreads, ProgressIsToldOnTheThinkingThreadFromNoneToEveryLegalCandidate) {
    struct Report {
        std::thread::id thread;
        int done;
        int total;
    };
    // The string has no side field; the side to move comes from `brain.faction`.
    const char* const fen = "r3k3/1p6/8/3Q4/8/8/6PP/4K2R";
    for (const int threads : {1, 4}) {
        for (const int allowed : {MAX_THREADS, 0}) {
            for (const std::int64_t cacheBytes : {std::int64_t{0}, std::int64_t{8} << 20}) {
                Brain brain(1000, LimitedStarter{allowed});
                brain.resources.threads = threads;
                brain.resources.cacheBytes = cacheBytes;
                brain.resources.cacheFromDepth = 2;
                brain.faction = WHITE;
                // With a cache, the second search finds the root's min nodes stored.
                for (const char* const round : {"first", "again"}) {
                    const std::string where =
                        std::to_string(threads) + " threads, " + std::to_string(allowed) +
                        " allowed to start, cache " + std::to_string(cacheBytes) + ", " + round;
                    // Set again for each round, so that both searches start from the same
                    // position.
                    brain.board = boardFromFen(fen);
                    std::vector<Report> reports;
                    // The callback appends without a lock, which holds only while the reports come
                    // on the thread that called `search`; the thread ids compared below check just
                    // that. It refers to this round's vector, so it is replaced before each
                    // search.
                    brain.onRootProgress = [&reports](int done, int total) {
                        reports.push_back({std::this_thread::get_id(), done, total});
                    };
                    brain.search(4);
                    // Perft at depth 1 counts the legal moves, so moves that are generated but
                    // refused must not be counted in the progress total.
                    const int legal = static_cast<int>(perft(brain.board, WHITE, 1));
                    // Two reports are the least possible, none done and all done. It is an
                    // assertion because `front()` and `back()` need a vector that is not empty.
                    ASSERT_GE(reports.size(), 2u) << where;
                    EXPECT_EQ(reports.front().done, 0) << where;
                    EXPECT_EQ(reports.back().done, legal) << where;
                    for (std::size_t i = 0; i < reports.size(); ++i) {
                        EXPECT_EQ(reports[i].thread, std::this_thread::get_id()) << where;
                        EXPECT_EQ(reports[i].total, legal) << where;
                        // Strictly rising: no count is reported twice or goes back, though one may
                        // be skipped.
                        if (i > 0) {
                            EXPECT_GT(reports[i].done, reports[i - 1].done) << where;
                        }
                    }
                }
            }
        }
    }
}

namespace {

// What the root's shared-out min nodes meet in `position` with `side` to move: replies
// generated but refused, and moves that leave the other side with no legal move, at the
// first ply (a root candidate) or the second (a reply).
struct BelowTheRoot {
    bool refusedReply = false;
    bool mateAtFirstPly = false;
    bool mateAtSecondPly = false;
};

// Walks two plies by making and unmaking moves on one board, and notes what it meets. The tests
// use it to prove that a position really holds the case it is listed for.
BelowTheRoot belowTheRoot(const Board& board, int side) {
    BelowTheRoot found;
    CompactBoard position;
    EXPECT_TRUE(compact::loadCompact(board, position));
    const int opponent = opponentOf(side);
    std::vector<compact::CompactMove> moves(compact::MAX_CANDIDATES);
    std::vector<compact::CompactMove> replies(compact::MAX_CANDIDATES);
    const int count =
        compact::orderedCandidates(position, side, compact::MAX_CANDIDATES, moves.data());
    // Worked out once for the position before any move is made. It serves the whole loop because
    // each move is unmade again before the next is tested.
    const compact::KingSafety safety = compact::kingSafety(position, side);
    for (int i = 0; i < count; ++i) {
        if (!compact::isLegal(position, safety, side, moves[i])) {
            continue;
        }
        compact::Undo undo;
        compact::makeMove(position, side, moves[i], undo);
        const int offered =
            compact::orderedCandidates(position, opponent, compact::MAX_CANDIDATES, replies.data());
        const compact::KingSafety replySafety = compact::kingSafety(position, opponent);
        int legalReplies = 0;
        for (int j = 0; j < offered; ++j) {
            if (!compact::isLegal(position, replySafety, opponent, replies[j])) {
                found.refusedReply = true;
                continue;
            }
            ++legalReplies;
            compact::Undo replyUndo;
            compact::makeMove(position, opponent, replies[j], replyUndo);
            // The test is for no legal move alone, without asking for check, so a stalemate would
            // set the flag too.
            found.mateAtSecondPly =
                found.mateAtSecondPly || compact::countLegalMoves(position, side) == 0;
            // Moves come off in the reverse of the order they were made, the reply before the root
            // move, each with its own undo record.
            compact::unmakeMove(position, opponent, replies[j], replyUndo);
        }
        found.mateAtFirstPly = found.mateAtFirstPly || legalReplies == 0;
        compact::unmakeMove(position, side, moves[i], undo);
    }
    return found;
}

}  // namespace

TEST(SearchThreads, MinNodesSharedOutBelowTheRootGiveThePlainSearchsResults) {
    // The threads share out the replies of each root candidate's min node; these positions
    // have replies refused (checks, pins) and no legal move at the first or second ply, at
    // breadths where the allowance cuts the replies and where it does not.
    struct Case {
        const char* shows;
        const char* fen;
        bool refusedReply;
        bool mateAtFirstPly;
        bool mateAtSecondPly;
    };
    // In the first case Ra8 mates, as the king's own pawns on f7, g7 and h7 shut it in. In the
    // second BLACK's king on a8 can only go to b8, since the king on b6 holds a7 and b7, and then
    // Rh8 mates.
    const Case cases[] = {
        {"a root candidate mates on the back rank; the king's steps are refused",
         "6k1/5ppp/8/8/8/8/8/R3K3 w", true, true, false},
        {"every root candidate is a king's step and a reply mates", "k7/8/1K6/8/8/8/8/7R b", true,
         false, true},
        {"the replies' bishop is pinned to its king", "4k3/4r3/8/8/8/8/4B3/4K3 b", true, false,
         false},
        {"a queen in the middle gives checks; the replies' king steps are refused",
         "r3k3/1p6/8/3Q4/8/8/6PP/4K2R w", true, false, false},
    };
    for (const Case& c : cases) {
        const Board board = boardFromFen(c.fen);
        // These strings end with the side letter, so the last character gives the side to move. A
        // full FEN with castling and counters would be read wrongly here.
        const int side = c.fen[std::string(c.fen).size() - 1] == 'w' ? WHITE : BLACK;
        const BelowTheRoot found = belowTheRoot(board, side);
        // The flags are checked first, so a position that stopped showing its case fails here
        // instead of passing the searches for nothing.
        EXPECT_EQ(found.refusedReply, c.refusedReply) << c.shows;
        EXPECT_EQ(found.mateAtFirstPly, c.mateAtFirstPly) << c.shows;
        EXPECT_EQ(found.mateAtSecondPly, c.mateAtSecondPly) << c.shows;
        const VariedPosition p{board, side, c.fen};
        for (const int threads : {1, 2, 6}) {
            for (const std::int64_t cacheBytes : {std::int64_t{0}, std::int64_t{8} << 20}) {
                // One brain goes through all the depths, breadths and rounds of a thread count and
                // cache size, so whatever it stored under one setting must not change the results
                // under the next.
                Brain brain(1);
                brain.resources.threads = threads;
                brain.resources.cacheBytes = cacheBytes;
                brain.resources.cacheFromDepth = 2;
                // Three plies and four: the thinking thread alone, then the threads sharing
                // the root out.
                for (const int depth : {3, 4}) {
                    for (const int breadth : {1, 3, 25}) {
                        // Twice: with a cache, the second search finds the root's min nodes
                        // stored by the first.
                        for (const char* const round : {"first", "again"}) {
                            expectThePlainSearchs(brain, p, depth, breadth,
                                                  std::string(c.shows) + ", " +
                                                      std::to_string(threads) + " threads, cache " +
                                                      std::to_string(cacheBytes) + ", depth " +
                                                      std::to_string(depth) + ", breadth " +
                                                      std::to_string(breadth) + ", " + round);
                        }
                    }
                }
            }
        }
    }
}
