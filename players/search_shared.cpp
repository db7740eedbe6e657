#include "players/search_shared.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "players/evaluation.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/king_safety.h"

using compact::CompactMove;

SearchShared::SearchShared(ThreadStarter starter) : pool(std::move(starter)) {}

SearchScope SearchShared::scopeFor(int side, std::int32_t breadth, const SearchResources& resources,
                                   std::int32_t depth) {
    SearchScope scope;
    scope.side = side;
    scope.breadth = breadth;
    scope.cache = cache.forSearch(side, breadth, resources, depth);
    return scope;
}

int SearchShared::readyHelpers(int wanted) {
    const int ready = pool.reserve(wanted);
    while (static_cast<int>(helpers.size()) < ready) {
        helpers.push_back(std::make_unique<SearchWorker>());
    }
    return std::min(ready, wanted);
}

namespace {

// A piece of the root's work that one thread takes on its own: the whole subtree of root
// candidate `root`, or, where that candidate's min node is shared out, the subtree of one of
// its legal replies. `nodes` leaves out the root candidate itself.
struct WorkItem {
    int root = 0;
    bool whole = true;
    CompactMove reply{};
    std::int32_t score = 0;
    std::int64_t nodes = 0;
};

// Counts the root's finished candidates for the thinking thread, which reports them.
class FinishedCount {
  public:
    void addOne() {
        {
            const std::lock_guard<std::mutex> hold(lock);
            ++done;
        }
        changed.notify_one();
    }

    // Tells `progress` each new count after 0 until `total` are done.
    void reportUntil(int total, const RootProgress& progress) {
        std::unique_lock<std::mutex> hold(lock);
        for (int reported = 0; reported != total;) {
            changed.wait(hold, [&] { return done != reported; });
            reported = done;
            if (progress) {
                hold.unlock();
                progress(reported, total);
                hold.lock();
            }
        }
    }

  private:
    std::mutex lock;
    std::condition_variable changed;
    int done = 0;
};

}  // namespace

std::int32_t SearchShared::searchRoot(SearchWorker& thinker, std::int32_t depth, int threads,
                                      Move& best, const RootProgress& progress) {
    const int side = thinker.scope.side;
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    // Refused candidates use up the allowance too: it counts candidates, not legal moves.
    const int taken = compact::orderedCandidates(thinker.position, side,
                                                 depth * thinker.scope.breadth, candidates.data());
    const compact::KingSafety safety = compact::kingSafety(thinker.position, side);
    std::vector<RootResult> results(static_cast<std::size_t>(taken));
    int legal = 0;
    for (int i = 0; i < taken; ++i) {
        results[i].legal = compact::isLegal(thinker.position, safety, side, candidates[i]);
        legal += results[i].legal ? 1 : 0;
    }
    if (progress) {
        progress(0, legal);
    }
    if (threads <= 1) {
        const std::int64_t before = thinker.nodeCount;
        int done = 0;
        for (int i = 0; i < taken && !thinker.stopped; ++i) {
            if (results[i].legal) {
                compact::Undo undo;
                compact::makeMove(thinker.position, side, candidates[i], undo);
                const std::int64_t start = thinker.nodeCount;
                results[i].score = thinker.minNode(depth - 1);
                results[i].nodes = thinker.nodeCount - start + 1;
                compact::unmakeMove(thinker.position, side, candidates[i], undo);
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
    std::int32_t bestScore = SCORE_LOW;
    Move chosen;  // stays all zero when no candidate is legal
    for (int i = 0; i < taken; ++i) {
        if (!results[i].legal) {
            continue;
        }
        thinker.nodeCount += results[i].nodes;
        if (results[i].score >= bestScore) {  // ties go to the later candidate
            bestScore = results[i].score;
            chosen = compact::toMove(candidates[i]);
        }
    }
    best = chosen;
    return bestScore;
}

// The min node below each root candidate is shared out too, reply by reply, so that the
// threads have several hundred pieces of work rather than twenty or so of very different sizes.
// Each piece is searched as the min node would search it (the same allowance and legality
// test, on a copy of the position), and the min node's score and count are put together from
// them in reply order, so that both are what one thread finds. Where the min node is the last
// ply (a root of two plies) or less, the root candidate stays one piece.
void SearchShared::shareOut(SearchWorker& thinker, const RootWork& root, int threads) {
    const int side = thinker.scope.side;
    const int opponent = opponentOf(side);
    const std::int32_t below = root.depth - 1;
    const int taken = static_cast<int>(root.results.size());
    SubtreeCache* const cache = thinker.scope.cache;
    std::vector<WorkItem> items;
    std::vector<SubtreeKey> keys(static_cast<std::size_t>(taken));
    std::vector<CompactMove> replies(compact::MAX_CANDIDATES);
    int doneAlready = 0;
    for (int i = 0; i < taken; ++i) {
        RootResult& result = root.results[i];
        if (!result.legal) {
            continue;
        }
        result.first = static_cast<int>(items.size());
        if (below < 2) {
            items.push_back(WorkItem{i, true, {}, 0, 0});
            result.count = 1;
            continue;
        }
        compact::Undo undo;
        compact::makeMove(thinker.position, side, root.candidates[i], undo);
        std::int32_t score = 0;
        std::int64_t nodes = 0;
        if (cache != nullptr) {
            keys[i] = subtreeKeyOf(thinker.position, opponent, below);
        }
        if (cache != nullptr && cache->find(keys[i], score, nodes)) {
            result.score = score;
            result.nodes = nodes + 1;
            ++doneAlready;
        } else {
            const int offered = compact::orderedCandidates(
                thinker.position, opponent, below * below * thinker.scope.breadth, replies.data());
            const compact::KingSafety safety = compact::kingSafety(thinker.position, opponent);
            for (int j = 0; j < offered; ++j) {
                if (compact::isLegal(thinker.position, safety, opponent, replies[j])) {
                    items.push_back(WorkItem{i, false, replies[j], 0, 0});
                }
            }
            result.split = true;
            result.count = static_cast<int>(items.size()) - result.first;
            if (result.count == 0) {
                result.score = SCORE_HIGH;
                result.nodes = 1;
                ++doneAlready;
            }
        }
        compact::unmakeMove(thinker.position, side, root.candidates[i], undo);
    }
    std::vector<std::atomic<int>> left(static_cast<std::size_t>(taken));
    for (int i = 0; i < taken; ++i) {
        left[i].store(root.results[i].count, std::memory_order_relaxed);
    }
    // Searches `item` on `worker`, whose position is the root's; true when it was the last
    // piece of its root candidate.
    const auto searchItem = [&](SearchWorker& worker, WorkItem& item) {
        const std::int64_t before = worker.nodeCount;
        const CompactMove move = root.candidates[item.root];
        compact::Undo undo;
        compact::makeMove(worker.position, side, move, undo);
        if (item.whole) {
            item.score = worker.minNode(below);
        } else {
            compact::Undo replyUndo;
            compact::makeMove(worker.position, opponent, item.reply, replyUndo);
            item.score = worker.maxNode(below - 1);
            compact::unmakeMove(worker.position, opponent, item.reply, replyUndo);
            ++worker.nodeCount;
        }
        compact::unmakeMove(worker.position, side, move, undo);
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
            helpers[h]->scope = thinker.scope;
            helpers[h]->position = thinker.position;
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
        if (!result.split) {
            result.score = items[result.first].score;
            result.nodes = items[result.first].nodes + 1;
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
