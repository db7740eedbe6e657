#pragma once

#include <cstdint>
#include <string>

// A game's time control, MIN+INC: each side's time at the start and what is added after each of
// its moves, both in milliseconds and both whole seconds. The game's option, the saved game and
// the replay's PGN all write and read it through these functions, so that each reads back what
// another wrote.
struct TimeControl {
    std::int64_t baseMs = 0;  // 0: the game has no clock
    std::int64_t incrementMs = 0;

    bool on() const { return baseMs > 0; }
    bool operator==(const TimeControl& other) const {
        return baseMs == other.baseMs && incrementMs == other.incrementMs;
    }
    bool operator!=(const TimeControl& other) const { return !(*this == other); }
};

// The largest time at the start, in minutes, and the largest increment, in seconds.
constexpr std::int64_t MAX_CLOCK_MINUTES = 600;
constexpr std::int64_t MAX_INCREMENT_SECONDS = 600;

// Reads "MIN+INC" ("5+3", "0.5+0"): minutes, decimals allowed, that make whole seconds, more
// than 0 and at most MAX_CLOCK_MINUTES; then whole seconds up to MAX_INCREMENT_SECONDS. Returns
// what is wrong with the text, "" when `control` holds what it says.
std::string readTimeControl(const std::string& text, TimeControl& control);

// "5+3", "0.5+0": the control as the option takes it, its minutes with no needless digits, so
// that readTimeControl gives it back.
std::string timeControlText(const TimeControl& control);

// "300+3": the control in seconds, as PGN's TimeControl tag gives a sudden-death period with an
// increment.
std::string pgnTimeControl(const TimeControl& control);
