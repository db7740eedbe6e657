#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>

#include "players/search_settings.h"
#include "players/subtree_cache.h"
#include "rules/board.h"
#include "rules/compact/compact_board.h"
#include "rules/moves.h"

constexpr std::int32_t SCORE_LOW = -31900;
constexpr std::int32_t SCORE_HIGH = 31900;

// The computer's search: plain minimax over material, limited in depth and in breadth (a max
// node of remaining depth d examines at most d * breadth candidates, a min node d * d *
// breadth, refused candidates included). Scores are from the point of view of `faction`.
struct Brain {
    std::int32_t faction = BLACK;
    Board board;
    // The root's choice after a search. All four coordinates 0 mean the root found no legal
    // move.
    Move bestMove;
    // Candidates accepted over the whole search tree; 64 bits, so that no depth and breadth
    // can overflow it.
    std::int64_t nodeCount = 0;
    std::int32_t breadth;
    // Where the thinking lines, and anything tryMove might say, are printed.
    std::ostream* console = &std::cout;
    // How many threads and how much cache the search may use; neither changes a result.
    SearchResources resources;
    // Told, on the thinking thread, how many of the root's legal candidates are searched: 0
    // of them when the root starts, then as they finish. For a display of progress.
    std::function<void(int done, int total)> onRootProgress;
    // The working position of the search, loaded from `board` by each search.
    CompactBoard position;

    explicit Brain(std::int32_t searchBreadth) : breadth(searchBreadth) {}
    Brain(const Brain&) = delete;
    Brain& operator=(const Brain&) = delete;

    // Searches `board` to `depth`, printing the two thinking lines; returns the chosen move.
    const Move& think(std::int32_t depth);

    // The search behind think, without clock or printing: restarts nodeCount, leaves the
    // choice in bestMove and returns the root's score. `board` is left as it was.
    std::int32_t search(std::int32_t depth);

    // Makes the cache a search to `depth` would use, so that its memory is had before a think
    // rather than during it; a search makes it itself otherwise.
    void prepareCache(std::int32_t depth);

    std::int32_t maxNode(std::int32_t depth, bool root);
    std::int32_t minNode(std::int32_t depth);
    std::int32_t evaluate(const Board& position) const;

  private:
    // The root's max node, its candidates' subtrees searched on `resources.threads` threads.
    std::int32_t rootNode(std::int32_t depth);
    std::int32_t maxChildren(std::int32_t depth);
    std::int32_t minChildren(std::int32_t depth);
    // `search` of the subtree at `depth` with `sideToMove` to move, or its result from the
    // cache.
    template <typename Search>
    std::int32_t throughCache(int sideToMove, std::int32_t depth, Search&& search);
    SubtreeCache* cacheFor(std::int32_t depth);
    // Runs `work` on `threads` helpers, each a brain of this side and breadth on a copy of the
    // position, sharing the cache and a counter of candidates to take; `work` calls its third
    // argument for each of the `total` candidates it finishes, and this thread reports them.
    void searchOnThreads(
        int threads, int total,
        const std::function<void(Brain&, std::atomic<int>&, const std::function<void()>&)>& work);

    // The cache this search uses, if any: the brain's own, or its owner's for a helper
    // searching part of the root.
    SubtreeCache* activeCache = nullptr;
    std::unique_ptr<SubtreeCache> cache;
    std::int64_t cacheBytesAsked = 0;
};

// True unless the move is the all-zero report of a search that found no legal move.
inline bool isMoveFound(const Move& move) {
    return isOnBoard(move.fromX, move.fromY);
}
