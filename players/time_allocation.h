#pragma once

#include <cstdint>

// What a computer player is told of its clock before a move: the time it has left, what each
// move adds, and how many moves remain before the next time control (0: none, the rest of the
// game is played on what is left). Any computer player takes this for its move and gives
// itself a time from it, by its own allocation or by the one below.
struct ClockView {
    std::int64_t remainingMs = 0;
    std::int64_t incrementMs = 0;
    std::int32_t movesToGo = 0;
};

// The moves a game on what is left is assumed still to last.
constexpr std::int32_t ASSUMED_MOVES_LEFT = 30;
// Never more of what is left than this for one move, so that a misjudged move cannot lose the
// game on time by itself.
constexpr double MOST_OF_WHAT_IS_LEFT = 0.25;
// What a think takes beyond its time (the stop reaching every thread, the move shown), kept
// back from what is left.
constexpr std::int64_t THINK_OVERHEAD_MS = 50;
// The least time a think is given, so that a clock nearly out still asks for a bounded think
// (which always finishes its first depth) rather than none.
constexpr double LEAST_MOVE_SECONDS = 0.001;

// The minimax brain's time for a move from its clock: what is left shared over the moves to go
// (ASSUMED_MOVES_LEFT when unknown, or fewer), plus most of the increment; at most
// MOST_OF_WHAT_IS_LEFT of what is left after THINK_OVERHEAD_MS, and at least
// LEAST_MOVE_SECONDS.
double moveSeconds(const ClockView& clock);
