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
std::int32_t SearchWorker::throughCache(int sideToMove, std::int32_t depth, Search&& search) {
    if (scope.cache == nullptr) {
        return search();
    }
    const SubtreeKey key = subtreeKeyOf(position, sideToMove, depth);
    std::int32_t score = 0;
    std::int64_t nodes = 0;
    if (scope.cache->find(key, score, nodes)) {
        nodeCount += nodes;
        return score;
    }
    const std::int64_t before = nodeCount;
    score = search();
    if (!stopped) {  // a subtree left half-way has no result to keep
        scope.cache->store(key, score, nodeCount - before);
    }
    return score;
}

bool SearchWorker::stopSeen() {
    // Polled only where two plies or more are left, so that the frontier, where nearly all the
    // nodes are, pays nothing for it. Either the think's own deadline or a stop signal.
    if ((scope.stop != nullptr && scope.stop->load(std::memory_order_relaxed)) ||
        search_stop::stopRequested()) {
        stopped = true;
    }
    return stopped;
}

std::int32_t SearchWorker::maxNode(std::int32_t depth) {
    if (depth <= 0) {
        return evaluation::score(position, scope.side);
    }
    if (depth == 1) {
        // Scored without making a move; evaluation::afterBestCapture says why that is exact.
        const compact::CandidateCount frontier =
            compact::countFirstCandidates(position, scope.side, depth * scope.breadth);
        nodeCount += frontier.legal;
        return frontier.legal == 0
                   ? SCORE_LOW
                   : evaluation::afterBestCapture(position, scope.side, frontier.capture);
    }
    if (stopSeen()) {
        return SCORE_LOW;
    }
    return throughCache(scope.side, depth, [&] { return maxChildren(depth); });
}

std::int32_t SearchWorker::maxChildren(std::int32_t depth) {
    const int side = scope.side;
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    // Refused candidates use up the allowance too: it counts candidates, not legal moves.
    const int taken =
        compact::orderedCandidates(position, side, depth * scope.breadth, candidates.data());
    const KingSafety safety = compact::kingSafety(position, side);
    std::int32_t best = SCORE_LOW;
    for (int i = 0; i < taken; ++i) {
        if (!compact::isLegal(position, safety, side, candidates[i])) {
            continue;
        }
        compact::Undo undo;
        compact::makeMove(position, side, candidates[i], undo);
        const std::int32_t score = minNode(depth - 1);
        compact::unmakeMove(position, side, candidates[i], undo);
        ++nodeCount;
        if (stopped) {
            return best;
        }
        best = std::max(best, score);
    }
    return best;
}

std::int32_t SearchWorker::minNode(std::int32_t depth) {
    if (depth <= 0) {
        return evaluation::score(position, scope.side);
    }
    const int opponent = opponentOf(scope.side);
    if (depth == 1) {
        // As at the max node's last ply: evaluation::afterBestReply.
        const compact::CandidateCount frontier =
            compact::countFirstCandidates(position, opponent, depth * depth * scope.breadth);
        nodeCount += frontier.legal;
        return frontier.legal == 0
                   ? SCORE_HIGH
                   : evaluation::afterBestReply(position, scope.side, frontier.capture);
    }
    if (stopSeen()) {
        return SCORE_HIGH;
    }
    return throughCache(opponent, depth, [&] { return minChildren(depth); });
}

std::int32_t SearchWorker::minChildren(std::int32_t depth) {
    const int opponent = opponentOf(scope.side);
    std::array<CompactMove, compact::MAX_CANDIDATES> candidates;
    const int taken = compact::orderedCandidates(position, opponent, depth * depth * scope.breadth,
                                                 candidates.data());
    const KingSafety safety = compact::kingSafety(position, opponent);
    std::int32_t best = SCORE_HIGH;
    for (int i = 0; i < taken; ++i) {
        if (!compact::isLegal(position, safety, opponent, candidates[i])) {
            continue;
        }
        compact::Undo undo;
        compact::makeMove(position, opponent, candidates[i], undo);
        const std::int32_t score = maxNode(depth - 1);
        compact::unmakeMove(position, opponent, candidates[i], undo);
        ++nodeCount;
        if (stopped) {
            return best;
        }
        best = std::min(best, score);
    }
    return best;
}
