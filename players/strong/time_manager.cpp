#include "players/strong/time_manager.h"

#include <algorithm>

namespace strong {

namespace {

// Kept back from each bound for answering: waking the thread, printing the move.
constexpr double OVERHEAD = 0.01;
// The moves a game is taken to last beyond this one when the clock names none.
constexpr int EXPECTED_MOVES = 30;

}  // namespace

TimeBounds boundsForMoveTime(double seconds) {
    const double hard = std::max(seconds - OVERHEAD, seconds * 0.5);
    // Time a move cannot be saved for later: a depth begun late that does not finish still
    // gives its best move if it has found a better one, so a new depth is begun almost to the
    // end.
    return TimeBounds{hard * 0.85, hard};
}

TimeBounds boundsForClock(const Clock& clock) {
    const double left = std::max(clock.remaining - OVERHEAD, 0.001);
    const int moves = clock.movesToGo > 0 ? std::min(clock.movesToGo, 50) : EXPECTED_MOVES;
    const double share = left / moves + clock.increment * 0.8;
    const double hard = std::min(share * 3.5, left * 0.3 + clock.increment * 0.8);
    const double capped = std::min(hard, left * 0.8);
    return TimeBounds{std::min(share * 0.6, capped), capped};
}

}  // namespace strong
