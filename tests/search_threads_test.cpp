// The search's threads: a pool that lives as long as the brain and is given work search after
// search, and a brain that gives the plain search's results on however many threads it could
// start, none included.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "players/brain.h"
#include "players/plain_search.h"
#include "players/thread_pool.h"
#include "rules/compact/perft.h"
#include "tests/test_helpers.h"
#include "tests/varied_positions.h"

namespace {

// Starts threads until `allowed` have been started, then refuses as a system out of threads
// does; counts what it was asked for and what it started.
struct LimitedStarter {
    int allowed;
    std::shared_ptr<int> asked = std::make_shared<int>(0);
    std::shared_ptr<int> started = std::make_shared<int>(0);

    std::thread operator()(std::function<void()> body) const {
        ++*asked;
        if (*started >= allowed) {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        ++*started;
        return std::thread(std::move(body));
    }
};

// Searches `p` on `brain` as a brain of p.side and expects the plain search's results.
void expectThePlainSearchs(Brain& brain, const VariedPosition& p, int depth, int breadth,
                           const std::string& where) {
    std::ostringstream console;
    brain.faction = p.side;
    brain.breadth = breadth;
    brain.board = p.board;
    brain.console = &console;
    const std::int32_t score = brain.search(depth);
    const PlainSearchResult plain = plainSearch(p.board, p.side, breadth, depth, console);
    EXPECT_EQ(score, plain.score) << where << ", " << p.origin;
    EXPECT_EQ(moveName(brain.bestMove), moveName(plain.bestMove)) << where << ", " << p.origin;
    EXPECT_EQ(brain.nodeCount, plain.nodeCount) << where << ", " << p.origin;
}

}  // namespace

TEST(ThreadPool, RunsEachTaskOnceOnEachThreadAskedForItRoundAfterRound) {
    ThreadPool pool;
    ASSERT_EQ(pool.reserve(4), 4);
    std::vector<std::atomic<int>> runs(4);
    std::vector<int> expected(4, 0);
    for (int round = 0; round < 200; ++round) {
        const int count = 1 + round % 4;
        const std::function<void(int)> task = [&runs](int index) { ++runs[index]; };
        pool.start(count, task);
        pool.wait();
        for (int i = 0; i < count; ++i) {
            ++expected[i];
        }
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
        const LimitedStarter starter{MAX_THREADS};
        Brain brain(1, starter);
        brain.resources.threads = threads;
        int index = 0;
        for (const VariedPosition& p : positions) {
            const int depth = 1 + index % 3;
            const int breadth = 1 + (index * 7) % 12;
            ++index;
            expectThePlainSearchs(
                brain, p, depth, breadth,
                std::to_string(threads) + " threads, search " + std::to_string(index));
        }
        EXPECT_GE(*starter.started, 2) << threads << " threads: the helpers searched";
        EXPECT_LE(*starter.started, threads) << "threads are started once, not for each search";
    }
}

TEST(SearchThreads, ABrainSearchesOnTheThreadsThatStartedOrOnItsOwnThread) {
    struct Case {
        const char* shows;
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
            const int depth = 2 + index % 2;
            ++index;
            expectThePlainSearchs(brain, p, depth, 1 + index % 9, c.shows);
        }
        EXPECT_GT(*starter.asked, *starter.started) << c.shows << ": the refusal was met";
        EXPECT_EQ(*starter.started, c.allowed) << c.shows;
    }
}

TEST(SearchThreads, ProgressIsToldOnTheThinkingThreadFromNoneToEveryLegalCandidate) {
    struct Report {
        std::thread::id thread;
        int done;
        int total;
    };
    const char* const fen = "r3k3/1p6/8/3Q4/8/8/6PP/4K2R";
    for (const int threads : {1, 4}) {
        for (const int allowed : {MAX_THREADS, 0}) {
            const std::string where = std::to_string(threads) + " threads, " +
                                      std::to_string(allowed) + " allowed to start";
            Brain brain(1000, LimitedStarter{allowed});
            brain.resources.threads = threads;
            brain.faction = WHITE;
            brain.board = boardFromFen(fen);
            std::vector<Report> reports;
            brain.onRootProgress = [&reports](int done, int total) {
                reports.push_back({std::this_thread::get_id(), done, total});
            };
            brain.search(3);
            const int legal = static_cast<int>(perft(brain.board, WHITE, 1));
            ASSERT_GE(reports.size(), 2u) << where;
            EXPECT_EQ(reports.front().done, 0) << where;
            EXPECT_EQ(reports.back().done, legal) << where;
            for (std::size_t i = 0; i < reports.size(); ++i) {
                EXPECT_EQ(reports[i].thread, std::this_thread::get_id()) << where;
                EXPECT_EQ(reports[i].total, legal) << where;
                if (i > 0) {
                    EXPECT_GT(reports[i].done, reports[i - 1].done) << where;
                }
            }
        }
    }
}
