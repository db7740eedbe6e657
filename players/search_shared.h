#pragma once

#include <cstdint>
#include <memory>

#include "players/search_settings.h"
#include "players/search_worker.h"
#include "players/shared_root.h"
#include "players/subtree_cache.h"
#include "players/thread_pool.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/king_safety.h"
#include "rules/moves.h"
#include "rules/sets/orvant_rules.h"

// How the shared-out root plays and searches the default rules on a SearchWorker.
struct OrvantRootRules {
    using Move = compact::CompactMove;
    using Worker = SearchWorker;
    using Undo = compact::Undo;
    static constexpr int MAX_CANDIDATES = compact::MAX_CANDIDATES;

    static int orderedCandidates(const Worker& worker, int mover, std::int32_t allowance,
                                 Move* candidates) {
        return compact::orderedCandidates(worker.position, mover, allowance, candidates);
    }
    static compact::KingSafety kingSafety(const Worker& worker, int mover) {
        return compact::kingSafety(worker.position, mover);
    }
    static bool isLegal(const Worker& worker, const compact::KingSafety& safety, int mover,
                        const Move& move) {
        return compact::isLegal(worker.position, safety, mover, move);
    }
    static SubtreeKey keyOf(const Worker& worker, int sideToMove, std::int32_t depth) {
        return subtreeKeyOf(worker.position, sideToMove, depth);
    }
    static void play(Worker& worker, int mover, const Move& move, Undo& undo) {
        compact::makeMove(worker.position, mover, move, undo);
    }
    static void unplay(Worker& worker, int mover, const Move& move, const Undo& undo) {
        compact::unmakeMove(worker.position, mover, move, undo);
    }
    static std::int32_t maxNode(Worker& worker, std::int32_t depth) {
        return worker.maxNode(depth);
    }
    static std::int32_t minNode(Worker& worker, std::int32_t depth) {
        return worker.minNode(depth);
    }
    // No legal candidate is the worst for the side to move: these rules have no stalemate.
    static std::int32_t noMoveScore(const compact::KingSafety&, bool maximising) {
        return maximising ? SCORE_LOW : SCORE_HIGH;
    }
    // A node none of whose examined candidates is legal has lost (OrvantRules).
    static constexpr bool SEEKS_A_LEGAL_MOVE = OrvantRules::SEEKS_A_LEGAL_MOVE;
};

// What the threads of one computer player's searches share, kept from one search to the
// next: the cache of subtrees, and the root shared out among a pool of helper threads with a
// worker for each (SharedRoot).
class SearchShared {
  public:
    explicit SearchShared(ThreadStarter starter = startThread);

    // The scope of a search of `side` and `breadth` to root depth `depth`; from
    // resources.cacheFromDepth on it has the cache, made on first use and kept for every later
    // search (its results hold for all of them).
    SearchScope scopeFor(int side, std::int32_t breadth, const SearchResources& resources,
                         std::int32_t depth,
                         const table_memory::GiveUpFill& giveUp = search_stop::stopRequested);

    // The root's max node on `thinker`'s position and scope, its candidates searched on up to
    // `threads` helpers; leaves the choice in `best` (all zero when no candidate is legal) and
    // adds the tree's nodes to `thinker.nodeCount`. `progress`, if set, hears 0 of the legal
    // candidates at the start and then each one that finishes. When a worker saw the scope's
    // stop flag, `thinker.stopped` is set and the result is worthless.
    std::int32_t searchRoot(SearchWorker& thinker, std::int32_t depth, int threads, Move& best,
                            const RootProgress& progress);

  private:
    KeptCache cache;
    // Last, so that its threads stop before the cache they use goes.
    SharedRoot<OrvantRootRules> root;
};
