// The line the computer expects: each level is the choice of the tie rule among the candidates
// the search examines there, re-searched on the plain search; played out to the end it scores
// the root's score; and threads and the cache change none of it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "players/brain.h"
#include "players/evaluation.h"
#include "players/expected_line.h"
#include "players/plain_search.h"
#include "rules/movegen.h"
#include "rules/names.h"
#include "rules/outcome.h"
#include "rules/validation.h"
#include "tests/test_helpers.h"
#include "tests/varied_positions.h"

namespace {

// The line found on the plain search alone, as the tie rule picks it: at the side's own nodes
// the last of the best, at the opponent's the last of the lowest.
std::vector<Move> plainLine(Board board, int side, std::int32_t breadth, std::int32_t depth) {
    // The searches and tryMove all want a stream to write to; one that nobody reads keeps the
    // test's output clear.
    std::ostringstream quiet;
    std::vector<Move> line;
    int mover = side;
    // left counts the plies still to play, the move chosen now included, so each candidate's child
    // is searched to left - 1.
    for (std::int32_t left = depth; left > 0; --left) {
        const bool own = mover == side;
        // The opponent's nodes get the wider allowance. With breadth 3 and depth 4 the levels
        // examine at most 12, 27, 6 and 3 candidates: 4 * 3, 3 * 3 * 3, 2 * 3 and 1 * 1 * 3.
        const std::int32_t allowance = own ? left * breadth : left * left * breadth;
        MoveSet candidates;
        generateFactionMoves(board, mover, candidates);
        bool found = false;
        std::int32_t best = 0;
        Move chosen;
        std::int32_t taken = 0;
        for (const Move& move : candidates.moves) {
            // The place is counted before legality is tested, so an illegal candidate uses up one
            // of the allowance too.
            if (taken++ >= allowance) {
                break;
            }
            // Each candidate is tried on a copy, since the next one must start from the same
            // unmoved board.
            Board child = board;
            if (!tryMove(move.fromX, move.fromY, child, move.toX, move.toY, mover, quiet)) {
                continue;
            }
            // After the side's own move the opponent replies, after the opponent's the side
            // chooses again, so the two searches alternate. Both score for `side`, which is why
            // the opponent's nodes look for the lowest.
            const std::int32_t score =
                own ? plainReplySearch<OrvantRules>(OrvantPosition{child, opponentOf(side)}, side,
                                                    breadth, left - 1, quiet)
                          .score
                    : plainSearch<OrvantRules>(OrvantPosition{child, side}, breadth, left - 1,
                                               quiet)
                          .score;
            // Equal scores replace the earlier choice. Scores 5, 7, 7 at an own node give the
            // third candidate, and 5, 3, 3 at the opponent's also the third. `found` lets the
            // first legal candidate in whatever its score, so the 0 that best starts with is never
            // compared.
            if (!found || (own ? score >= best : score <= best)) {
                found = true;
                best = score;
                chosen = move;
            }
        }
        if (!found) {
            break;
        }
        tryMove(chosen.fromX, chosen.fromY, board, chosen.toX, chosen.toY, mover, quiet);
        line.push_back(chosen);
        std::int32_t winner = NO_FACTION;
        // The move is already in the line here, so one that decides the game is its last.
        if (!findWinner(board, winner)) {
            break;
        }
        mover = opponentOf(mover);
    }
    return line;
}

std::string lineText(const std::vector<Move>& line) {
    std::string text;
    for (const Move& move : line) {
        text += moveName(move) + " ";
    }
    return text;
}

struct Resources {
    const char* shows;
    int threads;
    std::int64_t cacheBytes;
    std::int32_t cacheFromDepth;
};

}  // namespace

// Compares the brain's line with plainLine for every position, depth and machine, then checks the
// line by itself: it starts with the best move, is legal throughout and is no longer than the
// depth.
TEST(ExpectedLine, IsThePlainSearchsTieRuleAtEveryLevelWhateverTheThreadsAndCache) {
    const Resources resources[] = {
        {"one thread, no cache", 1, 0, CACHE_FROM_DEPTH},
        {"three threads, a cache from depth 2", 3, 8 << 20, 2},
    };
    const std::int32_t breadth = 3;
    for (const Resources& r : resources) {
        Brain brain(breadth);
        // Filled by position: threads, cache bytes, then the depth the cache is used from.
        brain.resources = {r.threads, r.cacheBytes, r.cacheFromDepth};
        std::ostringstream console;
        brain.console = &console;
        for (const VariedPosition& p : variedPositions(12)) {
            if (p.side != WHITE && p.side != BLACK) {
                continue;
            }
            for (std::int32_t depth = 1; depth <= 4; ++depth) {
                const std::string where =
                    std::string(r.shows) + ", depth " + std::to_string(depth) + ", " + p.origin;
                brain.faction = p.side;
                brain.board = p.board;
                const std::int32_t score = brain.search(depth);
                const std::int64_t nodes = brain.nodeCount;
                // Only the depth is passed, so the line must be asked for right after the search,
                // while the brain still holds that board, side and best move.
                const std::vector<Move> line = brain.expectedLine(depth);
                EXPECT_EQ(brain.nodeCount, nodes) << where << ": the count is the search's";
                EXPECT_EQ(lineText(line), lineText(plainLine(p.board, p.side, breadth, depth)))
                    << where;
                if (!isMoveFound(brain.bestMove)) {
                    EXPECT_TRUE(line.empty()) << where;
                    continue;
                }
                ASSERT_FALSE(line.empty()) << where;
                EXPECT_EQ(moveName(line.front()), moveName(brain.bestMove)) << where;
                EXPECT_LE(line.size(), static_cast<std::size_t>(depth)) << where;
                // Each move legal in turn; a whole line ends on a leaf worth the root's score.
                Board board = p.board;
                int mover = p.side;
                for (const Move& move : line) {
                    ASSERT_TRUE(
                        tryMove(move.fromX, move.fromY, board, move.toX, move.toY, mover, console))
                        << where << ": " << moveName(move);
                    mover = opponentOf(mover);
                }
                // A shorter line stopped early, with no full-depth leaf to compare with the root's
                // score.
                if (line.size() == static_cast<std::size_t>(depth)) {
                    EXPECT_EQ(evaluation::score(board, p.side), score) << where;
                }
            }
        }
    }
}

// Squares are stored as file and rank counted from 1, so {5, 7, 5, 5} reads E7 to E5. An empty
// line leaves the label alone, with no space after it.
TEST(ExpectedLine, ReadsAsTheSquaresOfEachMove) {
    const std::vector<Move> line = {{5, 7, 5, 5}, {7, 1, 6, 3}, {2, 8, 3, 6}};
    EXPECT_EQ(expectedLineText<OrvantRules>(line), "Expected: E7 to E5, G1 to F3, B8 to C6");
    EXPECT_EQ(expectedLineText<OrvantRules>({}), "Expected:");
}
