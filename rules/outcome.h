#pragma once

#include <cstdint>

#include "rules/board.h"

// True while both a WHITE and a BLACK king stand on the board, with `winner` 0. Otherwise
// false, with `winner` the side whose king remains (BLACK when neither does).
bool findWinner(const Board& board, std::int32_t& winner);
