#pragma once

#include <cstdint>
#include <string>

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
};

// Adds --side, --extra-keys and --records to the game's command line.
void addPlayOptions(CLI::App& app, PlayOptions& play);
