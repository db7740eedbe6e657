#pragma once

#include "players/search_settings.h"

// The build being linked: each program links one definition of its name and its search
// constants.
extern const char* const programName;
extern const SearchSettings buildSettings;
