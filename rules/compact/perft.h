#pragma once

#include <cstdint>

#include "rules/board.h"

// Number of move sequences of length `depth` from `board` with `side` to move, each move a
// generated candidate that tryMove accepts, the sides alternating. Proves move generation and
// validation against published counts; computed on the compact position where the board has
// one.
std::uint64_t perft(const Board& board, int side, int depth);

// The same count by generating MoveSets and trying every candidate with tryMove on a copy of
// the board: the reference for the fast count, and the count for boards without a compact
// form.
std::uint64_t plainPerft(const Board& board, int side, int depth);
