#include "players/player.h"

#include <algorithm>
#include <cstdint>

#include "players/expected_line.h"

std::int32_t Player::think(const Board&) {
    return 0;
}

AIPlayer::AIPlayer(std::int32_t searchDepth, std::int32_t searchBreadth, std::ostream& console)
    : brain(searchBreadth), depth(searchDepth) {
    isAI = 1;
    id = 2;
    faction = BLACK;
    brain.faction = faction;
    brain.console = &console;
}

std::int32_t AIPlayer::think(const Board& board) {
    brain.board = board;
    depthReached = depth;
    if (thinkSeconds > 0) {
        depthReached = brain.thinkWithin(depth, thinkSeconds, onDepth).depth;
    } else {
        brain.think(depth);
    }
    const Move& chosen = brain.bestMove;
    if (showLine) {
        expectedLine = brain.expectedLine(depthReached);
        *brain.console << expectedLineText<OrvantRules>(expectedLine) << std::endl;
    }
    fromX = chosen.fromX;
    fromY = chosen.fromY;
    toX = chosen.toX;
    toY = chosen.toY;
    // The game's searches stay far below 2^31 nodes; a count beyond is reported as the most
    // the AI timing record can hold rather than wrapped round.
    return static_cast<std::int32_t>(std::min<std::int64_t>(brain.nodeCount, INT32_MAX));
}
