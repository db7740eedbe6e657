// The engine face under both rule sets: every depth a think in time finishes is the search to
// that depth alone, move, score and nodes, on one thread or several, with the cache or without;
// a think stopped half-way leaves the cache as exact as before; the listener hears the root's
// progress and each finished depth; and the expected line is what the plain search's choices
// make of it, level by level.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "players/engine.h"
#include "players/evaluation.h"
#include "players/expected_line.h"
#include "players/plain_search.h"
#include "rules/outcome.h"
#include "rules/sets/chess_rules.h"
#include "rules/sets/orvant_rules.h"
#include "tests/deepening_cases.h"
#include "tests/limited_starter.h"
#include "tests/test_helpers.h"
#include "tests/varied_positions.h"

namespace {

// What each rule set is tried on: middlegames in which the search needs time, and varied
// positions with the breadth and depths the expected line is checked at.
template <typename Rules>
struct Trials;

template <>
struct Trials<OrvantRules> {
    static std::vector<OrvantPosition> middlegames() {
        std::vector<OrvantPosition> positions;
        for (const char* fen : {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b",
                                "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 b",
                                "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R b"}) {
            positions.push_back(OrvantPosition{boardFromFen(fen), BLACK});
        }
        return positions;
    }
    // Random games' positions with kings missing, pawns on the last rank and sides without
    // pieces among them; only a side of WHITE or BLACK is a side to move.
    static std::vector<OrvantPosition> varied() {
        std::vector<OrvantPosition> positions;
        for (const VariedPosition& p : variedPositions(12)) {
            if (p.side == WHITE || p.side == BLACK) {
                positions.push_back(OrvantPosition{p.board, p.side});
            }
        }
        return positions;
    }
    static constexpr std::int32_t LINE_BREADTH = 3;
    static constexpr std::int32_t LINE_DEPTHS[] = {1, 2, 3, 4};
};

template <>
struct Trials<ChessRules> {
    // Castling rights, an en passant square, and promotions near.
    static std::vector<chess::Position> middlegames() {
        std::vector<chess::Position> positions;
        for (const char* fen : {
                 "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 1",
                 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                 "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
             }) {
            positions.push_back(chessPositionFrom(fen));
        }
        return positions;
    }
    // The middlegames, a race of promotions, mates in one for either side, where the line
    // ends at the mate, and a check where none of the first 25 candidates is legal.
    static std::vector<chess::Position> varied() {
        std::vector<chess::Position> positions = middlegames();
        for (const char* fen :
             {"8/1P4k1/8/8/8/8/6p1/3K4 b - - 0 1", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
              "r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1",
              "r1bq3r/pppp1pp1/2k2nNp/1B2Q3/3n4/8/PPPP1PPP/R1B1K2R b K - 6 12"}) {
            positions.push_back(chessPositionFrom(fen));
        }
        return positions;
    }
    static constexpr std::int32_t LINE_BREADTH = standard_build::SEARCH_BREADTH;
    static constexpr std::int32_t LINE_DEPTHS[] = {1, 3};
};

struct Machine {
    const char* shows;
    SearchResources resources;
};

const Machine MACHINES[] = {
    {"one thread, no cache", {1, 0, CACHE_FROM_DEPTH}},
    {"four threads with a cache used from depth 2", {4, 16 << 20, 2}},
};

template <typename Rules>
std::string resultText(const SearchResult<Rules>& found) {
    return Rules::coordinateName(found.bestMove) + " " + std::to_string(found.score) + " " +
           std::to_string(found.nodeCount);
}

template <typename Rules>
std::string lineText(const std::vector<typename Rules::Move>& line) {
    std::string text;
    for (const typename Rules::Move& move : line) {
        text += Rules::coordinateName(move) + " ";
    }
    return text;
}

template <typename Rules>
SearchLimits limitsOf(std::int32_t depth, std::int32_t breadth, const SearchResources& resources,
                      double seconds = 0) {
    return SearchLimits{depth, breadth, seconds, resources};
}

// The search of `position` to `depth` alone, on an engine of its own with one thread and no
// cache.
template <typename Rules>
SearchResult<Rules> alone(const typename Rules::Position& position, std::int32_t breadth,
                          std::int32_t depth) {
    Engine<Rules> fresh;
    return fresh.think(position, SearchLimits{depth, breadth, 0, SearchResources{}});
}

// The plain search of `position` to `depth` for its side to move, on no engine at all.
template <typename Rules>
SearchResult<Rules> plainOf(const typename Rules::Position& position, std::int32_t breadth,
                            std::int32_t depth) {
    std::ostringstream quiet;
    return plainSearch<Rules>(position, breadth, depth, quiet);
}

// The candidates a node of `allowance` examines: the first `allowance`, and where none of them is
// legal and the rules seek a legal move, on to the first legal one.
template <typename Rules>
std::vector<typename Rules::Move> examinedCandidates(const typename Rules::Position& position,
                                                     std::int32_t allowance) {
    std::vector<typename Rules::Move> candidates = Rules::candidates(position);
    bool anyLegal = false;
    std::size_t taken = 0;
    while (taken < candidates.size() && (taken < static_cast<std::size_t>(allowance) ||
                                         (Rules::SEEKS_A_LEGAL_MOVE && !anyLegal))) {
        anyLegal = anyLegal || Rules::isLegal(position, candidates[taken]);
        ++taken;
    }
    candidates.resize(taken);
    return candidates;
}

// Whether any of the candidates a node of `allowance` examines is legal.
template <typename Rules>
bool anyExaminedIsLegal(const typename Rules::Position& position, std::int32_t allowance) {
    for (const typename Rules::Move& candidate : examinedCandidates<Rules>(position, allowance)) {
        if (Rules::isLegal(position, candidate)) {
            return true;
        }
    }
    return false;
}

struct RuleSetName {
    template <typename Rules>
    static std::string GetName(int) {
        return Rules::RULE_SET == RuleSet::CHESS ? "Chess" : "Orvant";
    }
};

template <typename Rules>
class EngineUnderRules : public ::testing::Test {};

using BothRuleSets = ::testing::Types<OrvantRules, ChessRules>;
TYPED_TEST_SUITE(EngineUnderRules, BothRuleSets, RuleSetName);

}  // namespace

TYPED_TEST(EngineUnderRules, EachFinishedDepthOfAThinkInTimeIsTheSearchToThatDepthAlone) {
    using Rules = TypeParam;
    const std::int32_t breadth = standard_build::SEARCH_BREADTH;
    for (const Machine& machine : MACHINES) {
        for (const typename Rules::Position& position : Trials<Rules>::middlegames()) {
            Engine<Rules> engine;  // one for all the cases, as a game keeps one with its cache
            for (const DeepeningCase& c : DEEPENING_CASES) {
                const std::string where = std::string(c.shows) + ", " + machine.shows;
                std::vector<std::int32_t> started;
                std::vector<std::int32_t> finished;
                const SearchListener<Rules> listener{
                    nullptr, [&started](std::int32_t depth) { started.push_back(depth); },
                    [&finished](const SearchResult<Rules>& found) {
                        finished.push_back(found.depth);
                    }};
                const SearchResult<Rules> reached = engine.think(
                    position, limitsOf<Rules>(c.maxDepth, breadth, machine.resources, c.seconds),
                    listener);
                EXPECT_FALSE(engine.stopped) << where;
                if (!depthsBegunInTurn(c, started, reached.depth, where)) {
                    continue;
                }
                EXPECT_EQ(finished.size(), static_cast<std::size_t>(reached.depth)) << where;
                EXPECT_EQ(resultText(reached),
                          resultText(alone<Rules>(position, breadth, reached.depth)))
                    << where;
            }
        }
    }
}

// A clock that stands still for its first STILL readings, so that every depth seems free and
// the next one is always begun, and is then ten seconds on.
struct StillClock {
    static constexpr std::int64_t STILL = 50;
    static inline std::int64_t readings = 0;
    static SearchDeadline::Clock::time_point now() {
        return SearchDeadline::Clock::time_point(std::chrono::seconds(readings++ < STILL ? 0 : 10));
    }
};

TYPED_TEST(EngineUnderRules, WithoutItsAlarmThreadAThinkInTimeReadsTheClockItself) {
    // No thread can be started, so nothing sets the stop flag at the time: the search reads the
    // clock itself and stops at its first reading past the time, in the middle of a depth that
    // would run for seconds.
    using Rules = TypeParam;
    const std::int32_t breadth = standard_build::SEARCH_BREADTH;
    for (const Machine& machine : MACHINES) {
        for (const typename Rules::Position& position : Trials<Rules>::middlegames()) {
            const LimitedStarter refusing{0};
            Engine<Rules> engine(refusing);
            engine.clock = StillClock::now;
            StillClock::readings = 0;
            std::vector<std::int32_t> started;
            const SearchListener<Rules> listener{
                nullptr, [&started](std::int32_t depth) { started.push_back(depth); }, nullptr};
            const SearchResult<Rules> reached =
                engine.think(position, limitsOf<Rules>(6, breadth, machine.resources, 1), listener);
            EXPECT_GT(*refusing.asked, 0) << machine.shows << ": the alarm thread was asked for";
            EXPECT_FALSE(engine.stopped) << machine.shows;
            ASSERT_FALSE(started.empty()) << machine.shows;
            EXPECT_EQ(started.back(), reached.depth + 1)
                << machine.shows << ": the last depth begun is stopped part-way";
            EXPECT_EQ(StillClock::readings, StillClock::STILL + 1)
                << machine.shows << ": the clock is not read after the time is found up";
            EXPECT_EQ(resultText(reached),
                      resultText(alone<Rules>(position, breadth, reached.depth)))
                << machine.shows;
        }
    }
}

TYPED_TEST(EngineUnderRules, AThinkInTimeRunsNoMoreThreadsThanProcessors) {
    // Threads beyond the processors would keep the stop at the time waiting for each of them to
    // run again; a think to a depth has no time to keep and takes all it is given. The thinks
    // in time have time enough to finish depth 4, where the helpers take part, and the alarm
    // thread is started besides.
    using Rules = TypeParam;
    struct Case {
        const char* shows;
        double seconds;
        int threads;
        int processors;
        int started;  // threads started: the helpers and any alarm
    };
    const Case cases[] = {
        {"in time, more threads than processors: one a processor", 600, 8, 2, 2 + 1},
        {"in time, fewer threads than processors: all of them", 600, 3, 16, 3 + 1},
        {"to a depth: all of them", 0, 8, 2, 8},
    };
    const typename Rules::Position position = Trials<Rules>::middlegames().front();
    for (const Case& c : cases) {
        const LimitedStarter counting{MAX_THREADS};
        Engine<Rules> engine(counting);
        engine.processors = c.processors;
        SearchResources resources;
        resources.threads = c.threads;
        const SearchResult<Rules> found = engine.think(
            position, limitsOf<Rules>(4, standard_build::SEARCH_BREADTH, resources, c.seconds));
        EXPECT_EQ(found.depth, 4) << c.shows;
        EXPECT_EQ(*counting.started, c.started) << c.shows;
    }
}

TYPED_TEST(EngineUnderRules, AThinkStoppedHalfWayLeavesTheCacheExact) {
    // The flag is set once the root's first candidates are done, so that the stop comes in the
    // middle of the tree; the same engine then searches again without it. On one thread the
    // thinking thread searches and so stops for certain; on several, helpers that are quick
    // enough may finish the tree before it reports, which leaves nothing to check there.
    using Rules = TypeParam;
    const std::int32_t breadth = standard_build::SEARCH_BREADTH;
    for (const Machine& machine : MACHINES) {
        for (const typename Rules::Position& position : Trials<Rules>::middlegames()) {
            const std::string where = machine.shows;
            Engine<Rules> engine;
            std::atomic<bool> stop{false};
            engine.stop = &stop;
            const SearchListener<Rules> stopper{[&stop](int done, int) {
                                                    if (done >= 2) {
                                                        stop = true;
                                                    }
                                                },
                                                nullptr, nullptr};
            engine.think(position, limitsOf<Rules>(5, breadth, machine.resources), stopper);
            if (machine.resources.threads == 1) {
                EXPECT_TRUE(engine.stopped) << where;
            }
            stop = false;
            for (const std::int32_t depth : {4, 3}) {
                const SearchResult<Rules> found =
                    engine.think(position, limitsOf<Rules>(depth, breadth, machine.resources));
                EXPECT_FALSE(engine.stopped) << where;
                EXPECT_EQ(resultText(found), resultText(alone<Rules>(position, breadth, depth)))
                    << where << ", depth " << depth;
            }
        }
    }
}

TYPED_TEST(EngineUnderRules, TheListenerHearsEachRootCandidateAndTheDepthOnce) {
    // From four plies the helpers take the root's work, and candidates whose subtree the cache
    // holds are done at once, so the count may rise by more than one; it still starts at 0 and
    // rises to all of the root's legal candidates.
    using Rules = TypeParam;
    for (const Machine& machine : MACHINES) {
        for (const typename Rules::Position& position : Trials<Rules>::middlegames()) {
            Engine<Rules> engine;
            std::vector<int> counts;
            int total = -1;
            std::vector<std::int32_t> started;
            std::vector<SearchResult<Rules>> finished;
            const SearchListener<Rules> listener{
                [&](int done, int all) {
                    counts.push_back(done);
                    total = all;
                },
                [&started](std::int32_t depth) { started.push_back(depth); },
                [&finished](const SearchResult<Rules>& found) { finished.push_back(found); }};
            const SearchResult<Rules> found = engine.think(
                position, limitsOf<Rules>(4, standard_build::SEARCH_BREADTH, machine.resources),
                listener);
            const std::string where = machine.shows;
            EXPECT_GT(total, 0) << where;
            ASSERT_GE(counts.size(), 2u) << where;
            EXPECT_EQ(counts.front(), 0) << where;
            EXPECT_EQ(counts.back(), total) << where;
            for (std::size_t i = 1; i < counts.size(); ++i) {
                EXPECT_LT(counts[i - 1], counts[i]) << where;
            }
            EXPECT_EQ(started, std::vector<std::int32_t>{4}) << where;
            ASSERT_EQ(finished.size(), 1u) << where;
            EXPECT_EQ(resultText(finished.front()), resultText(found)) << where;
        }
    }
}

TYPED_TEST(EngineUnderRules, TheExpectedLineIsWhatThePlainSearchChoosesAtEveryLevel) {
    // Where the side that chose moves, its move is the plain search's choice to the depth left.
    // Where its opponent does, the search keeps only the min node's score: the reply is the
    // last of the examined legal candidates whose plain score is that score. Played to its
    // end, a line of the whole depth reaches a leaf worth the root's score; a shorter one ends
    // where the side to move has no legal move or a king is gone.
    using Rules = TypeParam;
    using Position = typename Rules::Position;
    using Move = typename Rules::Move;
    const std::int32_t breadth = Trials<Rules>::LINE_BREADTH;
    for (const Machine& machine : MACHINES) {
        Engine<Rules> engine;
        for (const Position& start : Trials<Rules>::varied()) {
            for (const std::int32_t depth : Trials<Rules>::LINE_DEPTHS) {
                const std::string where =
                    std::string(machine.shows) + ", depth " + std::to_string(depth);
                const SearchLimits limits = limitsOf<Rules>(depth, breadth, machine.resources);
                const SearchResult<Rules> found = engine.think(start, limits);
                const std::vector<Move> line =
                    engine.expectedLine(start, limits, depth, found.bestMove);
                if (!Rules::isFound(found.bestMove)) {
                    EXPECT_TRUE(line.empty()) << where;
                    continue;
                }
                ASSERT_FALSE(line.empty()) << where;
                EXPECT_LE(line.size(), static_cast<std::size_t>(depth)) << where;
                Position position = start;
                for (std::size_t ply = 0; ply < line.size(); ++ply) {
                    const std::int32_t left = depth - static_cast<std::int32_t>(ply);
                    const std::string at =
                        where + ", ply " + std::to_string(ply) + " " + lineText<Rules>(line);
                    ASSERT_TRUE(Rules::isLegal(position, line[ply])) << at;
                    if (position.sideToMove == start.sideToMove) {
                        EXPECT_EQ(
                            Rules::coordinateName(line[ply]),
                            Rules::coordinateName(plainOf<Rules>(position, breadth, left).bestMove))
                            << at;
                    } else {
                        std::ostringstream quiet;
                        const std::int32_t lowest =
                            plainReplySearch<Rules>(position, start.sideToMove, breadth, left,
                                                    quiet)
                                .score;
                        Move last{};
                        for (const Move& candidate :
                             examinedCandidates<Rules>(position, left * left * breadth)) {
                            if (Rules::isLegal(position, candidate) &&
                                plainOf<Rules>(Rules::afterMove(position, candidate), breadth,
                                               left - 1)
                                        .score == lowest) {
                                last = candidate;
                            }
                        }
                        EXPECT_EQ(Rules::coordinateName(line[ply]), Rules::coordinateName(last))
                            << at;
                    }
                    position = Rules::afterMove(position, line[ply]);
                }
                const std::int32_t left = depth - static_cast<std::int32_t>(line.size());
                std::int32_t winner = NO_FACTION;
                if (left == 0) {
                    EXPECT_EQ(evaluation::score(position.board, start.sideToMove), found.score)
                        << where;
                } else if (findWinner(position.board, winner)) {
                    const bool choosing = position.sideToMove == start.sideToMove;
                    EXPECT_FALSE(anyExaminedIsLegal<Rules>(
                        position, choosing ? left * breadth : left * left * breadth))
                        << where;
                }
            }
        }
    }
}

TEST(ExpectedLineText, ReadsAsTheSquaresOfEachMoveWithAPromotionsPiece) {
    const std::vector<Move> line = {{5, 7, 5, 5}, {7, 1, 6, 3}, {2, 8, 3, 6}};
    EXPECT_EQ(expectedLineText<OrvantRules>(line), "Expected: E7 to E5, G1 to F3, B8 to C6");
    EXPECT_EQ(expectedLineText<OrvantRules>({}), "Expected:");
    const std::vector<chess::ChessMove> chessLine = {
        {Move{5, 7, 5, 5}, EMPTY}, {Move{2, 7, 2, 8}, QUEEN}, {Move{7, 2, 8, 1}, KNIGHT}};
    EXPECT_EQ(expectedLineText<ChessRules>(chessLine),
              "Expected: E7 to E5, B7 to B8=Q, G2 to H1=N");
    EXPECT_EQ(expectedLineText<ChessRules>({}), "Expected:");
}
