// The counts on x86-64: the processor's bit-count instruction (POPCNT) where it has one, and
// the bit-manipulation sets (BMI1, BMI2) where it has those too, found when the
// program starts, so that one program runs on every x86-64 and is fast on most. With the
// last sets, shifts by a variable count (every bit(square) and the sliders' magic shift) and
// the lowest-bit clear are single instructions that touch no flags.

#include "rules/compact/counting.h"

namespace compact {

namespace {

// The same five bodies from `counting` are wrapped three times, differing only in target
// attribute. This first set has none, so it uses just the instructions the build allows everywhere
// and can run on any processor the program starts on.
std::uint64_t countLegalMovesPortable(const CompactBoard& b, int mover) {
    return counting::legalMoves(b, mover);
}

CandidateCount countFirstCandidatesPortable(const CompactBoard& b, int mover, int limit) {
    return counting::firstCandidates(b, mover, limit);
}

void prepareRepliesPortable(const CompactBoard& b, int replier, int limit, ReplyTargets& base) {
    counting::repliesBase(b, replier, limit, base);
}

CandidateCount countRepliesAfterPortable(const CompactBoard& b, int replier, int limit,
                                         ReplyTargets& base, CompactMove move, bool captured) {
    return counting::repliesAfter(b, replier, limit, base, move, captured);
}

// Takes the board by non-const reference, unlike the other four counts, so a caller holding a
// const board has to copy it first.
TwoPlyCount countTwoPliesPortable(CompactBoard& b, int mover, int limit, int replyLimit) {
    return counting::twoPlies(b, mover, limit, replyLimit);
}

// The attribute governs only code compiled into this function: a helper that is called rather than
// inlined keeps its own target. On a processor without POPCNT the instruction faults, so this set
// may be reached only through the entry that hasPopcnt() guards.
[[gnu::target("popcnt")]] std::uint64_t countLegalMovesPopcnt(const CompactBoard& b, int mover) {
    return counting::legalMoves(b, mover);
}

[[gnu::target("popcnt")]] CandidateCount countFirstCandidatesPopcnt(const CompactBoard& b,
                                                                    int mover, int limit) {
    return counting::firstCandidates(b, mover, limit);
}

[[gnu::target("popcnt")]] void prepareRepliesPopcnt(const CompactBoard& b, int replier, int limit,
                                                    ReplyTargets& base) {
    counting::repliesBase(b, replier, limit, base);
}

[[gnu::target("popcnt")]] CandidateCount countRepliesAfterPopcnt(const CompactBoard& b, int replier,
                                                                 int limit, ReplyTargets& base,
                                                                 CompactMove move, bool captured) {
    return counting::repliesAfter(b, replier, limit, base, move, captured);
}

[[gnu::target("popcnt")]] TwoPlyCount countTwoPliesPopcnt(CompactBoard& b, int mover, int limit,
                                                          int replyLimit) {
    return counting::twoPlies(b, mover, limit, replyLimit);
}

// The three names in this target string must match the three tests in hasBitSets(). Adding a set
// here without testing for it there would let the program pick code that the processor cannot run.
[[gnu::target("popcnt,bmi,bmi2")]] std::uint64_t countLegalMovesBitSets(const CompactBoard& b,
                                                                        int mover) {
    return counting::legalMoves(b, mover);
}

[[gnu::target("popcnt,bmi,bmi2")]] CandidateCount countFirstCandidatesBitSets(const CompactBoard& b,
                                                                              int mover,
                                                                              int limit) {
    return counting::firstCandidates(b, mover, limit);
}

[[gnu::target("popcnt,bmi,bmi2")]] void prepareRepliesBitSets(const CompactBoard& b, int replier,
                                                              int limit, ReplyTargets& base) {
    counting::repliesBase(b, replier, limit, base);
}

[[gnu::target("popcnt,bmi,bmi2")]] CandidateCount countRepliesAfterBitSets(const CompactBoard& b,
                                                                           int replier, int limit,
                                                                           ReplyTargets& base,
                                                                           CompactMove move,
                                                                           bool captured) {
    return counting::repliesAfter(b, replier, limit, base, move, captured);
}

[[gnu::target("popcnt,bmi,bmi2")]] TwoPlyCount countTwoPliesBitSets(CompactBoard& b, int mover,
                                                                    int limit, int replyLimit) {
    return counting::twoPlies(b, mover, limit, replyLimit);
}

// __builtin_cpu_supports reads data that __builtin_cpu_init fills. Calling it here keeps the
// answer right even if a static initialiser asks early, and repeating the call does no harm.
bool hasPopcnt() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt");
}

// Needs all three sets together, since the functions it admits are compiled for all three. A
// processor with POPCNT and BMI1 but no BMI2 gets false here and stays on the popcnt variant.
bool hasBitSets() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2");
}

// Chosen at the first count, which no static initialiser makes.
const CountingVariant& chosen() {
    // Takes the last entry, so countingVariants() must list its variants from least to most
    // demanding. The language makes this initialisation run once even when several threads count
    // first at the same time, and the copy outlives the temporary list.
    static const CountingVariant variant = countingVariants().back();
    return variant;
}

}  // namespace

std::vector<CountingVariant> countingVariants() {
    // The portable entry is added without a test, so the list is never empty and back() in
    // chosen() is valid. Each entry must name functions of one set only: a mixed entry would still
    // compile, as the signatures agree across sets.
    std::vector<CountingVariant> variants{{"portable", countLegalMovesPortable,
                                           countFirstCandidatesPortable, prepareRepliesPortable,
                                           countRepliesAfterPortable, countTwoPliesPortable}};
    if (hasPopcnt()) {
        variants.push_back({"popcnt", countLegalMovesPopcnt, countFirstCandidatesPopcnt,
                            prepareRepliesPopcnt, countRepliesAfterPopcnt, countTwoPliesPopcnt});
    }
    // hasBitSets() also requires POPCNT, so when this entry is added the popcnt one already stands
    // before it. The list therefore has one, two or three entries, and the last is the one
    // chosen() takes.
    if (hasBitSets()) {
        variants.push_back({"bmi2", countLegalMovesBitSets, countFirstCandidatesBitSets,
                            prepareRepliesBitSets, countRepliesAfterBitSets, countTwoPliesBitSets});
    }
    return variants;
}

// Exposes the very object the counts below dispatch through, so what a caller reads here is what
// those counts run.
const CountingVariant& chosenCounting() {
    return chosen();
}

// Goes through a function pointer, as do the four below, so the target-specific body is not merged
// into a caller built for the plain instruction set.
std::uint64_t countLegalMoves(const CompactBoard& b, int mover) {
    return chosen().countLegalMoves(b, mover);
}

CandidateCount countFirstCandidates(const CompactBoard& b, int mover, int limit) {
    return chosen().countFirstCandidates(b, mover, limit);
}

void prepareReplies(const CompactBoard& b, int replier, int limit, ReplyTargets& base) {
    chosen().prepareReplies(b, replier, limit, base);
}

CandidateCount countRepliesAfter(const CompactBoard& b, int replier, int limit, ReplyTargets& base,
                                 CompactMove move, bool captured) {
    return chosen().countRepliesAfter(b, replier, limit, base, move, captured);
}

TwoPlyCount countTwoPlies(CompactBoard& b, int mover, int limit, int replyLimit) {
    return chosen().countTwoPlies(b, mover, limit, replyLimit);
}

}  // namespace compact
