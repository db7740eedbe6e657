/*
 * Builds a search's scope around the kept cache, and runs the root search on a worker carrying
 * such a scope, turning its choice into a move and score.
 */
#include "players/search_shared.h"

#include <utility>

SearchShared::SearchShared(ThreadStarter starter) : root(std::move(starter)) {}

SearchScope SearchShared::scopeFor(int side, std::int32_t breadth, const SearchResources& resources,
                                   std::int32_t depth, const table_memory::GiveUpFill& giveUp) {
    SearchScope scope;
    scope.side = side;
    scope.breadth = breadth;
    // The scope's stop and deadline keep their null defaults here.
    scope.cache = cache.forSearch(side, breadth, resources, depth, giveUp);
    return scope;
}

std::int32_t SearchShared::searchRoot(SearchWorker& thinker, std::int32_t depth, int threads,
                                      Move& best, const RootProgress& progress) {
    const SharedRoot<OrvantRootRules>::Choice choice =
        root.search(thinker, depth, threads, progress);
    // Test the move, not the score: a legal move can also score SCORE_LOW.
    best = choice.found ? compact::toMove(choice.move) : Move{};  // all zero: no legal move
    return choice.score;
}
