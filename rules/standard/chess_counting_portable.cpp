/*
 * Counts in one build, passing itself to the recursion for deeper plies.
 */
#include "rules/standard/chess_counting.h"

namespace compact_chess {

std::uint64_t countSequences(const ChessBoard& p, int mover, int depth) {
    return counting::sequences(p, mover, depth, countSequences);
}

}  // namespace compact_chess
