#pragma once

#include <iostream>
#include <ostream>
#include <string>

#include "console/extra_keys.h"
#include "players/engine.h"
#include "players/search_settings.h"
#include "rules/chess/position.h"

// The extra keys of a game under the rules of chess, read for the side to move of `position`:
// u (when `canTakeBack`), h (the move of a search on `engine` at `level`), a whole move on one line
// in coordinates ("e2e4", "e7e8q", which then needs no question) or in SAN ("Nf3", "O-O", "e8=Q"),
// and ? (the keys). A whole move goes into `move`, its promotion decided when the line names one; a
// refused one has said why on `out`. Answers go to `out`.
ExtraEntry readChessExtraEntry(const std::string& line, const chess::Position& position,
                               bool canTakeBack, const SearchSettings& level,
                               const SearchResources& resources, Engine<ChessRules>& engine,
                               chess::ChessMove& move, std::ostream& out = std::cout);

// The move the computer would choose for the side to move of `position` at `level`, searched on
// the game's engine: the hint.
chess::ChessMove chessHintFor(const chess::Position& position, const SearchSettings& level,
                              const SearchResources& resources, Engine<ChessRules>& engine);
