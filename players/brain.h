#pragma once

#include <cstdint>
#include <iostream>
#include <ostream>

#include "rules/board.h"
#include "rules/compact/compact_board.h"
#include "rules/moves.h"

constexpr std::int32_t SCORE_LOW = -31900;
constexpr std::int32_t SCORE_HIGH = 31900;

// The computer's search: plain minimax over material, limited in depth and in breadth (a max
// node of remaining depth d examines at most d * breadth candidates, a min node d * d *
// breadth, refused candidates included). Scores are from the point of view of `faction`.
struct Brain {
    std::int32_t faction = BLACK;
    Board board;
    // The root's choice after a search. All four coordinates 0 mean the root found no legal
    // move.
    Move bestMove;
    // Candidates accepted over the whole search tree; 64 bits, so that no depth and breadth
    // can overflow it.
    std::int64_t nodeCount = 0;
    std::int32_t breadth;
    // Where the thinking lines, and anything tryMove might say, are printed.
    std::ostream* console = &std::cout;
    // The working position of the search, loaded from `board` by each search.
    CompactBoard position;

    explicit Brain(std::int32_t searchBreadth) : breadth(searchBreadth) {}
    Brain(const Brain&) = delete;
    Brain& operator=(const Brain&) = delete;

    // Searches `board` to `depth`, printing the two thinking lines; returns the chosen move.
    const Move& think(std::int32_t depth);

    // The search behind think, without clock or printing: restarts nodeCount, leaves the
    // choice in bestMove and returns the root's score. `board` is left as it was.
    std::int32_t search(std::int32_t depth);

    std::int32_t maxNode(std::int32_t depth, bool root);
    std::int32_t minNode(std::int32_t depth);
    std::int32_t evaluate(const Board& position) const;
};

// Sums the values of each side's pieces.
void countMaterial(const Board& position, std::int32_t& white, std::int32_t& black);

// True unless the move is the all-zero report of a search that found no legal move.
inline bool isMoveFound(const Move& move) {
    return isOnBoard(move.fromX, move.fromY);
}
