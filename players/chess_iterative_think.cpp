/*
 * Deepens a chess search within a time limit by giving deepen a callback that searches one depth
 * afresh and says whether it finished.
 */
#include "players/chess_iterative_think.h"

#include <atomic>

ChessDeepeningResult deepenChessWithin(ChessSearch& search, const chess::Position& position,
                                       std::int32_t breadth, std::int32_t maxDepth, double seconds,
                                       const SearchResources& resources,
                                       const DepthStarted& onDepth) {
    const std::atomic<bool>* const callersStop = search.stop;
    ChessDeepeningResult reached;
    deepen(maxDepth, seconds, onDepth, [&](std::int32_t depth, const std::atomic<bool>* stop) {
        search.stop = stop;
        const ChessSearchResult found = search.search(position, breadth, depth, resources);
        // Put back after each depth, so that later searches obey the caller's flag again.
        search.stop = callersStop;
        if (search.stopped) {
            return false;
        }
        reached = ChessDeepeningResult{found, depth};
        return true;
    });
    // `reached` holds a finished depth even when a later one was stopped.
    search.stopped = false;
    return reached;
}
