#include "players/brain.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/format_text.h"
#include "players/plain_search.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/counting.h"
#include "rules/compact/king_safety.h"
#include "rules/material.h"

using compact::CompactMove;
using compact::KingSafety;

std::int32_t Brain::evaluate(const Board& position) const {
    std::int32_t white = 0;
    std::int32_t black = 0;
    countMaterial(position, white, black);
    if (faction == WHITE) {
        return white - black;
    }
    return faction == BLACK ? black - white : -10000;
}

const Move& Brain::think(std::int32_t depth) {
    const std::int64_t start = std::time(nullptr);
    *console << "Computer:Thinking......" << std::endl;
    const std::int32_t score = search(depth);
    const std::int64_t elapsed = std::time(nullptr) - start;
    std::array<char, 256> line{};
    formatText(line, "Depth %d computer done in %d seconds", depth, elapsed);
    *console << line.data() << "! Score:" << score << std::endl;
    return bestMove;
}

// How the search is made fast without changing a single result:
// - It plays on a compact position (sets of squares per side and kind, material kept up to
//   date) and undoes each move in place, instead of copying Boards and calling tryMove.
//   Candidates come in exactly generateFactionMoves' order, and only as many as the
//   allowance lets the node examine.
// - Whether a candidate would leave the mover's king attacked is decided from the checks and
//   pins worked out once per node; that is what tryMove's king test decides for a generated
//   candidate, and its only possible refusal there.
// - A node with one ply left scores each legal candidate by the material after its capture,
//   which is what the leaf below it would evaluate, so it counts and scores its candidates
//   piece by piece without making any of them (see compact::countFirstCandidates).
// - From CACHE_FROM_DEPTH on (resources.cacheFromDepth), a subtree met again (the same position
// reached by other moves)
//   takes the score and node count stored when it was first searched: without pruning or
//   move ordering, nothing else goes into them (see SubtreeCache).
// - The root's candidates are independent subtrees, so they may be searched on several
//   threads, each on its own copy of the position; their scores and node counts are then
//   combined in candidate order, so the tie rule and the count are those of one thread.
// Boards the compact position cannot hold, and brains of no side, take the plain search.
std::int32_t Brain::search(std::int32_t depth) {
    nodeCount = 0;
    if ((faction != WHITE && faction != BLACK) || !compact::loadCompact(board, position)) {
        return plainSearch(*this, depth);
    }
    activeCache = cacheFor(depth);
    return maxNode(depth, true);
}

namespace {

std::int32_t materialFor(const CompactBoard& position, int faction) {
    return position.material[faction] - position.material[opponentOf(faction)];
}

}  // namespace

SubtreeCache* Brain::cacheFor(std::int32_t depth) {
    if (depth < resources.cacheFromDepth || resources.cacheBytes <= 0) {
        return nullptr;
    }
    // Kept from one search to the next: its results hold for every later search.
    if (cache == nullptr || cacheBytesAsked != resources.cacheBytes) {
        cache = SubtreeCache::create(resources.cacheBytes);
        cacheBytesAsked = resources.cacheBytes;
    }
    if (cache != nullptr) {
        cache->serve(faction, breadth);
    }
    return cache.get();
}

void Brain::prepareCache(std::int32_t depth) {
    cacheFor(depth);
}

template <typename Search>
std::int32_t Brain::throughCache(int sideToMove, std::int32_t depth, Search&& search) {
    if (activeCache == nullptr) {
        return search();
    }
    const SubtreeKey key = subtreeKeyOf(position, sideToMove, depth);
    std::int32_t score = 0;
    std::int64_t nodes = 0;
    if (activeCache->find(key, score, nodes)) {
        nodeCount += nodes;
        return score;
    }
    const std::int64_t before = nodeCount;
    score = search();
    activeCache->store(key, score, nodeCount - before);
    return score;
}

// The brain's side moves. Only the root keeps its choice, in bestMove.
std::int32_t Brain::maxNode(std::int32_t depth, bool root) {
    if (depth <= 0) {
        return materialFor(position, faction);
    }
    if (root) {
        return rootNode(depth);
    }
    if (depth == 1) {
        const compact::CandidateCount frontier =
            compact::countFirstCandidates(position, faction, depth * breadth);
        nodeCount += frontier.legal;
        return frontier.legal == 0 ? SCORE_LOW : materialFor(position, faction) + frontier.capture;
    }
    return throughCache(faction, depth, [&] { return maxChildren(depth); });
}

std::int32_t Brain::maxChildren(std::int32_t depth) {
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    // Refused candidates use up the allowance too: it counts candidates, not legal moves.
    const int taken =
        compact::orderedCandidates(position, faction, depth * breadth, candidates.data());
    const KingSafety safety = compact::kingSafety(position, faction);
    std::int32_t best = SCORE_LOW;
    for (int i = 0; i < taken; ++i) {
        if (!compact::isLegal(position, safety, faction, candidates[i])) {
            continue;
        }
        compact::Undo undo;
        compact::makeMove(position, faction, candidates[i], undo);
        const std::int32_t score = minNode(depth - 1);
        compact::unmakeMove(position, faction, candidates[i], undo);
        ++nodeCount;
        best = std::max(best, score);
    }
    return best;
}

// The opponent moves; a min node records no move.
std::int32_t Brain::minNode(std::int32_t depth) {
    if (depth <= 0) {
        return materialFor(position, faction);
    }
    const int opponent = opponentOf(faction);
    if (depth == 1) {
        const compact::CandidateCount frontier =
            compact::countFirstCandidates(position, opponent, depth * depth * breadth);
        nodeCount += frontier.legal;
        return frontier.legal == 0 ? SCORE_HIGH : materialFor(position, faction) - frontier.capture;
    }
    return throughCache(opponent, depth, [&] { return minChildren(depth); });
}

std::int32_t Brain::minChildren(std::int32_t depth) {
    const int opponent = opponentOf(faction);
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    const int taken =
        compact::orderedCandidates(position, opponent, depth * depth * breadth, candidates.data());
    const KingSafety safety = compact::kingSafety(position, opponent);
    std::int32_t best = SCORE_HIGH;
    for (int i = 0; i < taken; ++i) {
        if (!compact::isLegal(position, safety, opponent, candidates[i])) {
            continue;
        }
        compact::Undo undo;
        compact::makeMove(position, opponent, candidates[i], undo);
        const std::int32_t score = maxNode(depth - 1, false);
        compact::unmakeMove(position, opponent, candidates[i], undo);
        ++nodeCount;
        best = std::min(best, score);
    }
    return best;
}

namespace {

// One root candidate's subtree: its score, and its nodes with the candidate itself.
struct RootResult {
    bool legal = false;
    std::int32_t score = 0;
    std::int64_t nodes = 0;
};

}  // namespace

void Brain::searchOnThreads(
    int threads, int total,
    const std::function<void(Brain&, std::atomic<int>&, const std::function<void()>&)>& work) {
    std::atomic<int> next{0};
    std::mutex lock;
    std::condition_variable changed;
    int done = 0;
    const std::function<void()> finishedOne = [&] {
        {
            const std::lock_guard<std::mutex> hold(lock);
            ++done;
        }
        changed.notify_one();
    };
    std::vector<std::unique_ptr<Brain>> helpers;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        helpers.push_back(std::make_unique<Brain>(breadth));
        Brain& helper = *helpers.back();
        helper.faction = faction;
        helper.position = position;
        helper.activeCache = activeCache;
        try {
            pool.emplace_back(
                [&work, &helper, &next, &finishedOne] { work(helper, next, finishedOne); });
        } catch (const std::system_error&) {
            break;  // the threads that did start share the candidates
        }
    }
    if (pool.empty()) {
        work(*helpers.front(), next, finishedOne);
        return;
    }
    // The thinking thread only reports, so that progress shows while the helpers work.
    std::unique_lock<std::mutex> hold(lock);
    for (int reported = -1; reported != total;) {
        changed.wait(hold, [&] { return done != reported; });
        reported = done;
        if (onRootProgress) {
            hold.unlock();
            onRootProgress(reported, total);
            hold.lock();
        }
    }
    hold.unlock();
    for (std::thread& thread : pool) {
        thread.join();
    }
}

std::int32_t Brain::rootNode(std::int32_t depth) {
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    // Refused candidates use up the allowance too: it counts candidates, not legal moves.
    const int taken =
        compact::orderedCandidates(position, faction, depth * breadth, candidates.data());
    const KingSafety safety = compact::kingSafety(position, faction);
    std::vector<RootResult> results(static_cast<std::size_t>(taken));
    int legal = 0;
    for (int i = 0; i < taken; ++i) {
        results[i].legal = compact::isLegal(position, safety, faction, candidates[i]);
        legal += results[i].legal ? 1 : 0;
    }
    // Searches root candidate `i` on `helper`, whose position is the root's.
    const auto searchCandidate = [&](Brain& helper, int i) {
        const std::int64_t before = helper.nodeCount;
        compact::Undo undo;
        compact::makeMove(helper.position, faction, candidates[i], undo);
        results[i].score = helper.minNode(depth - 1);
        compact::unmakeMove(helper.position, faction, candidates[i], undo);
        results[i].nodes = helper.nodeCount - before + 1;
    };
    const std::int64_t before = nodeCount;
    const int threads = std::min(resources.threads, legal);
    if (threads <= 1) {
        int done = 0;
        if (onRootProgress) {
            onRootProgress(0, legal);
        }
        for (int i = 0; i < taken; ++i) {
            if (results[i].legal) {
                searchCandidate(*this, i);
                if (onRootProgress) {
                    onRootProgress(++done, legal);
                }
            }
        }
        nodeCount = before;  // counted again below, in candidate order, as the threads' are
    } else {
        searchOnThreads(
            threads, legal,
            [&](Brain& helper, std::atomic<int>& next, const std::function<void()>& finishedOne) {
                for (int i = next++; i < taken; i = next++) {
                    if (results[i].legal) {
                        searchCandidate(helper, i);
                        finishedOne();
                    }
                }
            });
    }
    std::int32_t best = SCORE_LOW;
    Move chosen;  // stays all zero when no candidate is legal
    for (int i = 0; i < taken; ++i) {
        if (!results[i].legal) {
            continue;
        }
        nodeCount += results[i].nodes;
        if (results[i].score >= best) {  // ties go to the later candidate
            best = results[i].score;
            chosen = compact::toMove(candidates[i]);
        }
    }
    bestMove = chosen;
    return best;
}
