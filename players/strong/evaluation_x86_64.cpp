// The evaluation on x86-64: compiled a second time for the processor's bit-count instruction
// (POPCNT), which mobility and the pawn terms count with, and chosen when first used where the
// processor has it, so that one program runs on every x86-64 and is fast on most.

#include "players/strong/evaluation_terms.h"

namespace strong::eval {

namespace {

using Evaluate = int (*)(const SearchPosition&, const Weights&);

int evaluatePortable(const SearchPosition& position, const Weights& weights) {
    return terms::scoreFor(position, weights);
}

[[gnu::target("popcnt")]] int evaluatePopcnt(const SearchPosition& position,
                                             const Weights& weights) {
    return terms::scoreFor(position, weights);
}

Evaluate chosen() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") ? evaluatePopcnt : evaluatePortable;
}

}  // namespace

int evaluate(const SearchPosition& position, const Weights& weights) {
    // Chosen at the first evaluation, which no static initialiser makes.
    static const Evaluate variant = chosen();
    return variant(position, weights);
}

}  // namespace strong::eval
