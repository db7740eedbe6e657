#include "console/chess_computer_think.h"

#include <algorithm>
#include <ctime>
#include <iostream>

#include "common/brain_kind.h"
#include "console/screen/terminal.h"
#include "players/brain.h"
#include "players/chess_expected_line.h"
#include "players/chess_iterative_think.h"
#include "players/thinking_line.h"
#include "records/ai_timings.h"
#include "records/game_log.h"

ChessThought thinkChessMove(ChessSearch& search, const chess::Position& position,
                            const SearchSettings& settings, const SearchResources& resources) {
    const std::int64_t start = std::time(nullptr);
    std::cout << THINKING_LINE << std::endl;
    ChessThought thought;
    std::int32_t depth = settings.depth;
    if (settings.thinkSeconds > 0) {
        const ChessDeepeningResult reached = deepenChessWithin(
            search, position, settings.breadth, settings.depth, settings.thinkSeconds, resources);
        thought.found = reached.found;
        depth = reached.depth;
    } else {
        thought.found = search.search(position, settings.breadth, settings.depth, resources);
    }
    std::cout << thinkDoneLine(depth, std::time(nullptr) - start, thought.found.score) << std::endl;
    if (stopSignalled()) {
        return thought;  // a think cut short ends the game: nothing to show or record
    }
    if (settings.showLine) {
        thought.expectedLine = chessExpectedLine(search, position, settings.breadth, depth,
                                                 thought.found.bestMove, resources);
        std::cout << chessExpectedLineText(thought.expectedLine) << std::endl;
    }
    const std::int64_t nodes = std::min<std::int64_t>(thought.found.nodeCount, INT32_MAX);
    recordAITiming(gameLog, MINIMAX_BRAIN, depth, position.sideToMove, std::time(nullptr) - start,
                   static_cast<std::int32_t>(nodes));
    return thought;
}
