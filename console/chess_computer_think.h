#pragma once

#include <cstdint>
#include <vector>

#include "players/engine.h"
#include "players/search_settings.h"
#include "rules/chess/position.h"

// What the computer's think under the rules of chess chose, and the line it expects after it
// (empty unless asked for).
struct ChessThought {
    SearchResult<ChessRules> found;
    std::vector<chess::ChessMove> expectedLine;
};

// The computer's think for the side to move of `position`, as the game shows it: the two
// thinking lines, the second with the depth reached (by deepening within the settings' time
// when they give one, else to their depth), the progress `listener` hears, the line expected
// when asked for, and the think in the AI timings, unless a stop cut it short.
ChessThought thinkChessMove(Engine<ChessRules>& engine, const chess::Position& position,
                            const SearchSettings& settings, const SearchResources& resources,
                            const SearchListener<ChessRules>& listener = {});
