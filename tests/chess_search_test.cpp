// The search under the rules of chess: the fast search held to the plain one, move for move
// and node for node, on varied positions, on however many threads it could start and with the
// cache or without; mate and stalemate scored, at the root and below it, only where a side has
// no legal move at all.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "players/engine.h"
#include "players/plain_search.h"
#include "players/search_settings.h"
#include "rules/chess/fen.h"
#include "rules/chess/legality.h"
#include "tests/chess_last_ply_positions.h"
#include "tests/limited_starter.h"
#include "tests/test_helpers.h"

namespace {

std::string resultText(const SearchResult<ChessRules>& result) {
    return chess::coordinateName(result.bestMove) + " " + std::to_string(result.score) + " " +
           std::to_string(result.nodeCount);
}

// Positions of random games from the usual perft positions: castling rights, en passant
// squares, promotions, checks and the ends of games among them.
std::vector<chess::Position> variedPositions() {
    const char* const starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "r3k2r/1P4P1/8/2pP4/5pP1/8/1p4p1/R3K2R w KQkq c6 0 1",
    };
    std::mt19937 random(424242);
    std::vector<chess::Position> positions;
    for (const char* start : starts) {
        chess::Position position = chessPositionFrom(start);
        positions.push_back(position);
        for (int ply = 0; ply < 12; ++ply) {
            const std::vector<chess::ChessMove> legal = chess::legalMoves(position);
            if (legal.empty()) {
                break;
            }
            position = chess::afterMove(position, legal[random() % legal.size()]);
            if (ply % 4 == 3) {
                positions.push_back(position);
            }
        }
    }
    return positions;
}

}  // namespace

TEST(ChessSearch, FastEqualsPlainOnVariedPositions) {
    // From depth 4 the threads share out the replies below each root candidate (a shallower
    // search stays on the thinking thread); with a cache, the second search of a position
    // finds the root's min nodes stored by the first.
    struct Config {
        std::int32_t depth;
        std::int32_t breadth;
    };
    const Config configs[] = {{1, 25}, {2, 3}, {3, 2}, {3, 30}, {4, 1}, {4, 3}};
    const int threadCounts[] = {1, 2, 5};
    const std::int64_t cacheSizes[] = {0, 1 << 20};
    Engine<ChessRules> fast;
    for (const chess::Position& position : variedPositions()) {
        for (const Config& config : configs) {
            const std::string plain =
                resultText(plainSearch<ChessRules>(position, config.breadth, config.depth));
            for (const int threads : threadCounts) {
                for (const std::int64_t cacheBytes : cacheSizes) {
                    SearchResources resources;
                    resources.threads = threads;
                    resources.cacheBytes = cacheBytes;
                    resources.cacheFromDepth = 2;
                    for (const char* const round : {"first", "again"}) {
                        EXPECT_EQ(resultText(fast.think(
                                      position,
                                      SearchLimits{config.depth, config.breadth, 0, resources})),
                                  plain)
                            << chess::fenOf(position) << " depth " << config.depth << " breadth "
                            << config.breadth << " threads " << threads << " cache " << cacheBytes
                            << ", " << round;
                    }
                }
            }
        }
    }
}

TEST(ChessSearch, SearchesOnTheThreadsThatStartedOrOnItsOwnThread) {
    struct Case {
        const char* shows;
        int allowed;
    };
    const Case cases[] = {
        {"no thread can be started: the thinking thread searches", 0},
        {"one thread started: it takes every piece of work", 1},
        {"three of five started: they share the work", 3},
        {"all five started, once for every search", MAX_THREADS},
    };
    const std::vector<chess::Position> positions = variedPositions();
    for (const Case& c : cases) {
        const LimitedStarter starter{c.allowed};
        Engine<ChessRules> fast(starter);
        SearchResources resources;
        resources.threads = 5;
        resources.cacheBytes = 1 << 20;
        resources.cacheFromDepth = 2;
        int index = 0;
        for (const chess::Position& position : positions) {
            const std::int32_t depth = 3 + index % 2;
            const std::int32_t breadth = 1 + index % 5;
            ++index;
            EXPECT_EQ(resultText(fast.think(position, SearchLimits{depth, breadth, 0, resources})),
                      resultText(plainSearch<ChessRules>(position, breadth, depth)))
                << c.shows << ", " << chess::fenOf(position) << " depth " << depth << " breadth "
                << breadth;
        }
        if (c.allowed < resources.threads) {
            EXPECT_GT(*starter.asked, *starter.started) << c.shows << ": the refusal was met";
            EXPECT_EQ(*starter.started, c.allowed) << c.shows;
        } else {
            EXPECT_EQ(*starter.started, resources.threads) << c.shows;
        }
    }
}

// Breadths from 1 to 20, so that the last ply's allowance runs out at each of the first twenty
// candidates of these positions: among a promotion's four, at a pawn's en passant capture, at
// the king's castling, at pinned pieces and in check.
TEST(ChessSearch, FastEqualsPlainWhereTheLastPlyIsAwkward) {
    Engine<ChessRules> fast;
    for (const LastPlyPosition& entry : LAST_PLY_POSITIONS) {
        const chess::Position position = chessPositionFrom(entry.fen);
        for (std::int32_t depth = 1; depth <= 3; ++depth) {
            for (std::int32_t breadth = 1; breadth <= 20; ++breadth) {
                EXPECT_EQ(resultText(fast.think(
                              position, SearchLimits{depth, breadth, 0, SearchResources{}})),
                          resultText(plainSearch<ChessRules>(position, breadth, depth)))
                    << entry.shows << ", depth " << depth << " breadth " << breadth;
            }
        }
    }
}

// Breadths from 1 to 40 at two and three plies, so that the last ply's allowance runs out at
// every piece of the replier, above its king and at it, with castling rights kept and lost:
// where the node above counts the replies from targets patched for each of its moves, the
// allowance may reach a king that may castle after a move that took targets from the pieces
// above it.
TEST(ChessSearch, FastEqualsPlainWhereTheAllowanceMayReachACastlingKing) {
    Engine<ChessRules> fast;
    int withRights = 0;
    for (const chess::Position& position : variedPositions()) {
        withRights += position.castling != 0;
        for (std::int32_t depth = 2; depth <= 3; ++depth) {
            for (std::int32_t breadth = 1; breadth <= 40; ++breadth) {
                EXPECT_EQ(resultText(fast.think(
                              position, SearchLimits{depth, breadth, 0, SearchResources{}})),
                          resultText(plainSearch<ChessRules>(position, breadth, depth)))
                    << chess::fenOf(position) << " depth " << depth << " breadth " << breadth;
            }
        }
    }
    EXPECT_GT(withRights, 10) << "the positions keep castling rights";
}

TEST(ChessSearch, MateAndStalemateAreScored) {
    struct Case {
        const char* shows;
        const char* fen;
        std::int32_t depth;
        const char* expected;  // move and score
    };
    const Case cases[] = {
        {"a mate in one is found and scored high", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 2,
         "a1a8 31900"},
        {"the mated side has no move and scores low", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 2,
         "0000 -31900"},
        {"the stalemated side has no move and scores 0", "7k/8/6Q1/8/8/8/8/K7 b - - 0 1", 2,
         "0000 0"},
        {"stalemating gives up the queen's worth", "7k/8/8/6Q1/8/8/8/K7 w - - 0 1", 2, "a1b2 10"},
    };
    Engine<ChessRules> fast;
    for (const Case& c : cases) {
        const chess::Position position = chessPositionFrom(c.fen);
        const SearchResult<ChessRules> plain = plainSearch<ChessRules>(position, 30, c.depth);
        EXPECT_EQ(chess::coordinateName(plain.bestMove) + " " + std::to_string(plain.score),
                  c.expected)
            << c.shows;
        // Two plies deeper on threads, the mate or stalemate comes at the min node that is
        // shared out below the root (threads take part from four plies).
        for (const int threads : {1, 3}) {
            for (const std::int32_t depth : {c.depth, c.depth + 1, c.depth + 2}) {
                SearchResources resources;
                resources.threads = threads;
                EXPECT_EQ(resultText(fast.think(position, SearchLimits{depth, 30, 0, resources})),
                          resultText(plainSearch<ChessRules>(position, 30, depth)))
                    << c.shows << ", " << threads << " threads, depth " << depth;
            }
        }
    }
}

// Where none of the candidates a node's allowance examines is legal, the node goes on to the
// first legal one after them, at the root and below it, in the plain and the fast search alike:
// a side with a legal move is neither mated nor stalemated.
TEST(ChessSearch, ANodeWithoutALegalExaminedCandidateGoesOnToTheFirstLegalOne) {
    struct Case {
        const char* shows;
        const char* fen;
        const char* firstLegal;  // the first legal candidate, after the allowance of one
    };
    const Case cases[] = {
        {"in check, only the king's step and a far knight's capture are legal",
         "r1bq3r/pppp1pp1/2k2nNp/1B2Q3/3n4/8/PPPP1PPP/R1B1K2R b K - 6 12", "c6b6"},
        {"not in check, the first piece pinned", "k3r3/4N3/8/8/8/8/8/4K3 w - - 0 1", "e1e2"},
        {"the check that makes the first case, one ply above it",
         "r1bq3r/pppp1pp1/2k2nNp/4Q3/3n4/3B4/PPPP1PPP/R1B1K2R w K - 6 12", nullptr},
    };
    Engine<ChessRules> fast;
    for (const Case& c : cases) {
        const chess::Position position = chessPositionFrom(c.fen);
        if (c.firstLegal != nullptr) {
            EXPECT_EQ(chess::coordinateName(plainSearch<ChessRules>(position, 1, 1).bestMove),
                      c.firstLegal)
                << c.shows;
        }
        for (std::int32_t depth = 1; depth <= 4; ++depth) {
            for (std::int32_t breadth = 1; breadth <= 3; ++breadth) {
                const SearchResult<ChessRules> plain =
                    plainSearch<ChessRules>(position, breadth, depth);
                // No side of these positions can be mated within four plies.
                EXPECT_TRUE(SCORE_LOW < plain.score && plain.score < SCORE_HIGH)
                    << c.shows << ", depth " << depth << " breadth " << breadth << ": "
                    << plain.score;
                for (const int threads : {1, 3}) {
                    SearchResources resources;
                    resources.threads = threads;
                    resources.cacheBytes = 1 << 20;
                    resources.cacheFromDepth = 2;
                    EXPECT_EQ(resultText(
                                  fast.think(position, SearchLimits{depth, breadth, 0, resources})),
                              resultText(plain))
                        << c.shows << ", depth " << depth << " breadth " << breadth << ", "
                        << threads << " threads";
                }
            }
        }
    }
}
