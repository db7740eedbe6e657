/*
 * Counts move sequences recursively, with a new position for each move played; at depth 1 the size
 * of the legal list answers without playing them.
 */
#include "rules/chess/perft.h"

#include "rules/chess/legality.h"

namespace chess {

std::uint64_t plainPerft(const Position& position, int depth) {
    if (depth == 0) {
        return 1;
    }
    const std::vector<ChessMove> legal = legalMoves(position);
    if (depth == 1) {
        return legal.size();
    }
    std::uint64_t total = 0;
    for (const ChessMove& move : legal) {
        total += plainPerft(afterMove(position, move), depth - 1);
    }
    return total;
}

}  // namespace chess
