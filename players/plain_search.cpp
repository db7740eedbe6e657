/*
 * Runs a fixed-depth minimax by plain recursion, written once as a template over the rule set.
 * Both entry points build a fresh PlainSearch, start node at the top and hand back its found,
 * whose node counter the whole recursion shares. Scores stay from the view of the one side
 * throughout, so a level switches between highest and lowest instead of negating.
 */
#include "players/plain_search.h"

#include "players/evaluation.h"

namespace {

// One plain search: what it searches for and what it has found.
template <typename Rules>
struct PlainSearch {
    using Position = typename Rules::Position;
    using Move = typename Rules::Move;

    int side;
    std::int32_t breadth;
    std::ostream& console;
    SearchResult<Rules> found;

    // `maximising`: `side` moves here; otherwise its opponent does.
    std::int32_t node(const Position& position, std::int32_t depth, bool maximising, bool root) {
        // A leaf is scored before candidates are generated, so a mate or stalemate standing on the
        // last ply goes unnoticed here.
        if (depth <= 0) {
            return evaluation::score(position.board, side);
        }
        // With breadth 25, a max node at depth 4 may take 4 * 25 = 100 candidates, and the min
        // node below it at depth 3 takes 3 * 3 * 25 = 225.
        const std::int32_t allowance = maximising ? depth * breadth : depth * depth * breadth;
        std::int32_t best = maximising ? SCORE_LOW : SCORE_HIGH;
        bool anyLegal = false;
        Move chosen{};  // stays all zero when no candidate is legal
        std::int32_t taken = 0;
        for (const Move& candidate : Rules::candidates(position)) {
            if (taken >= allowance && (anyLegal || !Rules::SEEKS_A_LEGAL_MOVE)) {
                break;
            }
            ++taken;  // refused candidates use up the allowance too
            // Each candidate gets its own copy, so whatever a refused or finished move did to the
            // board cannot reach the next one.
            Position child = position;
            if (!Rules::tryMove(child, candidate, console)) {
                continue;
            }
            anyLegal = true;
            const std::int32_t score = node(child, depth - 1, !maximising, false);
            ++found.nodeCount;
            // Accepting equality also lets a first legal candidate that scores exactly the
            // starting bound be chosen.
            if (maximising ? score >= best : score <= best) {  // ties go to the later candidate
                best = score;
                chosen = candidate;
            }
        }
        // Deeper nodes choose too, but only the top call of plainSearch may write the move; a
        // reply search passes false and leaves it zero.
        if (root) {
            found.bestMove = chosen;
        }
        if (!anyLegal && Rules::HAS_STALEMATE && !Rules::isInCheck(position)) {
            return 0;  // stalemate
        }
        return best;
    }
};

}  // namespace

template <typename Rules>
SearchResult<Rules> plainSearch(const typename Rules::Position& position, std::int32_t breadth,
                                std::int32_t depth, std::ostream& console) {
    PlainSearch<Rules> search{position.sideToMove, breadth, console, {}};
    search.found.score = search.node(position, depth, true, true);
    search.found.depth = depth;
    return search.found;
}

template <typename Rules>
SearchResult<Rules> plainReplySearch(const typename Rules::Position& position, int side,
                                     std::int32_t breadth, std::int32_t depth,
                                     std::ostream& console) {
    PlainSearch<Rules> search{side, breadth, console, {}};
    search.found.score = search.node(position, depth, false, false);
    search.found.depth = depth;
    return search.found;
}

// The template bodies are visible only here, so other files can link only against the rule sets
// instantiated below.
template SearchResult<OrvantRules> plainSearch<OrvantRules>(const OrvantPosition&, std::int32_t,
                                                            std::int32_t, std::ostream&);
template SearchResult<ChessRules> plainSearch<ChessRules>(const chess::Position&, std::int32_t,
                                                          std::int32_t, std::ostream&);
template SearchResult<OrvantRules> plainReplySearch<OrvantRules>(const OrvantPosition&, int,
                                                                 std::int32_t, std::int32_t,
                                                                 std::ostream&);
template SearchResult<ChessRules> plainReplySearch<ChessRules>(const chess::Position&, int,
                                                               std::int32_t, std::int32_t,
                                                               std::ostream&);
