/*
 * Runs one search for the side to move and turns its result into console lines and a timing
 * record. The result supplies the depth, score and best move that the later steps use, so the
 * search comes first. The stop check stands before the steps that treat the think as finished, and
 * the record goes into the shared gameLog.
 */
#include "console/chess_computer_think.h"

#include <algorithm>
#include <ctime>
#include <iostream>

#include "common/brain_kind.h"
#include "console/screen/terminal.h"
#include "players/brain.h"
#include "players/expected_line.h"
#include "players/thinking_line.h"
#include "records/ai_timings.h"
#include "records/game_log.h"

ChessThought thinkChessMove(Engine<ChessRules>& engine, const chess::Position& position,
                            const SearchSettings& settings, const SearchResources& resources,
                            const SearchListener<ChessRules>& listener) {
    const std::int64_t start = std::time(nullptr);
    std::cout << THINKING_LINE << std::endl;
    ChessThought thought;
    const SearchLimits limits{settings.depth, settings.breadth, settings.thinkSeconds, resources};
    thought.found = engine.think(position, limits, listener);
    const std::int32_t depth = thought.found.depth;
    std::cout << thinkDoneLine(depth, std::time(nullptr) - start, thought.found.score) << std::endl;
    if (stopSignalled()) {
        return thought;  // a think cut short ends the game: nothing to show or record
    }
    if (settings.showLine) {
        thought.expectedLine = engine.expectedLine(position, limits, depth, thought.found.bestMove);
        std::cout << expectedLineText<ChessRules>(thought.expectedLine) << std::endl;
    }
    // The record takes a 32-bit count, so a larger one is held at INT32_MAX.
    const std::int64_t nodes = std::min<std::int64_t>(thought.found.nodeCount, INT32_MAX);
    recordAITiming(gameLog, MINIMAX_BRAIN, depth, position.sideToMove, std::time(nullptr) - start,
                   static_cast<std::int32_t>(nodes));
    return thought;
}
