/*
 * Scores a Board for one side by counting both sides' material afresh on each call and taking the
 * difference.
 */
#include "players/evaluation.h"

#include "rules/material.h"

namespace evaluation {

std::int32_t score(const Board& position, int side) {
    std::int32_t white = 0;
    std::int32_t black = 0;
    countMaterial(position, white, black);
    if (side == WHITE) {
        return white - black;
    }
    return side == BLACK ? black - white : NO_SIDE_SCORE;
}

}  // namespace evaluation
