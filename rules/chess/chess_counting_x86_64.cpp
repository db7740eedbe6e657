// The counts on x86-64 with the processor's bit-count instruction (POPCNT) where it has one,
// and the bit-manipulation sets (BMI1, BMI2) where it has those too, found when the program
// starts, as for the default rules' counts.

#include "rules/chess/chess_counting.h"

namespace compact_chess {

namespace {

std::uint64_t countPortable(const CompactChessPosition& p, int mover, int depth) {
    return counting::sequences(p, mover, depth, countPortable);
}

[[gnu::target("popcnt")]] std::uint64_t countPopcnt(const CompactChessPosition& p, int mover,
                                                    int depth) {
    return counting::sequences(p, mover, depth, countPopcnt);
}

ChessCandidateCount firstPortable(const CompactChessPosition& p, int mover, int limit) {
    return counting::firstCandidates(p, mover, limit);
}

[[gnu::target("popcnt")]] ChessCandidateCount firstPopcnt(const CompactChessPosition& p, int mover,
                                                          int limit) {
    return counting::firstCandidates(p, mover, limit);
}

[[gnu::target("popcnt,bmi,bmi2")]] std::uint64_t countBitSets(const CompactChessPosition& p,
                                                              int mover, int depth) {
    return counting::sequences(p, mover, depth, countBitSets);
}

[[gnu::target("popcnt,bmi,bmi2")]] ChessCandidateCount firstBitSets(const CompactChessPosition& p,
                                                                    int mover, int limit) {
    return counting::firstCandidates(p, mover, limit);
}

bool hasBitSets() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("bmi2");
}

bool hasPopcnt() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt");
}

// Chosen at the first count, which no static initialiser makes.
const ChessCountingVariant& chosen() {
    static const ChessCountingVariant variant = countingVariants().back();
    return variant;
}

}  // namespace

std::vector<ChessCountingVariant> countingVariants() {
    std::vector<ChessCountingVariant> variants{{"portable", countPortable, firstPortable}};
    if (hasPopcnt()) {
        variants.push_back({"popcnt", countPopcnt, firstPopcnt});
    }
    if (hasBitSets()) {
        variants.push_back({"bmi2", countBitSets, firstBitSets});
    }
    return variants;
}

std::uint64_t countSequences(const CompactChessPosition& p, int mover, int depth) {
    return chosen().countSequences(p, mover, depth);
}

ChessCandidateCount countFirstCandidates(const CompactChessPosition& p, int mover, int limit) {
    return chosen().countFirstCandidates(p, mover, limit);
}

}  // namespace compact_chess
