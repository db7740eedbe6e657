#pragma once

#include <cstdint>
#include <string>

#include "players/search_settings.h"
#include "rules/board.h"

// Plays one whole game on `board`, the human (WHITE) against the computer (BLACK), then
// prints the total time and writes the two record files. The computer searches with
// `settings` and may use `resources`. A game that goes on from a record has `turnsPlayed`
// turns behind it, which the board and the game log hold: the turn count runs on, and the
// computer moves first after an odd number.
void playGame(Board& board, const SearchSettings& settings,
              const SearchResources& resources = SearchResources{}, std::int32_t turnsPlayed = 0);

// "Total Game Time: ..." for a game that lasted `elapsed` seconds.
std::string totalTimeLine(std::int64_t elapsed);
