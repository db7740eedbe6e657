#pragma once

#include <cstdint>

#include "players/chess_search.h"
#include "players/iterative_think.h"

// What a think in time under the rules of chess found: the move, score and node count of the
// deepest depth that finished, exactly what a chess search to that depth alone gives.
struct ChessDeepeningResult {
    ChessSearchResult found;
    std::int32_t depth = 0;
};

// deepenWithin's contract for the chess search: depth 1, 2, ... up to `maxDepth`, each a whole
// search of its own, until `seconds` have passed; the depth then being searched is stopped and
// dropped, and one that cannot finish in the time left is not begun. Depth 1 always finishes.
ChessDeepeningResult deepenChessWithin(ChessSearch& search, const chess::Position& position,
                                       std::int32_t breadth, std::int32_t maxDepth, double seconds,
                                       const SearchResources& resources,
                                       const DepthStarted& onDepth = nullptr);
