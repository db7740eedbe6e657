#pragma once

#include <cstdint>
#include <iostream>
#include <ostream>

#include "rules/board.h"
#include "rules/moves.h"

// What a search finds: the root's score, its choice (all four coordinates 0 when the root has
// no legal candidate, or when it is a min node, which chooses nothing) and the candidates it
// accepted over the whole tree.
struct PlainSearchResult {
    std::int32_t score = 0;
    Move bestMove;
    std::int64_t nodeCount = 0;
};

// The search exactly as the rules of the game state it: generate the side's candidates into a
// MoveSet, play each with tryMove (which prints any message to `console`), recurse, restore
// the board by copying it back. Scores are from `side`'s point of view, at most depth *
// breadth candidates are examined at a max node and depth * depth * breadth at a min node. It
// is the reference the fast search is tested against, and the search for boards that hold
// something the fast search's compact position cannot (a piece kind the rules do not know, a
// piece without a side).
PlainSearchResult plainSearch(const Board& board, int side, std::int32_t breadth,
                              std::int32_t depth, std::ostream& console = std::cout);

// The same search from a min node: `side`'s opponent moves first.
PlainSearchResult plainReplySearch(const Board& board, int side, std::int32_t breadth,
                                   std::int32_t depth, std::ostream& console = std::cout);
