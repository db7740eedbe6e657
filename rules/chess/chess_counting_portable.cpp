/*
 * Both entry points expand the shared inline bodies without special processor instructions;
 * countSequences passes itself along, so deeper plies recurse through this same build.
 */
#include "rules/chess/chess_counting.h"

namespace compact_chess {

std::vector<ChessCountingVariant> countingVariants() {
    return {{"portable", countSequences, countFirstCandidates}};
}

std::uint64_t countSequences(const CompactChessPosition& p, int mover, int depth) {
    return counting::sequences(p, mover, depth, countSequences);
}

ChessCandidateCount countFirstCandidates(const CompactChessPosition& p, int mover, int limit) {
    return counting::firstCandidates(p, mover, limit);
}

}  // namespace compact_chess
