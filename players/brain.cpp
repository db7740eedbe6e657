/*
 * Runs the default game's searches by handing the engine the board, side and limits, then copying
 * its answer into the brain's fields. think prints around search, which goes through maxNode to
 * the engine; thinkWithin calls the engine directly with a time limit. Nodes other than a root
 * with depth left go to engine.core. The stop flag and console are passed on before each of these
 * searches, as callers can change those fields in between.
 */
#include "players/brain.h"

#include <array>
#include <ctime>

#include "common/format_text.h"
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
    // Both clock readings are whole seconds, so a think from 10.9 to 11.1 is reported as 1 second.
    const std::int64_t elapsed = std::time(nullptr) - start;
    *console << thinkDoneLine(depth, elapsed, score) << std::endl;
    return bestMove;
}

SearchResult<OrvantRules> Brain::thinkWithin(std::int32_t maxDepth, double seconds,
                                             const DepthStarted& onDepth) {
    const std::int64_t start = std::time(nullptr);
    *console << THINKING_LINE << std::endl;
    SearchLimits limits = limitsTo(maxDepth);
    // limitsTo sets no time, so it is added here.
    limits.seconds = seconds;
    engine.stop = stop;
    engine.core.console = console;
    const SearchResult<OrvantRules> found =
        engine.think(OrvantPosition{board, faction}, limits, {onRootProgress, onDepth, nullptr});
    bestMove = found.bestMove;
    nodeCount = found.nodeCount;
    lastScore = found.score;
    // A depth cut off by the clock does not spoil the result, which comes from the deepest
    // finished one.
    stopped = false;
    const std::int64_t elapsed = std::time(nullptr) - start;
    *console << thinkDoneLine(found.depth, elapsed, found.score) << std::endl;
    return found;
}

std::string thinkDoneLine(std::int32_t depth, std::int64_t seconds, std::int32_t score) {
    std::array<char, 256> line{};
    formatText(line, "Depth %d computer done in %d seconds", depth, seconds);
    return std::string(line.data()) + "! Score:" + std::to_string(score);
}

SearchLimits Brain::limitsTo(std::int32_t depth) const {
    SearchLimits limits;
    limits.depth = depth;
    limits.breadth = breadth;
    limits.resources = resources;
    return limits;
}

// How the engine finds the same results as the search stated plainly: orvant_search.cpp.
std::int32_t Brain::search(std::int32_t depth) {
    // Reset here because maxNode adds to the count rather than replacing it.
    nodeCount = 0;
    stopped = false;
    lastScore = maxNode(depth, true);
    return lastScore;
}

void Brain::prepareCache(std::int32_t depth) {
    engine.prepare(OrvantPosition{board, faction}, limitsTo(depth));
}

std::int32_t Brain::maxNode(std::int32_t depth, bool root) {
    engine.stop = stop;
    engine.core.console = console;
    if (root && depth > 0) {
        const SearchResult<OrvantRules> found = engine.think(
            OrvantPosition{board, faction}, limitsTo(depth), {onRootProgress, nullptr, nullptr});
        bestMove = found.bestMove;
        nodeCount += found.nodeCount;
        stopped = engine.stopped;
        return found.score;
    }
    // Depth 0 comes here even for the root, and bestMove then keeps its earlier value.
    engine.core.stop = stop;
    const std::int32_t score = engine.core.searchNode(OrvantPosition{board, faction}, faction, true,
                                                      depth, breadth, resources, depth, nodeCount);
    stopped = engine.core.stopped;
    return score;
}

std::int32_t Brain::minNode(std::int32_t depth) {
    engine.core.stop = stop;
    engine.core.console = console;
    // The opponent is to move, yet the score stays from the side of `faction`.
    const std::int32_t score =
        engine.core.searchNode(OrvantPosition{board, opponentOf(faction)}, faction, false, depth,
                               breadth, resources, depth, nodeCount);
    stopped = engine.core.stopped;
    return score;
}

// Starts from bestMove, so it needs a finished search of this same board to the same depth before
// it.
std::vector<Move> Brain::expectedLine(std::int32_t depth) {
    return engine.expectedLine(OrvantPosition{board, faction}, limitsTo(depth), depth, bestMove);
}
