/*
 * Runs a Brain through the shared deepening loop, one whole search per depth, and keeps the result
 * of the last depth that finished. The stop pointer goes in and the stopped flag comes out through
 * the brain itself, so the caller's pointer is put back after each search.
 */
#include "players/iterative_think.h"

#include <atomic>
#include <ctime>

#include "players/thinking_line.h"

DeepeningResult deepenWithin(Brain& brain, std::int32_t maxDepth, double seconds,
                             const DepthStarted& onDepth) {
    const std::atomic<bool>* const callersStop = brain.stop;
    DeepeningResult found;
    deepen(maxDepth, seconds, onDepth, [&](std::int32_t depth, const std::atomic<bool>* stop) {
        brain.stop = stop;
        const Move previous = brain.bestMove;
        const std::int32_t score = brain.search(depth);
        brain.stop = callersStop;
        if (brain.stopped) {
            // If depth 3 is stopped, the move and count return to those of depth 2, which `found`
            // still holds.
            brain.bestMove = previous;
            brain.nodeCount = found.nodeCount;
            return false;
        }
        found = DeepeningResult{brain.bestMove, score, brain.nodeCount, depth};
        return true;
    });
    brain.stopped = false;
    return found;
}

DeepeningResult thinkWithin(Brain& brain, std::int32_t maxDepth, double seconds,
                            const DepthStarted& onDepth) {
    const std::int64_t start = std::time(nullptr);
    *brain.console << THINKING_LINE << std::endl;
    const DeepeningResult found = deepenWithin(brain, maxDepth, seconds, onDepth);
    const std::int64_t elapsed = std::time(nullptr) - start;
    *brain.console << thinkDoneLine(found.depth, elapsed, found.score) << std::endl;
    return found;
}
