#pragma once

#include <cstdint>

#include "rules/board.h"

// The symbol of a piece kind on the board; the rook shows as "C", anything unknown as "x".
char pieceGlyph(std::int32_t value);

// Prints the board as a framed diagram, rank 8 at the top (rank 1 when drawn from BLACK's side),
// pieces in their side's colour.
void drawBoard(const Board& board);
