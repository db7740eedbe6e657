#pragma once

#include <CLI/CLI.hpp>

#include "console/screen/screen_style.h"

// The options of the programs that draw boards: --letters, --no-color and --palette, which
// fill `style` once the command line is read. NO_COLOR (set and not empty) counts as
// --no-color; either one draws BLACK's pieces in small letters too, so that the sides stay
// apart without colour.
void addScreenOptions(CLI::App& app, ScreenStyle& style);
