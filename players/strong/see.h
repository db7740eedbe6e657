#pragma once

#include "players/strong/search_position.h"

// Static exchange evaluation: what a capture sequence on one square wins, each side taking
// with its least valuable attacker and free to stop, pins ignored. The search orders
// captures by it and prunes those that lose material.
namespace strong {

// The exchange values of the compact kinds, in centipawns (the king's ends any exchange).
constexpr int SEE_VALUE[7] = {0, 100, 320, 330, 500, 950, 20000};

// True when the move wins at least `threshold` centipawns by exchange on its square.
bool seeAtLeast(const SearchPosition& s, Move move, int threshold);

}  // namespace strong
