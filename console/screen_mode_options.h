#pragma once

#include <CLI/CLI.hpp>

#include "console/screen/screen_style.h"

// The game's --screen: classic (the default, the screen that scrolls) or modern (one screen
// redrawn in place), which sets style.modern.
void addScreenModeOption(CLI::App& app, ScreenStyle& style);
