#pragma once

#include <cstdint>

#include "players/search_settings.h"
#include "players/strong/strong_brain.h"

// How the programs' search settings become the strong brain's bounds, said once for the game,
// the bench and the engine.
namespace strong {

// A depth only when one was given; a time when one was given, and STRONG_DEFAULT_SECONDS when
// neither was; the strength and its seed.
StrongLimits limitsOf(const SearchSettings& settings);

// The table's megabytes from the cache's bytes: at least one, as the brain needs a table.
int tableMegabytesOf(const SearchResources& resources);

}  // namespace strong
