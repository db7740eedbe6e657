#include "players/iterative_think.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>

#include "players/stop_alarm.h"

using Clock = std::chrono::steady_clock;

DeepeningResult deepenWithin(Brain& brain, std::int32_t maxDepth, double seconds,
                             const DepthStarted& onDepth) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::atomic<bool> timeUp{false};
    const StopAlarm alarm(timeUp, deadline);
    const std::atomic<bool>* const callersStop = brain.stop;
    DeepeningResult found;
    double lastCost = 0;
    for (std::int32_t depth = 1; depth <= std::max(maxDepth, 1); ++depth) {
        const Clock::time_point depthStart = Clock::now();
        if (depth > 1) {
            const double left = std::chrono::duration<double>(deadline - depthStart).count();
            if (left <= 0 || lastCost * DEEPENING_LEAST_GROWTH > left) {
                break;
            }
        }
        if (onDepth) {
            onDepth(depth);
        }
        brain.stop = depth > 1 ? &timeUp : nullptr;
        const Move previous = brain.bestMove;
        const std::int32_t score = brain.search(depth);
        brain.stop = callersStop;
        if (brain.stopped) {
            brain.bestMove = previous;
            brain.nodeCount = found.nodeCount;
            break;
        }
        found = DeepeningResult{brain.bestMove, score, brain.nodeCount, depth};
        lastCost = std::chrono::duration<double>(Clock::now() - depthStart).count();
    }
    brain.stopped = false;
    return found;
}

DeepeningResult thinkWithin(Brain& brain, std::int32_t maxDepth, double seconds,
                            const DepthStarted& onDepth) {
    const std::int64_t start = std::time(nullptr);
    *brain.console << "Computer:Thinking......" << std::endl;
    const DeepeningResult found = deepenWithin(brain, maxDepth, seconds, onDepth);
    const std::int64_t elapsed = std::time(nullptr) - start;
    *brain.console << thinkDoneLine(found.depth, elapsed, found.score) << std::endl;
    return found;
}
