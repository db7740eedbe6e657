#pragma once

#include <cstdint>

#include "rules/board.h"

// Number of move sequences of length `depth` from `board` with `side` to move, each move a
// generated candidate that tryMove accepts, the sides alternating. Proves move generation and
// validation against published counts.
std::uint64_t perft(const Board& board, int side, int depth);
