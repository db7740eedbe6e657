#pragma once

#include "console/game_options.h"

// The whole run: console set-up with the colour test and greeting, one game, the closing
// pause. Always returns 0.
int runProgram(const GameOptions& options);
