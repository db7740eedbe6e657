#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "common/brain_kind.h"
#include "players/brain.h"
#include "players/deepening.h"
#include "rules/board.h"

// A participant of the game. The human is a plain Player whose moves are typed; move entry
// asks a computer player to think and then reads its chosen move from the fields.
class Player {
  public:
    std::int32_t fromX = 0;
    std::int32_t fromY = 0;
    std::int32_t toX = 0;
    std::int32_t toY = 0;
    std::int32_t isAI = 0;
    std::int32_t id = 1;
    std::int32_t faction = WHITE;

    // Chooses a move for `board` into the four move fields and returns the nodes searched;
    // the human has nothing to think, so it returns 0. The board is only read.
    virtual std::int32_t think(const Board& board);
};

// The computer: plays BLACK with its own minimax Brain.
class AIPlayer : public Player {
  public:
    Brain brain;
    std::int32_t depth;
    std::int32_t brainKind = MINIMAX_BRAIN;
    // With a time (seconds above 0), it thinks by deepening, up to `depth`, for that long.
    double thinkSeconds = 0;
    // After each think, print the line of play it expects.
    bool showLine = false;
    // Told each depth a think bounded in time begins.
    DepthStarted onDepth;
    // With showLine, the line the last think expects, which it has printed.
    std::vector<Move> expectedLine;
    // The depth of the last think's move: `depth`, or the deepest a think in time finished.
    std::int32_t depthReached = 0;

    AIPlayer(std::int32_t searchDepth, std::int32_t searchBreadth,
             std::ostream& console = std::cout);

    std::int32_t think(const Board& board) override;
};
