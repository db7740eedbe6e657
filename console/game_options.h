#pragma once

#include <string>

#include "console/play_options.h"
#include "console/screen/screen_style.h"
#include "players/search_settings.h"

// What the game's command line asks for. Without options it is the build's own game.
struct GameOptions {
    SearchSettings settings{};
    SearchResources resources{};
    ScreenStyle style{};
    PlayOptions play{};
    // A saved game to go on with; empty for a new game.
    std::string resumeFile;
    // The position a new game starts from, a FEN record; empty for the initial position.
    std::string startFen;
    // Whether --depth was given, which a resumed game on clocks keeps as the deepening's bound.
    bool depthChosen = false;
};

// Reads the game's command line for the program `name`, whose build searches with
// `defaults`. True when the game is to be played; otherwise `status` is the exit status: 0
// after --help or --version, 2 after a usage error. Their text has then been written to
// standard output or standard error, and nothing else has been touched.
bool readGameOptions(int argc, char** argv, const char* name, const SearchSettings& defaults,
                     GameOptions& options, int& status);
