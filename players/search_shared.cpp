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
    if (depth < resources.cacheFromDepth || resources.cacheBytes <= 0) {
        return scope;
    }
    if (cache == nullptr || cacheBytesAsked != resources.cacheBytes) {
        cache = SubtreeCache::create(resources.cacheBytes);
        cacheBytesAsked = resources.cacheBytes;
    }
    if (cache != nullptr) {
        cache->serve(side, breadth);  // entries hold neither, so another brain clears them
    }
    scope.cache = cache.get();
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

// One root candidate's subtree: its score, and its nodes with the candidate itself.
struct RootResult {
    bool legal = false;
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
    // Searches root candidate `i` on `worker`, whose position is the root's.
    const auto searchCandidate = [&](SearchWorker& worker, int i) {
        const std::int64_t before = worker.nodeCount;
        compact::Undo undo;
        compact::makeMove(worker.position, side, candidates[i], undo);
        results[i].score = worker.minNode(depth - 1);
        compact::unmakeMove(worker.position, side, candidates[i], undo);
        results[i].nodes = worker.nodeCount - before + 1;
    };
    const int helping = std::min(threads, legal) > 1 ? readyHelpers(std::min(threads, legal)) : 0;
    if (helping == 0) {
        const std::int64_t before = thinker.nodeCount;
        int done = 0;
        if (progress) {
            progress(0, legal);
        }
        for (int i = 0; i < taken && !thinker.stopped; ++i) {
            if (results[i].legal) {
                searchCandidate(thinker, i);
                if (progress) {
                    progress(++done, legal);
                }
            }
        }
        thinker.nodeCount = before;  // counted again below, in candidate order, as the helpers' are
    } else {
        for (int h = 0; h < helping; ++h) {
            helpers[h]->scope = thinker.scope;
            helpers[h]->position = thinker.position;
            helpers[h]->stopped = false;
        }
        std::atomic<int> next{0};
        FinishedCount finished;
        const std::function<void(int)> work = [&](int h) {
            for (int i = next++; i < taken; i = next++) {
                if (results[i].legal) {
                    searchCandidate(*helpers[h], i);
                    finished.addOne();
                }
            }
        };
        if (progress) {
            progress(0, legal);
        }
        pool.start(helping, work);
        // The thinking thread only reports, so that progress shows while the helpers work.
        finished.reportUntil(legal, progress);
        pool.wait();
        for (int h = 0; h < helping; ++h) {
            thinker.stopped = thinker.stopped || helpers[h]->stopped;
        }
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
