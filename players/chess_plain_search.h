#pragma once

#include <cstdint>

#include "rules/chess/position.h"

// What a search under the rules of chess finds: the root's score, its choice (all zero when
// the root has no legal candidate) and the candidates it accepted over the whole tree.
struct ChessSearchResult {
    std::int32_t score = 0;
    chess::ChessMove bestMove;
    std::int64_t nodeCount = 0;
};

// The computer's search under the rules of chess, plainly: the same minimax over material as
// the default rules' plainSearch, with the same allowance (depth * breadth candidates at a max
// node, depth * depth * breadth at a min node, refused ones included) and tie rule (the later
// of equal scores), for the side to move of `position`. A node none of whose examined
// candidates is legal scores SCORE_LOW (max node) or SCORE_HIGH (min node) when its side to
// move is in check, and 0 when it is not. The reference the fast search is held to.
ChessSearchResult chessPlainSearch(const chess::Position& position, std::int32_t breadth,
                                   std::int32_t depth);
