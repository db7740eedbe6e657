#pragma once

#include <cstdint>

#include "players/brain.h"

// The search exactly as the rules of the game state it, on the brain's Board: generate the
// side's candidates into a MoveSet, play each with tryMove, recurse, restore the board by
// copying it back. It is the reference the fast search is tested against, and the search
// for boards that hold something the fast search's compact position cannot (a piece kind
// the rules do not know, a piece without a side).
std::int32_t plainSearch(Brain& brain, std::int32_t depth);
