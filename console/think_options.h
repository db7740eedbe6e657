#pragma once

#include <CLI/CLI.hpp>

#include "players/search_settings.h"

// The options of how the computer thinks in the game: --time (deepening within that many
// seconds, up to --depth, which is then TIMED_DEPTH when not given) and --show-line.
void addThinkOptions(CLI::App& app, SearchSettings& settings);
