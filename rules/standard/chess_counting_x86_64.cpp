// The count on x86-64 with the processor's bit-count instruction (POPCNT) where it has one,
// found when the program starts.

#include "rules/standard/chess_counting.h"

namespace compact_chess {

namespace {

std::uint64_t countPortable(const ChessBoard& p, int mover, int depth) {
    return counting::sequences(p, mover, depth, countPortable);
}

[[gnu::target("popcnt")]] std::uint64_t countPopcnt(const ChessBoard& p, int mover, int depth) {
    return counting::sequences(p, mover, depth, countPopcnt);
}

using Count = std::uint64_t (*)(const ChessBoard&, int, int);

// Chosen at the first count, which no static initialiser makes.
Count chosen() {
    static const Count count = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("popcnt") ? countPopcnt : countPortable;
    }();
    return count;
}

}  // namespace

std::uint64_t countSequences(const ChessBoard& p, int mover, int depth) {
    return chosen()(p, mover, depth);
}

}  // namespace compact_chess
