// The counts on processors without a bit-count instruction the program knows of.

#include "rules/compact/counting.h"

namespace compact {

std::vector<CountingVariant> countingVariants() {
    return {{"portable", countLegalMoves, countFirstCandidates}};
}

std::uint64_t countLegalMoves(const CompactBoard& b, int mover) {
    return counting::legalMoves(b, mover);
}

CandidateCount countFirstCandidates(const CompactBoard& b, int mover, int limit) {
    return counting::firstCandidates(b, mover, limit);
}

}  // namespace compact
