#pragma once

#include "players/strong/strong_brain.h"

// How long a think may take: a soft bound, past which no new depth is begun, and a hard
// bound, at which the search under way is stopped.
namespace strong {

struct TimeBounds {
    double soft = 0;  // seconds; 0 for no bound
    double hard = 0;
};

// A fixed time a move: most of it for the search, the rest kept for answering in time.
TimeBounds boundsForMoveTime(double seconds);

// A share of the clock: the remaining time spread over the moves to go (or an expected
// number of moves), with most of the increment, and never more than a part of what is left.
TimeBounds boundsForClock(const Clock& clock);

}  // namespace strong
