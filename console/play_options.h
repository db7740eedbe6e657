#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "common/time_control.h"
#include "rules/board.h"

namespace CLI {
class App;
}

// How the human wants to play: the side, the keys beyond the squares, and where the records
// go. The defaults are the game's own: WHITE, squares only, records in the starting folder.
struct PlayOptions {
    std::int32_t humanSide = WHITE;
    // Whether --side was given, so that a saved game of the other side can refuse it.
    bool sideChosen = false;
    bool extraKeys = false;
    // The folder that holds SaveGames/ and AITimings/; empty for the starting folder.
    std::string recordsFolder;
    // The game's clocks (--clock), none by default; whether --clock was given, so that a saved
    // game of another control can refuse it; and the steady clock they read, which tests
    // replace (empty: the system's).
    TimeControl clock;
    bool clockChosen = false;
    std::function<std::chrono::steady_clock::time_point()> readClock;
};

// Adds --side, --extra-keys, --clock and --records to the game's command line.
void addPlayOptions(CLI::App& app, PlayOptions& play);
