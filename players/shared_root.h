#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "players/evaluation.h"
#include "players/search_worker.h"
#include "players/subtree_cache.h"
#include "players/thread_pool.h"
#include "rules/compact/king_safety.h"

// Told, on the thinking thread, how many of the root's legal candidates are searched.
using RootProgress = std::function<void(int done, int total)>;

// Counts the root's finished candidates for the thinking thread, which reports them.
class FinishedCount {
  public:
    void addOne();
    // Tells `progress` each new count after 0 until `total` are done.
    void reportUntil(int total, const RootProgress& progress);

  private:
    std::mutex lock;
    std::condition_variable changed;
    int done = 0;
};

// The root's max node of either rule set's fast search, with helper threads that live as long
// as their owner and a worker for each. The root's candidates, and the replies below each, are
// independent subtrees, so the helpers take them one at a time, each on its own copy of the
// position, while the thinking thread reports progress; their scores and counts are put
// together in reply and candidate order, so that they are what one thread finds.
//
// `Rules` tells how its search plays and searches, in static functions of its worker:
// orderedCandidates, kingSafety and isLegal (as at a node of the search), keyOf (a subtree's
// key in the cache), play and unplay (a move and its undoing, with an Undo), maxNode and
// minNode (a node below the root), and noMoveScore (a node with no legal candidate); its Move,
// Worker (with its SearchScope `scope`, nodeCount and stopped, copied whole to each helper),
// MAX_CANDIDATES and SEEKS_A_LEGAL_MOVE (with it, firstLegalFrom: the rules' node goes on past
// its allowance to a first legal candidate, and so do the root and its min nodes here).
template <typename Rules>
class SharedRoot {
  public:
    using Move = typename Rules::Move;
    using Worker = typename Rules::Worker;

    // The root's choice: found false (and `move` meaningless) when no candidate is legal.
    struct Choice {
        std::int32_t score = SCORE_LOW;
        bool found = false;
        Move move{};
    };

    explicit SharedRoot(ThreadStarter starter) : pool(std::move(starter)) {}

    // Below this depth a search is a few thousand nodes, fewer than waking helpers costs: it
    // is searched on the thinking thread alone.
    static constexpr std::int32_t SHARED_FROM_DEPTH = 4;
    // shareOut splits each root candidate into the replies of its min node, below which
    // there must be a max node.
    static_assert(SHARED_FROM_DEPTH >= 3);

    // The root's max node on `thinker`'s position for its scope to depth `depth`, its candidates
    // searched on up to `threads` helpers from SHARED_FROM_DEPTH on; adds the tree's nodes to
    // `thinker.nodeCount`.
    // `progress`, if set, hears 0 of the legal candidates at the start and then each one that
    // finishes. When a worker saw the scope's stop flag, `thinker.stopped` is set and the
    // result is worthless.
    Choice search(Worker& thinker, std::int32_t depth, int threads, const RootProgress& progress);

  private:
    // One root candidate's subtree: its score, and its nodes with the candidate itself. Where
    // it is searched in pieces, they are [first, first + count) of the shared work.
    struct RootResult {
        bool legal = false;
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        int first = 0;
        int count = 0;
    };
    // A piece of the root's work that one thread takes on its own: the subtree of one legal
    // reply to root candidate `root`. `nodes` leaves out the root candidate itself.
    struct WorkItem {
        int root = 0;
        Move reply{};
        std::int32_t score = 0;
        std::int64_t nodes = 0;
    };
    // What shareOut needs of the root: its depth, candidates and their results.
    struct RootWork {
        std::int32_t depth;
        const Move* candidates;
        std::vector<RootResult>& results;
        int legal;
        const RootProgress& progress;
    };
    // Searches the root's legal candidates on up to `threads` helpers, leaving each one's
    // score and nodes in root.results.
    void shareOut(Worker& thinker, const RootWork& root, int threads);

    // For a node none of whose first `taken` candidates is legal: where the rules go on to the
    // first legal one after them, its index, with all the candidates written to `candidates`;
    // -1 where they do not, or where there is none.
    static int legalAfterCut(const Worker& worker, int mover, int taken, Move* candidates) {
        if constexpr (Rules::SEEKS_A_LEGAL_MOVE) {
            return Rules::firstLegalFrom(worker, mover, taken, candidates);
        } else {
            return -1;
        }
    }

    // Has helpers[0..n) ready on the pool for up to `wanted` of them and returns n, which is 0
    // when not even one thread could be started.
    int readyHelpers(int wanted) {
        const int ready = pool.reserve(wanted);
        while (static_cast<int>(helpers.size()) < ready) {
            helpers.push_back(std::make_unique<Worker>());
        }
        return std::min(ready, wanted);
    }

    std::vector<std::unique_ptr<Worker>> helpers;
    // Last, so that its threads stop before the workers they use go.
    ThreadPool pool;
};

template <typename Rules>
typename SharedRoot<Rules>::Choice SharedRoot<Rules>::search(Worker& thinker, std::int32_t depth,
                                                             int threads,
                                                             const RootProgress& progress) {
    const SearchScope& scope = thinker.scope;
    const int side = scope.side;
    std::array<Move, Rules::MAX_CANDIDATES> candidates;
    // Refused candidates use up the allowance too: it counts candidates, not legal moves.
    int taken = Rules::orderedCandidates(thinker, side, depth * scope.breadth, candidates.data());
    const compact::KingSafety safety = Rules::kingSafety(thinker, side);
    std::vector<RootResult> results(static_cast<std::size_t>(taken));
    int legal = 0;
    for (int i = 0; i < taken; ++i) {
        results[i].legal = Rules::isLegal(thinker, safety, side, candidates[i]);
        legal += results[i].legal ? 1 : 0;
    }
    const int later = legal == 0 ? legalAfterCut(thinker, side, taken, candidates.data()) : -1;
    if (later >= 0) {
        taken = later + 1;
        results.resize(static_cast<std::size_t>(taken));
        results[later].legal = true;
        legal = 1;
    }
    if (progress) {
        progress(0, legal);
    }
    if (threads <= 1 || depth < SHARED_FROM_DEPTH) {
        const std::int64_t before = thinker.nodeCount;
        int done = 0;
        for (int i = 0; i < taken && !thinker.stopped; ++i) {
            if (results[i].legal) {
                typename Rules::Undo undo;
                Rules::play(thinker, side, candidates[i], undo);
                const std::int64_t start = thinker.nodeCount;
                results[i].score = Rules::minNode(thinker, depth - 1);
                results[i].nodes = thinker.nodeCount - start + 1;
                Rules::unplay(thinker, side, candidates[i], undo);
                if (progress) {
                    progress(++done, legal);
                }
            }
        }
        thinker.nodeCount = before;  // counted again below, in candidate order
    } else {
        const RootWork root{depth, candidates.data(), results, legal, progress};
        shareOut(thinker, root, threads);
    }
    Choice choice;
    for (int i = 0; i < taken; ++i) {
        if (!results[i].legal) {
            continue;
        }
        thinker.nodeCount += results[i].nodes;
        if (results[i].score >= choice.score) {  // ties go to the later candidate
            choice.score = results[i].score;
            choice.found = true;
            choice.move = candidates[i];
        }
    }
    if (!choice.found) {
        choice.score = Rules::noMoveScore(safety, true);
    }
    return choice;
}

// The min node below each root candidate is shared out too, reply by reply, so that the
// threads have several hundred pieces of work rather than twenty or so of very different sizes.
// Each piece is searched as the min node would search it (the same allowance and legality
// test, on a copy of the position), and the min node's score and count are put together from
// them in reply order, so that both are what one thread finds.
template <typename Rules>
void SharedRoot<Rules>::shareOut(Worker& thinker, const RootWork& root, int threads) {
    const int side = thinker.scope.side;
    const int opponent = opponentOf(side);
    const std::int32_t below = root.depth - 1;
    const int taken = static_cast<int>(root.results.size());
    SubtreeCache* const cache = thinker.scope.cache;
    std::vector<WorkItem> items;
    std::vector<SubtreeKey> keys(static_cast<std::size_t>(taken));
    std::vector<Move> replies(Rules::MAX_CANDIDATES);
    int doneAlready = 0;
    for (int i = 0; i < taken; ++i) {
        RootResult& result = root.results[i];
        if (!result.legal) {
            continue;
        }
        result.first = static_cast<int>(items.size());
        typename Rules::Undo undo;
        Rules::play(thinker, side, root.candidates[i], undo);
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        if (cache != nullptr) {
            keys[i] = Rules::keyOf(thinker, opponent, below);
        }
        if (cache != nullptr && cache->find(keys[i], score, nodes)) {
            result.score = score;
            result.nodes = nodes + 1;
            ++doneAlready;
        } else {
            const int offered = Rules::orderedCandidates(
                thinker, opponent, below * below * thinker.scope.breadth, replies.data());
            const compact::KingSafety safety = Rules::kingSafety(thinker, opponent);
            for (int j = 0; j < offered; ++j) {
                if (Rules::isLegal(thinker, safety, opponent, replies[j])) {
                    items.push_back(WorkItem{i, replies[j], 0, 0});
                }
            }
            if (static_cast<int>(items.size()) == result.first) {
                const int later = legalAfterCut(thinker, opponent, offered, replies.data());
                if (later >= 0) {
                    items.push_back(WorkItem{i, replies[later], 0, 0});
                }
            }
            result.count = static_cast<int>(items.size()) - result.first;
            if (result.count == 0) {
                result.score = Rules::noMoveScore(safety, false);
                result.nodes = 1;
                ++doneAlready;
            }
        }
        Rules::unplay(thinker, side, root.candidates[i], undo);
    }
    std::vector<std::atomic<int>> left(static_cast<std::size_t>(taken));
    for (int i = 0; i < taken; ++i) {
        left[i].store(root.results[i].count, std::memory_order_relaxed);
    }
    // Searches `item` on `worker`, whose position is the root's; true when it was the last
    // piece of its root candidate.
    const auto searchItem = [&](Worker& worker, WorkItem& item) {
        const std::int64_t before = worker.nodeCount;
        const Move& move = root.candidates[item.root];
        typename Rules::Undo undo;
        Rules::play(worker, side, move, undo);
        typename Rules::Undo replyUndo;
        Rules::play(worker, opponent, item.reply, replyUndo);
        item.score = Rules::maxNode(worker, below - 1);
        Rules::unplay(worker, opponent, item.reply, replyUndo);
        ++worker.nodeCount;
        Rules::unplay(worker, side, move, undo);
        item.nodes = worker.nodeCount - before;
        return left[item.root].fetch_sub(1, std::memory_order_acq_rel) == 1;
    };
    const int count = static_cast<int>(items.size());
    const int wanted = std::min(threads, count);
    const int helping = wanted > 1 ? readyHelpers(wanted) : 0;
    if (helping == 0) {
        const std::int64_t before = thinker.nodeCount;
        int done = doneAlready;
        if (done > 0 && root.progress) {
            root.progress(done, root.legal);
        }
        for (WorkItem& item : items) {
            if (thinker.stopped) {
                break;  // the think is dropped
            }
            if (searchItem(thinker, item) && root.progress) {
                root.progress(++done, root.legal);
            }
        }
        thinker.nodeCount = before;  // counted again by the root, in candidate order
    } else {
        for (int h = 0; h < helping; ++h) {
            *helpers[h] = thinker;
            helpers[h]->stopped = false;
        }
        FinishedCount finished;
        for (int k = 0; k < doneAlready; ++k) {
            finished.addOne();
        }
        std::atomic<int> next{0};
        const std::function<void(int)> work = [&](int h) {
            for (int k = next++; k < count; k = next++) {
                if (searchItem(*helpers[h], items[k])) {
                    finished.addOne();
                }
            }
        };
        pool.start(helping, work);
        // The thinking thread only reports, so that progress shows while the helpers work.
        finished.reportUntil(root.legal, root.progress);
        pool.wait();
        for (int h = 0; h < helping; ++h) {
            thinker.stopped = thinker.stopped || helpers[h]->stopped;
        }
    }
    for (int i = 0; i < taken; ++i) {
        RootResult& result = root.results[i];
        if (!result.legal || result.count == 0) {
            continue;
        }
        std::int32_t lowest = SCORE_HIGH;
        std::int64_t nodes = 0;
        for (int k = result.first; k < result.first + result.count; ++k) {
            lowest = std::min(lowest, items[k].score);
            nodes += items[k].nodes;
        }
        result.score = lowest;
        result.nodes = nodes + 1;
        if (cache != nullptr && !thinker.stopped) {
            cache->store(keys[i], lowest, nodes);  // as the min node would have kept itself
        }
    }
}
