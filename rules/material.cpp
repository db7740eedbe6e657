/*
 * Totals both sides in one pass over the squares, resetting the outputs first so their earlier
 * contents do not matter.
 */
#include "rules/material.h"

void countMaterial(const Board& position, std::int32_t& white, std::int32_t& black) {
    white = 0;
    black = 0;
    for (const Square& square : position.squares) {
        if (square.faction == WHITE) {
            white += square.value;
        } else if (square.faction == BLACK) {
            black += square.value;
        }
    }
}
