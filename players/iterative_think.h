#pragma once

#include <cstdint>
#include <functional>

#include "players/brain.h"
#include "players/deepening.h"
#include "rules/moves.h"

// What a think bounded in time found: the move, score and node count of the deepest depth
// that finished, which are exactly what a search to that depth alone gives.
struct DeepeningResult {
    Move bestMove;
    std::int32_t score = 0;
    std::int64_t nodeCount = 0;
    std::int32_t depth = 0;
};

// Searches brain.board to depth 1, 2, ... up to `maxDepth`, each depth a whole search of its
// own, until `seconds` have passed: the depth then being searched is stopped and dropped.
// Depth 1 always finishes, so that there is a move to play. A next depth that the time of the
// last one shows cannot finish in the time left is not begun. Leaves the brain's bestMove and
// nodeCount as the deepest finished search left them. A board only the plain search takes is
// searched without a stop, each depth to its end.
DeepeningResult deepenWithin(Brain& brain, std::int32_t maxDepth, double seconds,
                             const DepthStarted& onDepth = nullptr);

// deepenWithin with the two thinking lines on the brain's console, the second naming the depth
// reached.
DeepeningResult thinkWithin(Brain& brain, std::int32_t maxDepth, double seconds,
                            const DepthStarted& onDepth = nullptr);
