#pragma once

#include <cstdint>

#include "console/screen/screen.h"
#include "rules/board.h"

// The symbol of a piece kind on the board; the rook shows as "C", anything unknown as "x".
char pieceGlyph(std::int32_t value);
