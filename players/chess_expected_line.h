#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "players/chess_search.h"
#include "rules/chess/position.h"

// The line the computer expects under the rules of chess after choosing `chosen` from
// `position` with a search to `depth`: its own replies are the search's choices at each level
// (the last of the best), the opponent's the last of the lowest among the candidates its node
// examines. It stops at the depth, or where the side to move has no move it examines (mate or
// stalemate among them). The re-searches use `search`, its cache with them.
std::vector<chess::ChessMove> chessExpectedLine(ChessSearch& search,
                                                const chess::Position& position,
                                                std::int32_t breadth, std::int32_t depth,
                                                const chess::ChessMove& chosen,
                                                const SearchResources& resources);

// "Expected: E7 to E5, G1 to F3, B7 to B8=Q": a promotion carries the new piece's letter.
std::string chessExpectedLineText(const std::vector<chess::ChessMove>& line);
