#include "players/engine.h"

#include <algorithm>
#include <utility>

#include "players/evaluation.h"
#include "rules/outcome.h"

template <typename Rules>
SearchResult<Rules> Engine<Rules>::think(const Position& position, const SearchLimits& limits,
                                         const SearchListener<Rules>& listener) {
    stopped = false;
    SearchResources resources = limits.resources;
    if (limits.seconds > 0) {
        resources.threads = std::min(resources.threads, std::max(processors, 1));
    }
    const auto searchTo = [&](std::int32_t depth, const std::atomic<bool>* depthStop,
                              const SearchDeadline* deadline) {
        core.stop = depthStop;
        core.deadline = deadline;
        SearchResult<Rules> found =
            core.searchRoot(position, depth, limits.breadth, resources, listener.onRootProgress);
        core.stop = stop;
        core.deadline = nullptr;
        return found;
    };
    if (limits.seconds <= 0) {
        if (listener.onDepthStarted) {
            listener.onDepthStarted(limits.depth);
        }
        SearchResult<Rules> found = searchTo(limits.depth, stop, nullptr);
        stopped = core.stopped;
        if (!stopped && listener.onDepthFinished) {
            listener.onDepthFinished(found);
        }
        return found;
    }
    SearchResult<Rules> reached;
    deepen(
        limits.depth, limits.seconds, forecast, listener.onDepthStarted,
        [&](std::int32_t depth, const std::atomic<bool>* timeUp, const SearchDeadline* deadline) {
            SearchResult<Rules> found = searchTo(depth, timeUp, deadline);
            if (core.stopped) {
                return false;
            }
            reached = found;
            if (listener.onDepthFinished) {
                listener.onDepthFinished(reached);
            }
            return true;
        },
        alarmStarter, clock);
    stopped = false;
    return reached;
}

// The search keeps no moves below the root, so each level of the line is found again: every
// candidate the node examines (the same allowance, the same order) is searched to the depth
// left below it, and the tie rule picks among them. At the choosing side's nodes that is the
// search's own rule, the last of the best. A min node keeps only its score; its choice is
// defined the same way, as the last of the lowest among its examined candidates. The
// re-searches use the cache of the search to `depth`, so from the cache's depth on they mostly
// find their subtrees stored.
template <typename Rules>
std::vector<typename Rules::Move> Engine<Rules>::expectedLine(const Position& position,
                                                              const SearchLimits& limits,
                                                              std::int32_t depth,
                                                              const Move& chosen) {
    std::vector<Move> line;
    if (depth <= 0 || !Rules::isFound(chosen)) {
        return line;
    }
    const int side = position.sideToMove;
    std::ostream quiet(nullptr);
    std::ostream* const console = core.console;
    core.console = &quiet;
    Position current = position;
    Move next = chosen;
    for (std::int32_t left = depth;;) {
        current = Rules::afterMove(current, next);
        line.push_back(next);
        std::int32_t winner = NO_FACTION;
        if (--left == 0 || !findWinner(current.board, winner)) {
            break;  // the depth is used up, or a king is gone and the game with it
        }
        const bool maximising = current.sideToMove == side;
        const std::int32_t allowance =
            maximising ? left * limits.breadth : left * left * limits.breadth;
        bool found = false;
        std::int32_t best = 0;
        std::int32_t taken = 0;
        for (const Move& candidate : Rules::candidates(current)) {
            if (taken >= allowance && (found || !Rules::SEEKS_A_LEGAL_MOVE)) {
                break;  // as in the search, which may go on to a first legal candidate
            }
            ++taken;  // refused candidates use up the allowance, as in the search
            if (!Rules::isLegal(current, candidate)) {
                continue;
            }
            const Position child = Rules::afterMove(current, candidate);
            std::int64_t nodes = 0;
            const std::int32_t score =
                left - 1 <= 0 ? evaluation::score(child.board, side)
                              : core.searchNode(child, side, !maximising, left - 1, limits.breadth,
                                                limits.resources, depth, nodes);
            if (!found || (maximising ? score >= best : score <= best)) {
                found = true;
                best = score;
                next = candidate;
            }
        }
        if (!found) {
            break;
        }
    }
    core.console = console;
    return line;
}

template <typename Rules>
void Engine<Rules>::prepare(const Position& position, const SearchLimits& limits) {
    core.prepare(position.sideToMove, limits.breadth, limits.resources, limits.depth);
}

template class Engine<OrvantRules>;
template class Engine<ChessRules>;
