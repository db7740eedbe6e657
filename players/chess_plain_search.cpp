/*
 * Scores a chess position by plain recursive minimax, with no cache, pruning or threads. Each node
 * generates its candidates, tries them in order within an allowance and recurses with the sides
 * swapped, while `found` gathers the node count across the tree and the root's move.
 */
#include "players/chess_plain_search.h"

#include <vector>

#include "players/evaluation.h"
#include "rules/chess/generation.h"
#include "rules/chess/legality.h"

namespace {

struct ChessPlainSearch {
    int side;
    std::int32_t breadth;
    ChessSearchResult found;

    // `maximising`: the searching side moves; otherwise its opponent does.
    std::int32_t node(const chess::Position& position, std::int32_t depth, bool maximising,
                      bool root) {
        // A leaf gets its evaluation without a test for mate or stalemate.
        if (depth <= 0) {
            return evaluation::score(position.board, side);
        }
        std::vector<chess::ChessMove> candidates;
        chess::generateCandidates(position, candidates);
        // With breadth 10 at depth 3 this is 30 candidates for the searching side and 90 for its
        // opponent.
        const std::int32_t allowance = maximising ? depth * breadth : depth * depth * breadth;
        std::int32_t best = maximising ? SCORE_LOW : SCORE_HIGH;
        bool anyLegal = false;
        chess::ChessMove chosen;  // stays all zero when no candidate is legal
        std::int32_t taken = 0;
        for (const chess::ChessMove& candidate : candidates) {
            if (taken >= allowance) {
                break;
            }
            ++taken;  // refused candidates use up the allowance too
            if (!chess::isLegal(position, candidate)) {
                continue;
            }
            anyLegal = true;
            const std::int32_t score =
                node(chess::afterMove(position, candidate), depth - 1, !maximising, false);
            ++found.nodeCount;
            if (maximising ? score >= best : score <= best) {  // ties go to the later candidate
                best = score;
                chosen = candidate;
            }
        }
        if (root) {
            found.bestMove = chosen;
        }
        // In check with no legal candidate examined, `best` keeps its starting value, the worst
        // for the side to move: SCORE_LOW for the searching side, SCORE_HIGH for its opponent.
        if (!anyLegal && !chess::isInCheck(position.board, position.sideToMove)) {
            return 0;  // stalemate, or no examined candidate that is legal
        }
        return best;
    }
};

}  // namespace

ChessSearchResult chessPlainSearch(const chess::Position& position, std::int32_t breadth,
                                   std::int32_t depth) {
    ChessPlainSearch search{position.sideToMove, breadth, {}};
    search.found.score = search.node(position, depth, true, true);
    return search.found;
}
