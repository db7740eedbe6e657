/*
 * Searches by plain minimax on one working board that both node kinds share. maxNode plays the
 * side's candidates and minNode the opponent's, each calling the other with one ply less until
 * depth 0 is scored by material. A node copies the board on entry and copies it back after each
 * accepted move, so a caller gets the board back as it passed it.
 */
#include "players/plain_search.h"

#include "players/evaluation.h"
#include "rules/movegen.h"
#include "rules/validation.h"

namespace {

// One plain search: the working board it plays on and restores, and what it has found.
struct PlainSearch {
    Board board;
    int side;
    std::int32_t breadth;
    std::ostream& console;
    PlainSearchResult found;

    std::int32_t maxNode(std::int32_t depth);
    std::int32_t minNode(std::int32_t depth);
};

std::int32_t PlainSearch::maxNode(std::int32_t depth) {
    if (depth <= 0) {
        return evaluation::score(board, side);
    }
    Move chosen;  // stays all zero when no candidate is legal
    const Board saved(board);
    // A candidate scoring SCORE_LOW itself, because every reply leaves the side without a legal
    // move, still passes the >= below and is chosen.
    std::int32_t best = SCORE_LOW;
    MoveSet candidates;
    generateFactionMoves(board, side, candidates);
    // With breadth 10 and depth 3, the root examines at most 30 candidates, each min node below it
    // 2 * 2 * 10 = 40, and each max node below those 10.
    const std::int32_t allowance = depth * breadth;
    std::int32_t taken = 0;
    for (const Move& move : candidates.moves) {
        if (taken >= allowance) {
            break;
        }
        ++taken;  // refused candidates use up the allowance too
        if (!tryMove(move.fromX, move.fromY, board, move.toX, move.toY, side, console)) {
            continue;
        }
        const std::int32_t score = minNode(depth - 1);
        ++found.nodeCount;
        board = saved;
        if (score >= best) {  // ties go to the later candidate
            best = score;
            chosen = move;
        }
    }
    found.bestMove = chosen;  // the root finishes last, so its choice is the one that stays
    return best;
}

std::int32_t PlainSearch::minNode(std::int32_t depth) {
    if (depth <= 0) {
        return evaluation::score(board, side);
    }
    const Board saved(board);
    // Stays SCORE_HIGH when the opponent has no legal candidate, so the max node above prefers
    // that line to any material gain.
    std::int32_t best = SCORE_HIGH;
    const std::int32_t opponent = opponentOf(side);
    MoveSet candidates;
    generateFactionMoves(board, opponent, candidates);
    const std::int32_t allowance = depth * depth * breadth;
    std::int32_t taken = 0;
    for (const Move& move : candidates.moves) {
        if (taken >= allowance) {
            break;
        }
        ++taken;
        if (!tryMove(move.fromX, move.fromY, board, move.toX, move.toY, opponent, console)) {
            continue;
        }
        const std::int32_t score = maxNode(depth - 1);
        ++found.nodeCount;
        board = saved;
        if (score <= best) {
            best = score;
        }
    }
    return best;
}

}  // namespace

PlainSearchResult plainSearch(const Board& board, int side, std::int32_t breadth,
                              std::int32_t depth, std::ostream& console) {
    PlainSearch search{board, side, breadth, console, {}};
    search.found.score = search.maxNode(depth);
    return search.found;
}

PlainSearchResult plainReplySearch(const Board& board, int side, std::int32_t breadth,
                                   std::int32_t depth, std::ostream& console) {
    PlainSearch search{board, side, breadth, console, {}};
    search.found.score = search.minNode(depth);
    // The max nodes below have each written their own choice into `found`, so the last of them is
    // cleared here.
    search.found.bestMove = Move{};
    return search.found;
}
