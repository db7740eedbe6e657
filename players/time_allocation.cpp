#include "players/time_allocation.h"

#include <algorithm>

namespace {

// The increment comes back after the move; most of it may be spent on the move itself.
constexpr double INCREMENT_SPENT = 0.8;
constexpr double MS_PER_SECOND = 1000;

}  // namespace

double moveSeconds(const ClockView& clock) {
    const std::int32_t moves =
        clock.movesToGo > 0 ? std::min(clock.movesToGo, ASSUMED_MOVES_LEFT) : ASSUMED_MOVES_LEFT;
    const double remaining = static_cast<double>(std::max<std::int64_t>(clock.remainingMs, 0));
    const double share =
        remaining / moves + INCREMENT_SPENT * static_cast<double>(clock.incrementMs);
    const double usable =
        std::max(0.0, remaining - static_cast<double>(THINK_OVERHEAD_MS)) * MOST_OF_WHAT_IS_LEFT;
    return std::max(std::min(share, usable) / MS_PER_SECOND, LEAST_MOVE_SECONDS);
}
