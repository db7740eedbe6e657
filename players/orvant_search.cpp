#include <utility>

#include "players/plain_search.h"
#include "players/search_core.h"

// How the search under the game's own rules is made fast without changing a single result:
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
//   evaluation::afterBestCapture for what that relies on). The node above it takes its own
//   candidates as sets of targets, piece by piece, since their order changes nothing of the
//   maximum, minimum and count it gives (compact::countTwoPlies); it finds the replying
//   side's targets once and has them patched for each of its candidates, since a
//   move changes the targets of only the few pieces that reach its two squares
//   (compact::countRepliesAfter); where it changes none of the pieces the allowance takes,
//   nor the checks and pins, the count found before the move stands but for the king's part,
//   and of the king's steps only those whose lines or knight squares the move touched are
//   tested for attack again.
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
// Boards the compact position cannot hold, and sides that are neither WHITE nor BLACK, take the
// plain search.

SearchCore<OrvantRules>::SearchCore(ThreadStarter starter) : shared(std::move(starter)) {}

bool SearchCore<OrvantRules>::readyThinker(const Position& position, int side, std::int32_t breadth,
                                           const SearchResources& resources,
                                           std::int32_t rootDepth) {
    if ((side != WHITE && side != BLACK) ||
        !compact::loadCompact(position.board, thinker.position)) {
        return false;
    }
    // A fill of the cache that the think's end would wait for is given up.
    thinker.scope = shared.scopeFor(side, breadth, resources, rootDepth,
                                    [this] { return thinkEnds(stop, deadline); });
    thinker.scope.stop = stop;
    thinker.scope.deadline = deadline;
    thinker.stopped = false;
    thinker.nodeCount = 0;
    return true;
}

SearchResult<OrvantRules> SearchCore<OrvantRules>::searchRoot(const Position& position,
                                                              std::int32_t depth,
                                                              std::int32_t breadth,
                                                              const SearchResources& resources,
                                                              const RootProgress& progress) {
    stopped = false;
    if (!readyThinker(position, position.sideToMove, breadth, resources, depth)) {
        return plainSearch<OrvantRules>(position, breadth, depth, *console);
    }
    SearchResult<OrvantRules> found;
    found.score = shared.searchRoot(thinker, depth, resources.threads, found.bestMove, progress);
    found.nodeCount = thinker.nodeCount;
    found.depth = depth;
    stopped = thinker.stopped;
    return found;
}

std::int32_t SearchCore<OrvantRules>::searchNode(const Position& position, int side,
                                                 bool maximising, std::int32_t depth,
                                                 std::int32_t breadth,
                                                 const SearchResources& resources,
                                                 std::int32_t rootDepth, std::int64_t& nodes) {
    stopped = false;
    if (!readyThinker(position, side, breadth, resources, rootDepth)) {
        return plainNodeScore<OrvantRules>(position, side, maximising, breadth, depth, *console,
                                           nodes);
    }
    const std::int32_t score = maximising ? thinker.maxNode(depth) : thinker.minNode(depth);
    nodes += thinker.nodeCount;
    stopped = thinker.stopped;
    return score;
}

void SearchCore<OrvantRules>::prepare(int side, std::int32_t breadth,
                                      const SearchResources& resources, std::int32_t depth) {
    shared.scopeFor(side, breadth, resources, depth);
}
