#pragma once

#include <iostream>
#include <ostream>
#include <string>

#include "console/extra_keys.h"
#include "players/search_settings.h"
#include "rules/chess/position.h"

// The extra keys of a game under the rules of chess, read for the side to move of `position`:
// u (when `canTakeBack`), h (the chess search's move at `level`), a whole move on one line in
// coordinates ("e2e4", "e7e8q", which then needs no question) or in SAN ("Nf3", "O-O",
// "e8=Q"), and ? (the keys). A whole move goes into `move`, its promotion decided when the line
// names one; a refused one has said why on `out`. Answers go to `out`.
ExtraEntry readChessExtraEntry(const std::string& line, const chess::Position& position,
                               bool canTakeBack, const SearchSettings& level,
                               const SearchResources& resources, chess::ChessMove& move,
                               std::ostream& out = std::cout);

// The move the chess search would choose for the side to move of `position` at `level`: the
// hint. A fresh search, so that it is the computer's choice whatever it kept from earlier.
chess::ChessMove chessHintFor(const chess::Position& position, const SearchSettings& level,
                              const SearchResources& resources);
