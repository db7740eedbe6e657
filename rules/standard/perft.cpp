/*
 * Counts move sequences recursively; at depth 1 the size of the legal list is the answer, so the
 * last moves are never played.
 */
#include "rules/standard/perft.h"

#include "rules/standard/legality.h"

namespace standard {

std::uint64_t plainPerft(const Position& position, int depth) {
    if (depth == 0) {
        return 1;
    }
    const std::vector<StandardMove> legal = legalMoves(position);
    if (depth == 1) {
        return legal.size();
    }
    std::uint64_t total = 0;
    for (const StandardMove& move : legal) {
        total += plainPerft(afterMove(position, move), depth - 1);
    }
    return total;
}

}  // namespace standard
