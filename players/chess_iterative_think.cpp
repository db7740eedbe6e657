#include "players/chess_iterative_think.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "players/stop_alarm.h"

using Clock = std::chrono::steady_clock;

ChessDeepeningResult deepenChessWithin(ChessSearch& search, const standard::Position& position,
                                       std::int32_t breadth, std::int32_t maxDepth, double seconds,
                                       const SearchResources& resources,
                                       const DepthStarted& onDepth) {
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds));
    std::atomic<bool> timeUp{false};
    const StopAlarm alarm(timeUp, deadline);
    const std::atomic<bool>* const callersStop = search.stop;
    ChessDeepeningResult reached;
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
        search.stop = depth > 1 ? &timeUp : nullptr;
        const ChessSearchResult found = search.search(position, breadth, depth, resources);
        search.stop = callersStop;
        if (search.stopped) {
            break;
        }
        reached = ChessDeepeningResult{found, depth};
        lastCost = std::chrono::duration<double>(Clock::now() - depthStart).count();
    }
    search.stopped = false;
    return reached;
}
