#pragma once

#include "rules/board.h"

// A position under the game's own rules: the board and the side to move. These rules have no
// castling, en passant or clocks, so nothing else decides what may be played.
struct OrvantPosition {
    Board board;
    int sideToMove = WHITE;
};
