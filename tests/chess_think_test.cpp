// The think in time and the expected line under the rules of chess: every depth the think
// finishes is the chess search to that depth alone, move, score and nodes, on one thread or
// several, with the cache or without; a depth stopped half-way leaves the cache exact; the
// line starts with the move played, each move legal in turn, and follows the tie rules.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/game_rules.h"
#include "players/engine.h"
#include "players/expected_line.h"
#include "players/plain_search.h"
#include "rules/chess/fen.h"
#include "rules/chess/generation.h"
#include "rules/chess/legality.h"
#include "tests/deepening_cases.h"
#include "tests/test_helpers.h"

namespace {

// Middlegames with castling rights and en passant, and one with promotions near.
const char* const POSITIONS[] = {
    "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "8/1P4k1/8/8/8/8/6p1/3K4 b - - 0 1",
};

struct Resources {
    const char* shows;
    SearchResources resources;
};

const Resources RESOURCES[] = {
    {"one thread, no cache", {1, 0, CACHE_FROM_DEPTH}},
    {"four threads with a cache used from depth 2", {4, 16 << 20, 2}},
};

SearchResult<ChessRules> searchAlone(const chess::Position& position, std::int32_t depth) {
    Engine<ChessRules> fresh;
    return fresh.think(position,
                       SearchLimits{depth, standard_build::SEARCH_BREADTH, 0, SearchResources{}});
}

std::string named(const chess::ChessMove& move) {
    return chess::coordinateName(move);
}

}  // namespace

TEST(ChessIterativeThink, EachFinishedDepthIsTheChessSearchToThatDepthAlone) {
    for (const Resources& r : RESOURCES) {
        for (const char* fen : POSITIONS) {
            Engine<ChessRules>
                search;  // one for all the cases, as the game keeps it with its cache
            const chess::Position position = chessPositionFrom(fen);
            for (const DeepeningCase& c : DEEPENING_CASES) {
                const std::string where = std::string(c.shows) + ", " + r.shows + ", " + fen;
                std::vector<std::int32_t> started;
                const SearchResult<ChessRules> reached = search.think(
                    position,
                    SearchLimits{c.maxDepth, standard_build::SEARCH_BREADTH, c.seconds,
                                 r.resources},
                    {nullptr, [&started](std::int32_t depth) { started.push_back(depth); },
                     nullptr});
                if (!depthsBegunInTurn(c, started, reached.depth, where)) {
                    continue;
                }
                const SearchResult<ChessRules> alone = searchAlone(position, reached.depth);
                EXPECT_EQ(named(reached.bestMove), named(alone.bestMove)) << where;
                EXPECT_EQ(reached.score, alone.score) << where;
                EXPECT_EQ(reached.nodeCount, alone.nodeCount) << where;
                EXPECT_FALSE(search.stopped) << where;
            }
        }
    }
}

TEST(ChessIterativeThink, ASearchStoppedHalfWayLeavesTheCacheExact) {
    // The flag is set from another thread a moment into a search far too long to finish by
    // then (the middlegames at depth 8); the same search then goes again without it, its
    // cache as the stopped one left it.
    for (const Resources& r : RESOURCES) {
        for (const char* fen : {POSITIONS[0], POSITIONS[1], POSITIONS[2]}) {
            const std::string where = std::string(r.shows) + ", " + fen;
            const chess::Position position = chessPositionFrom(fen);
            Engine<ChessRules> search;
            std::atomic<bool> stop{false};
            search.stop = &stop;
            std::thread alarm([&stop] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                stop = true;
            });
            search.think(position, SearchLimits{8, standard_build::SEARCH_BREADTH, 0, r.resources});
            alarm.join();
            EXPECT_TRUE(search.stopped) << where;
            stop = false;
            for (const std::int32_t depth : {4, 3}) {
                const SearchResult<ChessRules> found = search.think(
                    position, SearchLimits{depth, standard_build::SEARCH_BREADTH, 0, r.resources});
                const SearchResult<ChessRules> alone = searchAlone(position, depth);
                EXPECT_FALSE(search.stopped) << where;
                EXPECT_EQ(named(found.bestMove), named(alone.bestMove)) << where;
                EXPECT_EQ(found.score, alone.score) << where;
                EXPECT_EQ(found.nodeCount, alone.nodeCount) << where;
            }
        }
    }
}

TEST(ChessExpectedLine, StartsWithTheMovePlayedAndFollowsTheTieRulesWhateverTheThreadsAndCache) {
    // The tie rules are checked against the plain search: where the computer moves, its
    // choice to the depth left; where the opponent does, the last of the lowest of its
    // examined legal candidates, each scored by the plain search of the computer's reply.
    constexpr std::int32_t depth = 3;
    const std::int32_t breadth = standard_build::SEARCH_BREADTH;
    for (const Resources& r : RESOURCES) {
        for (const char* fen : POSITIONS) {
            const std::string where = std::string(r.shows) + ", " + fen;
            const chess::Position start = chessPositionFrom(fen);
            Engine<ChessRules> search;
            const SearchResult<ChessRules> found =
                search.think(start, SearchLimits{depth, breadth, 0, r.resources});
            const std::vector<chess::ChessMove> line = search.expectedLine(
                start, SearchLimits{depth, breadth, 0, r.resources}, depth, found.bestMove);
            ASSERT_FALSE(line.empty()) << where;
            EXPECT_EQ(named(line.front()), named(found.bestMove)) << where;
            EXPECT_LE(line.size(), static_cast<std::size_t>(depth)) << where;
            chess::Position position = start;
            for (std::size_t ply = 0; ply < line.size(); ++ply) {
                const std::int32_t left = depth - static_cast<std::int32_t>(ply);
                ASSERT_TRUE(chess::isLegal(position, line[ply])) << where << " ply " << ply;
                if (ply > 0 && position.sideToMove == start.sideToMove) {
                    EXPECT_EQ(named(line[ply]),
                              named(plainSearch<ChessRules>(position, breadth, left).bestMove))
                        << where << " ply " << ply;
                } else if (ply > 0) {
                    std::vector<chess::ChessMove> candidates;
                    chess::generateCandidates(position, candidates);
                    chess::ChessMove lowestMove;
                    std::int32_t lowest = SCORE_HIGH;
                    const std::size_t allowance = static_cast<std::size_t>(left * left * breadth);
                    for (std::size_t i = 0; i < candidates.size() && i < allowance; ++i) {
                        if (!chess::isLegal(position, candidates[i])) {
                            continue;
                        }
                        const std::int32_t score =
                            plainSearch<ChessRules>(chess::afterMove(position, candidates[i]),
                                                    breadth, left - 1)
                                .score;
                        if (score <= lowest) {
                            lowest = score;
                            lowestMove = candidates[i];
                        }
                    }
                    EXPECT_EQ(named(line[ply]), named(lowestMove)) << where << " ply " << ply;
                }
                position = chess::afterMove(position, line[ply]);
            }
            if (line.size() < static_cast<std::size_t>(depth)) {
                EXPECT_TRUE(chess::legalMoves(position).empty()) << where;
            }
        }
    }
}

TEST(ChessExpectedLine, StopsAtMate) {
    // Mates in one for the side to move: the line is the mate alone, though the depth goes on.
    const char* const fens[] = {
        "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1",
        "r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1",
    };
    const std::int32_t breadth = standard_build::SEARCH_BREADTH;
    for (const char* fen : fens) {
        const chess::Position start = chessPositionFrom(fen);
        Engine<ChessRules> search;
        const SearchResult<ChessRules> found =
            search.think(start, SearchLimits{4, breadth, 0, SearchResources{}});
        const std::vector<chess::ChessMove> line = search.expectedLine(
            start, SearchLimits{4, breadth, 0, SearchResources{}}, 4, found.bestMove);
        ASSERT_EQ(line.size(), 1u) << fen;
        EXPECT_EQ(named(line.front()), named(found.bestMove)) << fen;
        const chess::Position after = chess::afterMove(start, line.front());
        EXPECT_TRUE(chess::isInCheck(after.board, after.sideToMove)) << fen;
        EXPECT_TRUE(chess::legalMoves(after).empty()) << fen;
    }
}

TEST(ChessExpectedLine, ReadsAsTheSquaresOfEachMoveWithThePromotionsPiece) {
    const std::vector<chess::ChessMove> line = {
        {Move{5, 7, 5, 5}, EMPTY}, {Move{2, 7, 2, 8}, QUEEN}, {Move{7, 2, 8, 1}, KNIGHT}};
    EXPECT_EQ(expectedLineText<ChessRules>(line), "Expected: E7 to E5, B7 to B8=Q, G2 to H1=N");
    EXPECT_EQ(expectedLineText<ChessRules>({}), "Expected:");
}

TEST(ChessSan, MarksChecksAndMates) {
    struct Case {
        const char* fen;
        chess::ChessMove move;
        const char* san;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         {Move{5, 2, 5, 4}, EMPTY},
         "e4"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {Move{5, 1, 7, 1}, EMPTY}, "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {Move{5, 8, 3, 8}, EMPTY}, "O-O-O"},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {Move{1, 1, 1, 8}, EMPTY}, "Ra8#"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", {Move{1, 1, 1, 8}, EMPTY}, "Ra8+"},
        {"8/1P6/8/8/8/8/8/k3K3 w - - 0 1", {Move{2, 7, 2, 8}, QUEEN}, "b8=Q"},
        {"8/1P6/8/8/8/8/8/1k2K3 w - - 0 1", {Move{2, 7, 2, 8}, ROOK}, "b8=R+"},
        {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
         {Move{5, 5, 6, 6}, EMPTY},
         "exf6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameRules<ChessRules>::markedSan(chessPositionFrom(c.fen), c.move), c.san)
            << c.fen;
    }
}
