#pragma once

#include <cstdint>
#include <iostream>
#include <ostream>

#include "players/search_core.h"

// The search exactly as the rules of the game state it, for either rule set: generate the side
// to move's candidates, play each on a copy of the position (the default rules' tryMove prints
// any message to `console`), recurse. Scores are from the point of view of the side to move of
// `position`, which chooses bestMove. At most
// depth * breadth candidates are examined at a max node and depth * depth * breadth at a min
// node, refused ones included, and of equal scores the later candidate is taken. Where the
// rules seek a legal move (SEEKS_A_LEGAL_MOVE) and none of those is legal, the node goes on to
// the first legal candidate after them. A node that examines no legal candidate scores
// SCORE_LOW at a max node and SCORE_HIGH at a min node, but 0 where the rules have stalemate
// and its side is not in check. It is the reference
// the fast search is tested against, and the search for what the fast search's compact
// position cannot hold (a piece kind the rules do not know, a piece without a side).
template <typename Rules>
SearchResult<Rules> plainSearch(const typename Rules::Position& position, std::int32_t breadth,
                                std::int32_t depth, std::ostream& console = std::cout);

// The same search from a min node: the side to move of `position` replies to `side`, whose
// scores they are; it chooses nothing. (Under the default rules `side` may be neither WHITE nor
// BLACK, and then moves at every node.)
template <typename Rules>
SearchResult<Rules> plainReplySearch(const typename Rules::Position& position, int side,
                                     std::int32_t breadth, std::int32_t depth,
                                     std::ostream& console = std::cout);

// The score for `side` of `position` searched plainly to `depth` as a max node (`side` moves)
// or a min node, adding its nodes to `nodes`: what a fast search does with a position its
// compact form cannot hold.
template <typename Rules>
std::int32_t plainNodeScore(const typename Rules::Position& position, int side, bool maximising,
                            std::int32_t breadth, std::int32_t depth, std::ostream& console,
                            std::int64_t& nodes) {
    const SearchResult<Rules> plain =
        maximising ? plainSearch<Rules>(position, breadth, depth, console)
                   : plainReplySearch<Rules>(position, side, breadth, depth, console);
    nodes += plain.nodeCount;
    return plain.score;
}
