#pragma once

#include <string>

#include "tools/replay/turn_kind.h"

// A played turn of kind MOVE in standard algebraic notation, with "+" when it leaves the
// opponent in check and "#" when in checkmate.
std::string sanOf(const ReplayedTurn& turn);
