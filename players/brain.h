#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "players/engine.h"
#include "players/evaluation.h"
#include "players/search_settings.h"
#include "rules/board.h"
#include "rules/moves.h"

// The computer's search: plain minimax over material, limited in depth and in breadth (a max
// node of remaining depth d examines at most d * breadth candidates, a min node d * d *
// breadth, refused candidates included). Scores are from the point of view of `faction`.
// The brain is the default game's face of the engine, which does the searching and keeps the
// cache and the helper threads as long as the brain lives.
struct Brain {
    std::int32_t faction = BLACK;
    Board board;
    // The root's choice after a search. All four coordinates 0 mean the root found no legal
    // move.
    Move bestMove;
    // Candidates accepted over the whole search tree; 64 bits, so that no depth and breadth
    // can overflow it.
    std::int64_t nodeCount = 0;
    // The root's score after a search, for the brain's side.
    std::int32_t lastScore = 0;
    std::int32_t breadth;
    // Where the thinking lines, and anything tryMove might say, are printed.
    std::ostream* console = &std::cout;
    // How many threads and how much cache the search may use; neither changes a result.
    SearchResources resources;
    // Told, on the thinking thread, how many of the root's legal candidates are searched: 0
    // of them when the root starts, then as they finish. For a display of progress.
    RootProgress onRootProgress;
    // Once set, stops the fast search part-way (nullptr: every search runs to its end); a search
    // it stopped leaves `stopped` set, and its move, score and count are then worthless.
    const std::atomic<bool>* stop = nullptr;
    bool stopped = false;

    explicit Brain(std::int32_t searchBreadth) : breadth(searchBreadth) {}
    // A brain whose helper threads are started by `startHelper`, for trying out a system that
    // refuses threads.
    Brain(std::int32_t searchBreadth, ThreadStarter startHelper)
        : breadth(searchBreadth), engine(std::move(startHelper)) {}
    Brain(const Brain&) = delete;
    Brain& operator=(const Brain&) = delete;

    // Searches `board` to `depth`, printing the two thinking lines; returns the chosen move.
    // After a stop request (search_stop.h) it returns within a few nodes, before the second
    // line, and what it returns means nothing.
    const Move& think(std::int32_t depth);

    // Searches `board` by deepening, up to `maxDepth`, for `seconds` (Engine::think), between
    // the two thinking lines, the second naming the depth reached; `onDepth` hears each depth
    // begun. Leaves bestMove and nodeCount as the deepest finished search left them.
    SearchResult<OrvantRules> thinkWithin(std::int32_t maxDepth, double seconds,
                                          const DepthStarted& onDepth = nullptr);

    // The search behind think, without clock or printing: restarts nodeCount, leaves the
    // choice in bestMove and returns the root's score. `board` is left as it was.
    std::int32_t search(std::int32_t depth);

    // Makes the cache a search to `depth` would use, so that its memory is had before a think
    // rather than during it; a search makes it itself otherwise.
    void prepareCache(std::int32_t depth);

    // The best score on `board` with the brain's side to move (`root`: choosing bestMove, its
    // candidates searched on resources.threads threads) and with its opponent to move. Both
    // add the nodes they search to nodeCount.
    std::int32_t maxNode(std::int32_t depth, bool root);
    std::int32_t minNode(std::int32_t depth);
    // The score of `position` for the brain's side.
    std::int32_t evaluate(const Board& position) const;

    // The line of play the last search to `depth` expects (Engine::expectedLine): bestMove
    // first, then at each node the candidate the tie rule picks.
    std::vector<Move> expectedLine(std::int32_t depth);

    // The engine the brain searches with; the game's hint searches on it too.
    Engine<OrvantRules> engine;

  private:
    SearchLimits limitsTo(std::int32_t depth) const;
};

// "Depth 4 computer done in 2 seconds! Score:-100", the second thinking line.
std::string thinkDoneLine(std::int32_t depth, std::int64_t seconds, std::int32_t score);

// True unless the move is the all-zero report of a search that found no legal move.
inline bool isMoveFound(const Move& move) {
    return isOnBoard(move.fromX, move.fromY);
}
