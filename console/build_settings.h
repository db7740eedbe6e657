#pragma once

#include "console/game_loop.h"

// The search constants of the build being linked: each program links one definition.
extern const SearchSettings buildSettings;
