#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "players/search_settings.h"
#include "players/search_worker.h"
#include "players/subtree_cache.h"
#include "players/thread_pool.h"
#include "rules/moves.h"

// Told, on the thinking thread, how many of the root's legal candidates are searched.
using RootProgress = std::function<void(int done, int total)>;

// What the threads of one computer player's searches share, kept from one search to the
// next: the cache of subtrees, the pool of helper threads and a worker for each helper. The
// root's candidates, and the replies below each, are independent subtrees, so the helpers take
// them one at a time, each on its own copy of the position, while the thinking thread reports
// progress.
class SearchShared {
  public:
    explicit SearchShared(ThreadStarter starter = startThread);

    // The scope of a search of `side` and `breadth` to root depth `depth`; from
    // resources.cacheFromDepth on it has the cache, made on first use and kept for every later
    // search (its results hold for all of them).
    SearchScope scopeFor(int side, std::int32_t breadth, const SearchResources& resources,
                         std::int32_t depth);

    // The root's max node on `thinker`'s position and scope, its candidates searched on up to
    // `threads` helpers; leaves the choice in `best` (all zero when no candidate is legal) and
    // adds the tree's nodes to `thinker.nodeCount`. `progress`, if set, hears 0 of the legal
    // candidates at the start and then each one that finishes. When a worker saw the scope's
    // stop flag, `thinker.stopped` is set and the result is worthless.
    std::int32_t searchRoot(SearchWorker& thinker, std::int32_t depth, int threads, Move& best,
                            const RootProgress& progress);

  private:
    // One root candidate's subtree: its score, and its nodes with the candidate itself. Where
    // it is searched in pieces, they are [first, first + count) of the shared work, `split`
    // when they are its min node's replies.
    struct RootResult {
        bool legal = false;
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        bool split = false;
        int first = 0;
        int count = 0;
    };
    // What shareOut needs of the root: its depth, candidates and their results.
    struct RootWork {
        std::int32_t depth;
        const compact::CompactMove* candidates;
        std::vector<RootResult>& results;
        int legal;
        const RootProgress& progress;
    };
    // Searches the root's legal candidates on up to `threads` helpers, leaving each one's
    // score and nodes in root.results.
    void shareOut(SearchWorker& thinker, const RootWork& root, int threads);

    // Has helpers[0..n) ready on the pool for up to `wanted` of them and returns n, which is 0
    // when not even one thread could be started.
    int readyHelpers(int wanted);

    KeptCache cache;
    std::vector<std::unique_ptr<SearchWorker>> helpers;
    // Last, so that its threads stop before the workers and the cache they use go.
    ThreadPool pool;
};
