#include "players/brain.h"

#include <array>
#include <ctime>

#include "common/format_text.h"
#include "players/plain_search.h"
#include "players/search_stop.h"
#include "players/thinking_line.h"

std::int32_t Brain::evaluate(const Board& position) const {
    return evaluation::score(position, faction);
}

const Move& Brain::think(std::int32_t depth) {
    const std::int64_t start = std::time(nullptr);
    *console << THINKING_LINE << std::endl;
    const std::int32_t score = search(depth);
    if (search_stop::stopRequested()) {
        return bestMove;  // unfinished: the caller drops it
    }
    const std::int64_t elapsed = std::time(nullptr) - start;
    *console << thinkDoneLine(depth, elapsed, score) << std::endl;
    return bestMove;
}

std::string thinkDoneLine(std::int32_t depth, std::int64_t seconds, std::int32_t score) {
    std::array<char, 256> line{};
    formatText(line, "Depth %d computer done in %d seconds", depth, seconds);
    return std::string(line.data()) + "! Score:" + std::to_string(score);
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
//   piece by piece without making any of them (compact::countFirstCandidates, and
//   evaluation::afterBestCapture for what that relies on). The node above it finds the
//   replying side's targets once and has them patched for each of its candidates, since a
//   move changes the targets of only the few pieces that reach its two squares
//   (compact::countRepliesAfter); where it changes none of the pieces the allowance takes,
//   nor the checks and pins, the count found before the move stands but for the king's part.
// - From CACHE_FROM_DEPTH on (resources.cacheFromDepth), a subtree met again (the same
//   position reached by other moves) takes the score and node count stored when it was first
//   searched: without pruning or move ordering, nothing else goes into them (see
//   SubtreeCache).
// - The root's candidates, and the replies of the min node below each, are independent
//   subtrees, so they may be searched on several threads, each a worker with its own copy of
//   the position; their scores and node counts are then combined in reply and candidate order,
//   so the min nodes, the tie rule and the count are those of one thread
//   (SearchShared::searchRoot). The threads wait in a pool between searches; a search of
//   fewer than four plies is over sooner than they would wake, so it stays on this thread.
// Boards the compact position cannot hold, and brains of no side, take the plain search.
std::int32_t Brain::search(std::int32_t depth) {
    nodeCount = 0;
    stopped = false;
    return maxNode(depth, true);
}

void Brain::prepareCache(std::int32_t depth) {
    shared.scopeFor(faction, breadth, resources, depth);
}

bool Brain::readyThinker(std::int32_t depth) {
    if ((faction != WHITE && faction != BLACK) || !compact::loadCompact(board, thinker.position)) {
        return false;
    }
    thinker.scope = shared.scopeFor(faction, breadth, resources, depth);
    thinker.scope.stop = stop;
    thinker.stopped = false;
    thinker.nodeCount = nodeCount;
    return true;
}

std::int32_t Brain::maxNode(std::int32_t depth, bool root) {
    if (!readyThinker(depth)) {
        const PlainSearchResult plain = plainSearch(board, faction, breadth, depth, *console);
        nodeCount += plain.nodeCount;
        if (root && depth > 0) {
            bestMove = plain.bestMove;
        }
        return plain.score;
    }
    const std::int32_t score =
        root && depth > 0
            ? shared.searchRoot(thinker, depth, resources.threads, bestMove, onRootProgress)
            : thinker.maxNode(depth);
    nodeCount = thinker.nodeCount;
    stopped = thinker.stopped;
    return score;
}

std::int32_t Brain::minNode(std::int32_t depth) {
    if (!readyThinker(depth)) {
        const PlainSearchResult plain = plainReplySearch(board, faction, breadth, depth, *console);
        nodeCount += plain.nodeCount;
        return plain.score;
    }
    const std::int32_t score = thinker.minNode(depth);
    nodeCount = thinker.nodeCount;
    stopped = thinker.stopped;
    return score;
}
