#pragma once

#include <cstdint>
#include <string>

#include "players/search_settings.h"
#include "rules/board.h"

// Plays one whole game on `board`, the human (WHITE) against the computer (BLACK), then
// prints the total time and writes the two record files. The computer searches with
// `settings` and may use `resources`.
void playGame(Board& board, const SearchSettings& settings,
              const SearchResources& resources = SearchResources{});

// "Total Game Time: ..." for a game that lasted `elapsed` seconds.
std::string totalTimeLine(std::int64_t elapsed);
