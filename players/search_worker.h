#pragma once

#include <atomic>
#include <cstdint>

#include "players/search_stop.h"
#include "players/subtree_cache.h"
#include "rules/compact/compact_board.h"
#include "rules/compact/counting.h"
#include "rules/compact/king_safety.h"

// What one search fixes for all its threads: the side its scores are for, the breadth factor,
// the cache of subtrees it uses (nullptr: none), a flag that, once set, stops it (nullptr:
// it always runs to the end), and a deadline it reads the clock for where no alarm thread
// sets the flag (nullptr: none).
struct SearchScope {
    std::int32_t side = BLACK;
    std::int32_t breadth = 1;
    SubtreeCache* cache = nullptr;
    const std::atomic<bool>* stop = nullptr;
    const SearchDeadline* deadline = nullptr;
};

// What one thread of the fast search needs for itself: its own compact position, which it
// changes and restores move by move, and the count of the candidates it has accepted. Below
// the root every node is searched by one worker alone; the root's candidates are shared out
// among workers by SearchShared. Each worker has cache lines of its own, so that the
// threads' writes to their positions and counts do not slow one another down.
struct alignas(64) SearchWorker {
    SearchScope scope;
    CompactBoard position;
    std::int64_t nodeCount = 0;
    // Set when the worker saw the scope's stop flag: its scores and count since are worthless,
    // and it stored none of them in the cache.
    bool stopped = false;
    // The polls of the stop flag, for reading the clock at every so many (SearchDeadline).
    std::uint32_t polls = 0;

    // The scope's side moves; a max node below the root, which records no move either.
    // `known`, if given, is the position's key in the cache, made by the caller already.
    std::int32_t maxNode(std::int32_t depth, const SubtreeKey* known = nullptr);
    // The scope's side's opponent moves.
    std::int32_t minNode(std::int32_t depth, const SubtreeKey* known = nullptr);

  private:
    // The score of a max or a min node with one ply left, from what its first candidates come
    // to, which are added to nodeCount.
    std::int32_t maxLastPly(const compact::CandidateCount& frontier);
    std::int32_t minLastPly(const compact::CandidateCount& frontier);
    std::int32_t maxChildren(std::int32_t depth);
    std::int32_t minChildren(std::int32_t depth);
    // Hands `visit` each of the first `taken` candidates that `safety` lets `mover` play, in
    // order, with the key of the child it leads to at `depth` when the cache will be asked for
    // it (nullptr otherwise).
    template <typename Visit>
    void forEachLegal(int mover, std::int32_t depth, const compact::CompactMove* candidates,
                      int taken, const compact::KingSafety& safety, Visit&& visit);
    // `search` of the subtree at `depth` with `sideToMove` to move, or its result from the
    // cache.
    template <typename Search>
    std::int32_t throughCache(int sideToMove, std::int32_t depth, const SubtreeKey* known,
                              Search&& search);
    // True once the scope's stop flag, or a stop signal, has been seen set, or the scope's
    // deadline found passed.
    bool stopSeen();
};
