// The counts on processors without a bit-count instruction the program knows of.

#include "rules/compact/counting.h"

namespace compact {

// The list holds a single entry whose pointers are the public functions below, so calling through
// it runs the same code as calling them directly.
std::vector<CountingVariant> countingVariants() {
    return {{"portable", countLegalMoves, countFirstCandidates, prepareReplies, countRepliesAfter,
             countTwoPlies}};
}

// Copies the entry into a static because countingVariants() returns a temporary list; the
// reference handed out stays valid for later calls. back() needs a list that isn't empty, which
// the one fixed entry guarantees.
const CountingVariant& chosenCounting() {
    static const CountingVariant variant = countingVariants().back();
    return variant;
}

std::uint64_t countLegalMoves(const CompactBoard& b, int mover) {
    return counting::legalMoves(b, mover);
}

CandidateCount countFirstCandidates(const CompactBoard& b, int mover, int limit) {
    return counting::firstCandidates(b, mover, limit);
}

void prepareReplies(const CompactBoard& b, int replier, int limit, ReplyTargets& base) {
    counting::repliesBase(b, replier, limit, base);
}

CandidateCount countRepliesAfter(const CompactBoard& b, int replier, int limit, ReplyTargets& base,
                                 CompactMove move, bool captured) {
    return counting::repliesAfter(b, replier, limit, base, move, captured);
}

TwoPlyCount countTwoPlies(CompactBoard& b, int mover, int limit, int replyLimit) {
    return counting::twoPlies(b, mover, limit, replyLimit);
}

}  // namespace compact
