#pragma once

#include <string>
#include <vector>

#include "rules/moves.h"

// "Expected: E7 to E5, G1 to F3", the line the computer expects, shown after its move.
std::string expectedLineText(const std::vector<Move>& line);
