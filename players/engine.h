#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "players/deepening.h"
#include "players/processors.h"
#include "players/search_core.h"
#include "players/search_settings.h"
#include "players/shared_root.h"

// What a think may spend: how deep it searches (with a time, the deepest it may go), the
// breadth factor, a time in seconds (0: none, the think goes to `depth`) and the machine.
struct SearchLimits {
    std::int32_t depth = standard_build::AI_DEPTH;
    std::int32_t breadth = standard_build::SEARCH_BREADTH;
    double seconds = 0;
    SearchResources resources;
};

// What a front end hears of a think, each on the thinking thread: how many of the root's legal
// candidates are searched (0 of them as a depth starts, then as they finish), each depth as it
// starts, and each depth's result as it finishes.
template <typename Rules>
struct SearchListener {
    RootProgress onRootProgress;
    DepthStarted onDepthStarted;
    std::function<void(const SearchResult<Rules>& finished)> onDepthFinished;
};

// The computer's minimax search of one rule set as one face for every front end (the game's
// think and hint, the bench, the expected line): a position, limits and a listener in, the
// result out, nothing printed. It keeps its core (the cache and the helper threads) from one
// think to the next, so one engine serves a whole game.
template <typename Rules>
class Engine {
  public:
    using Position = typename Rules::Position;
    using Move = typename Rules::Move;

    explicit Engine(ThreadStarter starter = startThread)
        : alarmStarter(starter), core(std::move(starter)) {}

    // The choice for the side to move of `position`: a search to limits.depth, or with
    // limits.seconds, searches to depth 1, 2, ... up to limits.depth, each a whole search of its
    // own, until the time has passed; the depth then being searched is stopped and dropped, and
    // one that `forecast` foretells cannot finish is not begun. Depth 1 always finishes,
    // so that there is a move to play. The result is the deepest finished depth's, exactly what
    // a search to that depth alone gives. After a stop (the engine's `stop`, or a stop signal)
    // `stopped` is set and the result means nothing.
    SearchResult<Rules> think(const Position& position, const SearchLimits& limits,
                              const SearchListener<Rules>& listener = {});

    // The line of play a search of `position` to `depth` expects after choosing `chosen`: at
    // each level the candidate the search's tie rule picks, re-searched to the depth left (the
    // last of the best for the side that chose, the last of the lowest for its opponent).
    // Shorter where a side has no legal examined candidate or a king is taken.
    std::vector<Move> expectedLine(const Position& position, const SearchLimits& limits,
                                   std::int32_t depth, const Move& chosen);

    // Makes the cache a think of the side to move within `limits` would use, so that its memory
    // is had before the think rather than during it.
    void prepare(const Position& position, const SearchLimits& limits);

    // Once set, stops every think part-way (nullptr: none is stopped but by a stop signal).
    const std::atomic<bool>* stop = nullptr;
    bool stopped = false;
    // The clock a think in time is measured by; the tests give one of their own.
    SearchDeadline::Read clock = SearchDeadline::Clock::now;
    // The most threads a think in time runs on: the processors it may run on. A thread beyond
    // them only waits for one, and the stop at the time then waits until every thread has run
    // again (64 threads on two cores overran a think of 0.1 s by up to 74 ms).
    int processors = usableProcessors();
    // How the depths of this engine's thinks in time have grown, from one think to the next.
    DepthForecast forecast;

  private:
    // Starts the alarm thread of a think in time, as the core starts its helpers.
    ThreadStarter alarmStarter;

  public:
    SearchCore<Rules> core;
};

extern template class Engine<OrvantRules>;
extern template class Engine<ChessRules>;
