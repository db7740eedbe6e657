#include "players/search_worker.h"

#include <algorithm>
#include <array>

#include "players/evaluation.h"
#include "players/search_stop.h"
#include "rules/compact/compact_movegen.h"
#include "rules/compact/counting.h"
#include "rules/compact/king_safety.h"

using compact::CompactMove;
using compact::KingSafety;

template <typename Search>
std::int32_t SearchWorker::throughCache(int sideToMove, std::int32_t depth, const SubtreeKey* known,
                                        Search&& search) {
    if (scope.cache == nullptr) {
        return search();
    }
    const SubtreeKey key = known != nullptr ? *known : subtreeKeyOf(position, sideToMove, depth);
    std::int32_t score = 0;
    std::int64_t nodes = 0;
    if (scope.cache->find(key, score, nodes)) {
        nodeCount += nodes;
        return score;
    }
    const std::uint64_t mark =
        depth >= SubtreeCache::IN_HAND_FROM_DEPTH ? scope.cache->takeInHand(key) : 0;
    const std::int64_t before = nodeCount;
    score = search();
    if (!stopped) {  // a subtree left half-way has no result to keep
        scope.cache->store(key, score, nodeCount - before);
    }
    scope.cache->putDown(key, mark);
    return score;
}

bool SearchWorker::stopSeen() {
    // Polled only where two plies or more are left, so that the frontier, where nearly all the
    // nodes are, pays nothing for it. Either the think's own deadline (its alarm's flag, or the
    // clock where no alarm thread runs) or a stop signal.
    if (!stopped && ((scope.stop != nullptr && scope.stop->load(std::memory_order_relaxed)) ||
                     search_stop::stopRequested() ||
                     (scope.deadline != nullptr && scope.deadline->passed(polls)))) {
        stopped = true;
    }
    return stopped;
}

// A child's look-up in the cache waits for memory unless its bucket was asked for in time:
// each candidate's child key is made, and its bucket prefetched, while the candidate before it
// is searched. That changes when memory is read, not what the search finds.
template <typename Visit>
void SearchWorker::forEachLegal(int mover, std::int32_t depth, const CompactMove* candidates,
                                int taken, const KingSafety& safety, Visit&& visit) {
    const auto nextLegal = [&](int from) {
        while (from < taken && !compact::isLegal(position, safety, mover, candidates[from])) {
            ++from;
        }
        return from;
    };
    // Children of one ply or less are scored without the cache.
    if (scope.cache == nullptr || depth < 2) {
        for (int i = nextLegal(0); i < taken; i = nextLegal(i + 1)) {
            visit(candidates[i], nullptr);
        }
        return;
    }
    const int childSide = opponentOf(mover);
    const auto keyAfter = [&](CompactMove move) {
        compact::Undo undo;
        compact::makeMove(position, mover, move, undo);
        const SubtreeKey key = subtreeKeyOf(position, childSide, depth);
        compact::unmakeMove(position, mover, move, undo);
        scope.cache->prefetch(key);
        return key;
    };
    // A child another thread is searching is put off until the others are searched, when it
    // is most likely in the cache (SubtreeCache::inHand).
    const bool putOff = depth >= SubtreeCache::IN_HAND_FROM_DEPTH;
    std::array<int, 16> later;
    int putOffCount = 0;
    int i = nextLegal(0);
    SubtreeKey key = i < taken ? keyAfter(candidates[i]) : SubtreeKey{};
    while (i < taken) {
        const int next = nextLegal(i + 1);
        const SubtreeKey ahead = next < taken ? keyAfter(candidates[next]) : SubtreeKey{};
        if (putOff && putOffCount < static_cast<int>(later.size()) && scope.cache->inHand(key)) {
            later[putOffCount++] = i;
        } else {
            visit(candidates[i], &key);
        }
        key = ahead;
        i = next;
    }
    for (int k = 0; k < putOffCount; ++k) {
        const SubtreeKey again = keyAfter(candidates[later[k]]);
        visit(candidates[later[k]], &again);
    }
}

// Scored without making a move; evaluation::afterBestCapture says why that is exact.
std::int32_t SearchWorker::maxLastPly(const compact::CandidateCount& frontier) {
    nodeCount += frontier.legal;
    return frontier.legal == 0
               ? SCORE_LOW
               : evaluation::afterBestCapture(position, scope.side, frontier.capture);
}

// As at the max node's last ply: evaluation::afterBestReply.
std::int32_t SearchWorker::minLastPly(const compact::CandidateCount& frontier) {
    nodeCount += frontier.legal;
    return frontier.legal == 0 ? SCORE_HIGH
                               : evaluation::afterBestReply(position, scope.side, frontier.capture);
}

std::int32_t SearchWorker::maxNode(std::int32_t depth, const SubtreeKey* known) {
    if (depth <= 0) {
        return evaluation::score(position, scope.side);
    }
    if (depth == 1) {
        return maxLastPly(
            compact::countFirstCandidates(position, scope.side, depth * scope.breadth));
    }
    if (stopSeen()) {
        return SCORE_LOW;
    }
    return throughCache(scope.side, depth, known, [&] { return maxChildren(depth); });
}

std::int32_t SearchWorker::maxChildren(std::int32_t depth) {
    const int side = scope.side;
    if (depth == 2) {
        // The children are the last ply, and the order they are met in changes nothing of what
        // they come to: they are counted as sets, each one's replies from targets found once
        // and patched for it (compact::countTwoPlies). A min node below scores SCORE_HIGH
        // without a legal reply, else the material after the candidate and its best reply.
        const compact::TwoPlyCount two =
            compact::countTwoPlies(position, side, depth * scope.breadth, 1 * 1 * scope.breadth);
        nodeCount += two.nodes;
        std::int32_t best = two.unanswered ? SCORE_HIGH : SCORE_LOW;
        if (two.answered) {
            best = std::max(best, evaluation::afterExchange(position, side, side, two.bestGain));
        }
        return best;
    }
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    // Refused candidates use up the allowance too: it counts candidates, not legal moves.
    const int taken =
        compact::orderedCandidates(position, side, depth * scope.breadth, candidates.data());
    const KingSafety safety = compact::kingSafety(position, side);
    std::int32_t best = SCORE_LOW;
    forEachLegal(side, depth - 1, candidates.data(), taken, safety,
                 [&](CompactMove move, const SubtreeKey* key) {
                     compact::Undo undo;
                     compact::makeMove(position, side, move, undo);
                     const std::int32_t score = minNode(depth - 1, key);
                     compact::unmakeMove(position, side, move, undo);
                     ++nodeCount;
                     best = std::max(best, score);
                 });
    return best;
}

std::int32_t SearchWorker::minNode(std::int32_t depth, const SubtreeKey* known) {
    if (depth <= 0) {
        return evaluation::score(position, scope.side);
    }
    const int opponent = opponentOf(scope.side);
    if (depth == 1) {
        return minLastPly(
            compact::countFirstCandidates(position, opponent, depth * depth * scope.breadth));
    }
    if (stopSeen()) {
        return SCORE_HIGH;
    }
    return throughCache(opponent, depth, known, [&] { return minChildren(depth); });
}

std::int32_t SearchWorker::minChildren(std::int32_t depth) {
    const int opponent = opponentOf(scope.side);
    if (depth == 2) {
        // As in maxChildren, the max nodes below scoring SCORE_LOW without a legal reply.
        const compact::TwoPlyCount two = compact::countTwoPlies(
            position, opponent, depth * depth * scope.breadth, 1 * scope.breadth);
        nodeCount += two.nodes;
        std::int32_t best = two.unanswered ? SCORE_LOW : SCORE_HIGH;
        if (two.answered) {
            best = std::min(
                best, evaluation::afterExchange(position, scope.side, opponent, two.bestGain));
        }
        return best;
    }
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    const int taken = compact::orderedCandidates(position, opponent, depth * depth * scope.breadth,
                                                 candidates.data());
    const KingSafety safety = compact::kingSafety(position, opponent);
    std::int32_t best = SCORE_HIGH;
    forEachLegal(opponent, depth - 1, candidates.data(), taken, safety,
                 [&](CompactMove move, const SubtreeKey* key) {
                     compact::Undo undo;
                     compact::makeMove(position, opponent, move, undo);
                     const std::int32_t score = maxNode(depth - 1, key);
                     compact::unmakeMove(position, opponent, move, undo);
                     ++nodeCount;
                     best = std::min(best, score);
                 });
    return best;
}
