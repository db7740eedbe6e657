#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/play_options.h"
#include "players/search_settings.h"
#include "rules/board.h"

// Plays one whole game on `board`, the human (WHITE unless `play` says otherwise) against the
// computer, then prints the total time and writes the two record files. The computer searches
// with `settings` and may use `resources`. A game that goes on from a record has `turnsPlayed`
// turns behind it, which the board and the game log hold, and which began from `turnStarts`:
// the turn count runs on, and WHITE's player moves on the odd turns.
void playGame(Board& board, const SearchSettings& settings,
              const SearchResources& resources = SearchResources{}, std::int32_t turnsPlayed = 0,
              const PlayOptions& play = PlayOptions{}, const std::vector<Board>& turnStarts = {});

// "Total Game Time: ..." for a game that lasted `elapsed` seconds.
std::string totalTimeLine(std::int64_t elapsed);
