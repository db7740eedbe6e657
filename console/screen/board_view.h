#pragma once

#include <cstdint>

#include "console/screen/screen.h"
#include "rules/board.h"

// The symbol of a piece kind on the board; the rook shows as "C", anything unknown as "x".
char pieceGlyph(std::int32_t value);

// The file or rank in the `place`th column or row from the board's top left, 1 to 8: rank 8 and
// file A there, or rank 1 and file H when the board is drawn from BLACK's side.
int fileAt(int place);
int rankAt(int place);
