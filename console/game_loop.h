#pragma once

#include <cstdint>
#include <string>

#include "rules/board.h"

// The computer's search constants of one build.
struct SearchSettings {
    std::int32_t depth;
    std::int32_t breadth;
};

// Plays one whole game on `board`, the human (WHITE) against the computer (BLACK), then
// prints the total time and writes the two record files.
void playGame(Board& board, const SearchSettings& settings);

// "Total Game Time: ..." for a game that lasted `elapsed` seconds.
std::string totalTimeLine(std::int64_t elapsed);
